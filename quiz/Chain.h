// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/windows/Form.h"

#include <array>

// The quiz's chain: the question windows in the order they are asked, each with the option
// (1 to 3, top to bottom) that answers it correctly. After the last question comes Form15,
// the results.
struct ChainStep
{
    tk::Form* const* window;
    int correctOption;
};

extern const std::array<ChainStep, 12> Chain;

// The step of `window` in the chain, or nullptr for a window that asks no question.
const ChainStep* chainStepOf(const tk::Form* window);

// The place of `window` among the questions, from 1; 0 for a window that asks none.
int questionNumber(const tk::Form* window);

// The window shown after `window` is answered: the next question, or the results after the
// last one; nullptr for a window that asks no question.
tk::Form* successorOf(const tk::Form* window);
