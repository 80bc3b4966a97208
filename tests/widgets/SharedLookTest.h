// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

// The palettes and fonts the controls share: each control ends up with exactly what a copy
// of its own would have given it. And the lines of wrapped text, spaced alike on every Qt
// release.
class SharedLookTest : public QObject
{
    Q_OBJECT

private slots:
    void colourGivesThePaletteOfAnOwnCopy();
    void fontsAreMadeOnceForEachKind();
    void wrappedLinesAreSpacedByTheFontsOwnLineGap_data();
    void wrappedLinesAreSpacedByTheFontsOwnLineGap();
};
