// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

// The quiz answered from the keyboard: the arrow keys move the focus among the controls that
// share a parent, in tab order and wrapping around, and choose the option they land on; Tab
// and Enter then answer as before.
class KeyboardTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void arrowMoves_data();
    void arrowMoves();
    void heldArrowMovesOnEveryRepeat();
    void keysAloneAnswerAQuestion_data();
    void keysAloneAnswerAQuestion();
};
