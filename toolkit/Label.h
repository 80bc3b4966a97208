#pragma once

#include "toolkit/TextControl.h"

namespace tk {

// A transparent text label. With auto-size on it takes the size of its text and keeps its
// left edge; wrapped labels keep their width as the limit of a line.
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

    bool m_autoSize = false;
    int m_wrapWidth = 0;
};

} // namespace tk
