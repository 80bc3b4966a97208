// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

// What a screen reader reads as a window becomes active, before the focused control: the
// window's description. A question window is described by its question and the score so far,
// the results by the score line and the verdict that shows.
class WindowSummaryTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void everyQuestionIsReadWithTheScoreSoFar();
    void resultsAreReadWithTheScoreAndTheVerdict_data();
    void resultsAreReadWithTheScoreAndTheVerdict();
    void aboutWindowIsReadWithItsHeading();
    void summaryReadsOnlyWhatShows();
};
