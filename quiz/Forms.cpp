// SPDX-License-Identifier: MIT
#include "quiz/Forms.h"

// Defines the window pointers the quiz shares; each is null until assigned, so handlers such as
// BitBtn2Click test before use.
tk::Form* Form1 = nullptr;
tk::Form* AboutBox = nullptr;
tk::Form* Form3 = nullptr;
tk::Form* Form4 = nullptr;
tk::Form* Form5 = nullptr;
tk::Form* Form6 = nullptr;
tk::Form* Form7 = nullptr;
tk::Form* Form8 = nullptr;
tk::Form* Form9 = nullptr;
tk::Form* Form10 = nullptr;
tk::Form* Form11 = nullptr;
tk::Form* Form12 = nullptr;
tk::Form* Form13 = nullptr;
tk::Form* Form15 = nullptr;
