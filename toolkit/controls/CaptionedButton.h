#pragma once

#include "toolkit/controls/Caption.h"

#include <QColor>
#include <QPalette>
#include <QStyleOptionButton>

namespace tk {

// What a push button and an option share: a caption as the program gives it (see Caption)
// and a colour of its own for it. The colour goes into what the style draws with, in the
// palette roles `Roles` that the style draws that kind of caption in, not into a palette of
// the control's own: such a palette costs each control a copy of every brush, resolved
// against its parent's, for each of the windows built at start.
template <class QtButton, QPalette::ColorRole... Roles> class CaptionedButton : public QtButton
{
public:
    explicit CaptionedButton(QWidget* parent) : QtButton(parent) {}

    void setCaption(const QString& caption) { m_caption.set(this, caption); }
    QString caption() const { return m_caption.of(this); }
    void setTextColour(const QColor& colour)
    {
        m_textColour = colour;
        this->update();
    }

protected:
    void initStyleOption(QStyleOptionButton* option) const override
    {
        QtButton::initStyleOption(option);
        option->text = m_caption.drawn(this);
        if (m_textColour.isValid())
            (option->palette.setColor(Roles, m_textColour), ...);
    }

private:
    QColor m_textColour; // invalid: the palette's
    Caption m_caption;
};

} // namespace tk
