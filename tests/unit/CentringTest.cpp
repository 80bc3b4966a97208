// SPDX-License-Identifier: MIT
#include "toolkit/platform/Centring.h"

#include <gtest/gtest.h>

namespace {

// Table-driven check of tk::centredOrigin: a row gives an area, a window's outer size and the
// origin expected for it. Half the spare space, rounded down, is added to the area's own corner:
// 1920 + (1280 - 365) / 2 = 2377. Where the window is larger, 640 - 681 would go negative, and 0
// is expected.
struct Case
{
    QRect area;
    QSize outer;
    QPoint expected;
};

class CentringTest : public ::testing::TestWithParam<Case>
{
};

TEST_P(CentringTest, OuterSizeIntegerDivisionClampedAtOrigin)
{
    const Case& c = GetParam();
    EXPECT_EQ(tk::centredOrigin(c.area, c.outer), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CentringTest,
    ::testing::Values(Case{QRect(0, 0, 1280, 1024), QSize(681, 526), QPoint(299, 249)}, // odd remainders round down
                      Case{QRect(0, 0, 1024, 768), QSize(1024, 768), QPoint(0, 0)},
                      Case{QRect(0, 0, 640, 480), QSize(681, 526), QPoint(0, 0)}, // larger than the area
                      Case{QRect(0, 0, 3840, 1080), QSize(681, 526), QPoint(1579, 277)},
                      Case{QRect(1920, 0, 1280, 1024), QSize(365, 540), QPoint(2377, 242)})); // screen not at origin

} // namespace
