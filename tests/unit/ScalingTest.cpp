// SPDX-License-Identifier: MIT
#include "toolkit/platform/Scaling.h"

#include <gtest/gtest.h>

namespace {

TEST(Scaling, FactorOneChangesNothing)
{
    for (const QRect& r : {QRect(24, 0, 209, 505), QRect(568, 472, 89, 25), QRect(0, 0, 4, 4)})
        EXPECT_EQ(tk::scaledRect(r, 1.0), r);
}

TEST(Scaling, EdgesAreScaledAndSizesFollowFromThem)
{
    // 1.25: left 8 -> 10, right 121 -> 151.25 -> 151, so the width is 141, not round(113 * 1.25) = 141.25.
    EXPECT_EQ(tk::scaledRect(QRect(8, 472, 113, 25), 1.25), QRect(10, 590, 141, 31));
    // Neighbours stay flush: one control's right edge is the next one's left edge.
    const QRect a = tk::scaledRect(QRect(0, 0, 17, 10), 1.3);
    const QRect b = tk::scaledRect(QRect(17, 0, 17, 10), 1.3);
    EXPECT_EQ(a.left() + a.width(), b.left());
}

TEST(Scaling, LengthsRoundToNearest)
{
    EXPECT_EQ(tk::scaledLength(16, 1.5), 24);
    EXPECT_EQ(tk::scaledLength(11, 1.25), 14); // 13.75
    EXPECT_EQ(tk::scaledLength(27, 1.0 / 3.0 * 4.0), 36);
}

} // namespace
