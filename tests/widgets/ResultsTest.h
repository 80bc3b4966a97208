// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

// The results window: verdict and picture by score, the score line, focus, the way out.
class ResultsTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void verdictAndPictureFollowTheScore_data();
    void verdictAndPictureFollowTheScore();
    void scoreLineAndVerdictsAsDrawn();
    void layoutOfTheAddedControls();
    void wholeRunsEndOnTheirVerdict_data();
    void wholeRunsEndOnTheirVerdict();
    void exitAndCloseBoxEndTheProgram();
    void onlyTheShownPictureIsDecoded();
};
