/*
 * Gives several palette roles one colour with a single setPalette call, keeping the widget's other
 * roles.
 */
#include "toolkit/Palette.h"

#include <QWidget>

namespace tk {

void setPaletteColour(QWidget* widget, std::initializer_list<QPalette::ColorRole> roles, const QColor& colour)
{
    QPalette p = widget->palette();
    for (const QPalette::ColorRole role : roles)
        p.setColor(role, colour);
    widget->setPalette(p);
}

} // namespace tk
