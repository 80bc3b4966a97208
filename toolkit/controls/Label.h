// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/controls/TextControl.h"

namespace tk {

// A transparent text label. With auto-size on it takes the size of its text and keeps its
// left edge; wrapped labels keep their width as the limit of a line.
//
// Measuring the text loads its font's face, which no other control may have needed yet, so
// on a window nobody can reach yet the fit is held back (see HeldWork); its size once
// shown is the same either way.
class Label : public TextControl
{
    Q_OBJECT

public:
    Label(QWidget* parent, int left, int top, int width, int height);

    bool autoSize() const { return m_autoSize; }
    void setAutoSize(bool on);

    // The width at which an auto-size label breaks its lines: its width when auto-size was
    // turned on. Scaling the window scales it, and the label fits its text again.
    int wrapWidth() const { return m_wrapWidth; }
    void setWrapWidth(int width);

protected:
    void textChanged() override;
    void changeEvent(QEvent* event) override;

private:
    void fitToText();
    void fitNow();

    bool m_autoSize = false;
    int m_wrapWidth = 0;
};

} // namespace tk
