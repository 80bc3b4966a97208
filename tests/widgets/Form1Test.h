// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

// The first question window, built as start-up builds it.
class Form1Test : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this after each test function, and after each row of a data-driven one, whether
    // it passed or failed.
    void cleanup();

    void layoutMatchesItsTable();
    void captionColoursAndFonts();
    void startsWithScoreAndFocusOnExit();
    // Qt Test pairs the two slots by name: this one fills the table, and the slot without `_data`
    // then runs once per row.
    void enterOrSpaceAtStartEndsTheProgram_data();
    void enterOrSpaceAtStartEndsTheProgram();
    void tabSkipsUncheckedOptions();
    void nextWithoutChoiceAsksAndChangesNothing();
    void nextCountsOnlyTheCorrectOption_data();
    void nextCountsOnlyTheCorrectOption();
    void failingStepIsDroppedAndWindowStays();
    void failingStepOfLaterWindowIsDroppedAndWindowStays();
    void returnFromProgramWindowRewritesScoreButNotFromOutside();
    void exitAndCloseBoxEndTheProgram();
    void windowsGoInReverseOrderOfCreation();
    void qtVerbsKeepTheWindowRules();
    void destroyedWindowLeavesTheApplication();
    void bannerIsDecodedOnceWhenDrawn();
};
