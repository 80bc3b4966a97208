// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

// The whole program driven by long seeded runs of random clicks, keys, message-box answers
// and close boxes, checked after every event against a model of the quiz.
class RandomUseTest : public QObject
{
    Q_OBJECT

private slots:
    void randomUseKeepsTheQuizConsistent();
};
