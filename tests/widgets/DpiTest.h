// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

// How the windows look at every desktop resolution and colour depth: one scaling by the
// height of "0" in the default font, pictures at their own size, the 8-bit picture path,
// the faces that stand in for missing ones, and the desktop colours.
class DpiTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void windowsScaleByTheirDefaultFont_data();
    void windowsScaleByTheirDefaultFont();
    void picturesFollowTheDisplayDepth_data();
    void picturesFollowTheDisplayDepth();
    void everyPictureOnFewColoursIsDitheredAsLibjpegDoes_data();
    void everyPictureOnFewColoursIsDitheredAsLibjpegDoes();
    void missingFacesAreSubstitutedWithCyrillicFaces_data();
    void missingFacesAreSubstitutedWithCyrillicFaces();
    void desktopAndFixedColours();
};
