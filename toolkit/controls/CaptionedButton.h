// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/controls/Caption.h"

#include <QColor>
#include <QPalette>
#include <QStyleOptionButton>

#include <optional>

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
        m_drawnFrom.reset();
        this->update();
    }

protected:
    void initStyleOption(QStyleOptionButton* option) const override
    {
        QtButton::initStyleOption(option);
        option->text = m_caption.drawn(this);
        if (m_textColour.isValid()) {
            const QPalette::ColorGroup group = option->palette.currentColorGroup();
            option->palette = drawnPalette(option->palette);
            option->palette.setCurrentColorGroup(group);
        }
    }

private:
    // The control's palette with the caption's colour in it. A button is drawn with its
    // options made anew for every paint, so the palette is kept from one paint to the next,
    // and made again only once the control's own palette or the colour has changed.
    const QPalette& drawnPalette(const QPalette& controls) const
    {
        if (m_drawnFrom != controls.cacheKey()) {
            m_drawn = controls;
            (m_drawn.setColor(Roles, m_textColour), ...);
            m_drawnFrom = controls.cacheKey();
        }
        return m_drawn;
    }

    QColor m_textColour; // invalid: the palette's
    Caption m_caption;
    mutable QPalette m_drawn;
    mutable std::optional<qint64> m_drawnFrom; // the key of the palette m_drawn was made from
};

} // namespace tk
