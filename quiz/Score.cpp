// SPDX-License-Identifier: MIT
#include "quiz/Score.h"

std::int32_t Score = 0;

std::optional<QString> ScoreText(std::int32_t n)
{
    // The whole number decides, not its last digit: 11 to 14 take "баллов" as well.
    std::optional<QString> text;
    if (n == 0)
        text = QString::number(n) + QStringLiteral(" баллов");
    if (n == 1)
        text = QString::number(n) + QStringLiteral(" балл");
    if (n > 1 && n < 5)
        text = QString::number(n) + QStringLiteral(" балла");
    if (n > 4)
        text = QString::number(n) + QStringLiteral(" баллов");
    return text;
}
