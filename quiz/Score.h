// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <cstdint>
#include <optional>

// The number of questions answered correctly so far in this run. Only the question
// windows' Next steps change it, each adding 1 at most once.
extern std::int32_t Score;

// The score as the windows show it: the digits and the Russian noun in the form the
// number takes ("0 баллов", "1 балл", "3 балла", "12 баллов"). A negative number never
// occurs and has no text: the caller's label then keeps what it showed.
std::optional<QString> ScoreText(std::int32_t n);
