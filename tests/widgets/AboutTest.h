// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

// The About window: its contents, showing it without a second copy, focus, closing, the link.
class AboutTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void layoutAndTexts();
    void facesColoursAndBevelsAsDrawn();
    void aboutActionShowsOneWindowInFront();
    void enterOnFirstShowingOpensTheSiteAndCloses();
    void failingShellCallIsSilentAndStillCloses();
    void linkStartsTheOpenerDirectlyAndCloses_data();
    void linkStartsTheOpenerDirectlyAndCloses();
    void okAndCloseBoxHideItAndReactivateTheQuizWindow_data();
    void okAndCloseBoxHideItAndReactivateTheQuizWindow();
    void focusRulesAndEscape();
    void reappearsWhereItWasLeft();
    void quizWindowKeepsTakingInput();
};
