// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

// A picture box given damaged picture data, on displays of both depths.
class DamagedPictureTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void damagedPictureLeavesTheBoxBlank_data();
    void damagedPictureLeavesTheBoxBlank();
};
