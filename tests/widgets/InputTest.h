// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

// Input as users give it: double clicks and keys pressed twice, held keys with their
// auto-repeat on every kind of button, the default button's outline and Enter, and clicks
// anywhere on an option; and while the message box is open, input for no other window.
class InputTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void nextPressedTwiceCountsEachAnswerOnce_data();
    void nextPressedTwiceCountsEachAnswerOnce();
    void clickOnTheSuccessorIsAnOrdinaryClick();
    void doubleClickOnTheLinkOpensTheSiteOnce();

    void heldKeyOnNextAnswersOnce_data();
    void heldKeyOnNextAnswersOnce();
    void heldKeyOnAboutOpensItOnce_data();
    void heldKeyOnAboutOpensItOnce();
    void heldEnterOnNextWithoutChoiceLeavesTheMessageOpen_data();
    void heldEnterOnNextWithoutChoiceLeavesTheMessageOpen();
    void heldKeyOnAButtonThatClosesItsWindowPressesOnce_data();
    void heldKeyOnAButtonThatClosesItsWindowPressesOnce();

    void defaultOutlineAndEnterFollowTheFocus_data();
    void defaultOutlineAndEnterFollowTheFocus();

    void optionReactsAnywhereInItsRectangle_data();
    void optionReactsAnywhereInItsRectangle();

    void messageBoxTakesInputFromEveryWindow();
};
