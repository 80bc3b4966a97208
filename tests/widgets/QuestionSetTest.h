// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

// The twelve question windows and the chain through them.
class QuestionSetTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after each test function and each data row, failed ones included, so
    // neither the program nor the DPI one row sets is carried into the next.
    void cleanup();

    void everyWindowMatchesItsRows();
    void plantedNamesOfTheAnswerAreCaught_data();
    void plantedNamesOfTheAnswerAreCaught();
    void everyTextFitsItsBox_data();
    void everyTextFitsItsBox();
    void wholeRunsCountTheCorrectAnswers_data();
    void wholeRunsCountTheCorrectAnswers();
    void inheritedOptionsKeepTheirMeaning();
    void nextWithoutChoiceOnALaterWindowChangesNothing();
    void closeBoxOnALaterWindowEndsTheProgram();
};
