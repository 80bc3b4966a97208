// SPDX-License-Identifier: MIT
#include "quiz/Chain.h"

#include "quiz/Forms.h"

// Finds a window's row by linear scan and derives its number and successor from the row's
// position; rows hold addresses of the window variables because those are still null at static
// initialization.
const std::array<ChainStep, 12> Chain{{
    {&Form1, 1},
    {&Form3, 1},
    {&Form4, 2},
    {&Form5, 3},
    {&Form6, 2},
    {&Form7, 1},
    {&Form8, 3},
    {&Form9, 1},
    {&Form10, 1},
    {&Form11, 2},
    {&Form12, 3},
    {&Form13, 1},
}};

const ChainStep* chainStepOf(const tk::Form* window)
{
    if (!window)
        return nullptr;
    for (const ChainStep& step : Chain) {
        if (*step.window == window)
            return &step;
    }
    return nullptr;
}

int questionNumber(const tk::Form* window)
{
    const ChainStep* step = chainStepOf(window);
    // Form4 sits at index 2, which gives 3.
    return step ? static_cast<int>(step - Chain.data()) + 1 : 0;
}

tk::Form* successorOf(const tk::Form* window)
{
    const ChainStep* step = chainStepOf(window);
    if (!step)
        return nullptr;
    const ChainStep* next = step + 1;
    // For Form13, next is one past the end: compared, but not dereferenced.
    return next == Chain.data() + Chain.size() ? Form15 : *next->window;
}
