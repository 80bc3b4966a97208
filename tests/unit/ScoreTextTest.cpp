// SPDX-License-Identifier: MIT
#include "quiz/Score.h"

#include <gtest/gtest.h>

namespace {

// Pins the text ScoreText gives for a score: the number with its noun, such as 1 балл, 2 балла, 5
// баллов. The result is optional: the table and INT32_MAX must have a text, while -1 and INT32_MIN
// must have none.
struct Case
{
    std::int32_t n;
    const char* text;
};

class ScoreTextTest : public ::testing::TestWithParam<Case>
{
};

TEST_P(ScoreTextTest, DigitsAndNounForm)
{
    const auto text = ScoreText(GetParam().n);
    // Stops here when there is no text, as the next line reads through the optional.
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(text->toStdString(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Table, ScoreTextTest,
                         ::testing::Values(Case{0, "0 баллов"}, Case{1, "1 балл"}, Case{2, "2 балла"},
                                           Case{4, "4 балла"}, Case{5, "5 баллов"}, Case{11, "11 баллов"},
                                           Case{12, "12 баллов"}, Case{14, "14 баллов"}, Case{21, "21 баллов"}));

TEST(ScoreText, NegativeHasNoTextSoTheLabelKeepsItsOwn)
{
    EXPECT_FALSE(ScoreText(-1).has_value());
    EXPECT_FALSE(ScoreText(INT32_MIN).has_value());
}

TEST(ScoreText, LargestNumberIsPrintedWhole)
{
    EXPECT_EQ(ScoreText(INT32_MAX)->toStdString(), "2147483647 баллов");
}

} // namespace
