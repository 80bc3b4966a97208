// SPDX-License-Identifier: MIT
#pragma once

#include "quiz/Unit1.h"

// Question 10.
class TForm11 : public TForm1
{
public:
    TForm11();
};
