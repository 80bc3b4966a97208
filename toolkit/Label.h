#pragma once

#include "toolkit/TextControl.h"

namespace tk {

// A transparent text label. With auto-size on it takes the size of its text and keeps its
// left edge; wrapped labels keep their width as the limit of a line.
//
// Measuring the text loads its font's face, which no other control may have needed yet.
// A label nobody can see therefore fits its text only when its window is prepared for
// showing (fitPendingText) or when the label is shown, whichever comes first; its size
// once shown is the same either way.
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

    // Fits the text now if the fit still waits; nothing otherwise.
    void fitPendingText();
    bool isFitPending() const { return m_fitPending; }

protected:
    void textChanged() override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void fitToText();
    void fitNow();

    bool m_autoSize = false;
    bool m_fitPending = false;
    int m_wrapWidth = 0;
};

} // namespace tk
