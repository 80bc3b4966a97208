// SPDX-License-Identifier: MIT
#pragma once

#include "quiz/Unit3.h"

// Question 3, in the text box it takes over from question 2.
class TForm4 : public TForm3
{
public:
    TForm4();
};
