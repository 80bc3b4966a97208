// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

// Windows made ready ahead of their showing, while the user chooses an option, and the
// auto-size labels and the captions of buttons and options that wait for their window to be
// prepared or shown.
class PreparingTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void choosingAnOptionPreparesOnlyTheNextWindow();
    void labelsFitTheSameWhicheverWayTheyAreFirstSeen_data();
    void labelsFitTheSameWhicheverWayTheyAreFirstSeen();
    void preparedWindowThatIsNeverShownStaysUntouched();
    void preparingAgainOrAfterShowingChangesNothing();
    void labelOnScreenFitsAtOnce();
    void autoSizeTurnedOnAgainWrapsAtTheFittedWidth();
    void captionsWaitForTheirWindow_data();
    void captionsWaitForTheirWindow();
    void defaultOutlineWaitsForItsWindow_data();
    void defaultOutlineWaitsForItsWindow();
    void captionIsGivenAtOnceWhereTheWindowCanBeReached();
    void captionOfAWindowThatHoldsNothingIsGivenAtOnce();
    void accessibleTextsWaitForTheirWindow_data();
    void accessibleTextsWaitForTheirWindow();
    void accessibleTextIsGivenAtOnceWhereTheWindowCanBeReached();
    void lastAccessibleTextGivenIsTheOneRead();
    void controlDeletedWhileItsTextsWaitIsPassedOver();
    void whateverIsSetLastWins_data();
    void whateverIsSetLastWins();
};
