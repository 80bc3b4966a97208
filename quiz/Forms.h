// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/windows/Form.h"

// The program's windows, one instance each, filled in as start-up creates them. Handlers
// reach the windows they show, hide or close through these.
extern tk::Form* Form1;
extern tk::Form* AboutBox;
extern tk::Form* Form3;
extern tk::Form* Form4;
extern tk::Form* Form5;
extern tk::Form* Form6;
extern tk::Form* Form7;
extern tk::Form* Form8;
extern tk::Form* Form9;
extern tk::Form* Form10;
extern tk::Form* Form11;
extern tk::Form* Form12;
extern tk::Form* Form13;
extern tk::Form* Form15;
