#pragma once

#include <QObject>

// Windows made ready ahead of their showing, while the user chooses an option, and the
// auto-size labels that fit their text only when their window is prepared or shown.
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
};
