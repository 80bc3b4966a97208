// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

// What a screen reader learns about the windows, read through Qt's accessibility interfaces.
class AccessibilityTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void applicationIsNamedByTheTitle();
    void firstQuestionReadsItsControls();
    void resultsReadTheirControls_data();
    void resultsReadTheirControls();
    void everyWindowNamesWhatItShows();
    void namesLeaveOuterSpacesOut();
    void objectNamesAreNeverHeard();
    void messageBoxIsAnAlertWhoseTextIsItsMessage();
};
