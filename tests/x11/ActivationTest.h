// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

// Activation as the X server and the window manager hand it out: the message box takes
// the focus and gives it back, and a window the user clicks becomes the active one.
class ActivationTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void messageBoxTakesTheFocusAndTheWindowIsNotActivatedAgain();
    void clickedWindowBecomesActiveAndRewritesItsScore();
    void aboutActionBringsTheOpenWindowBackWithTheFocus();
};
