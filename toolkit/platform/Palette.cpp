// SPDX-License-Identifier: MIT
#include "toolkit/platform/Palette.h"

#include <QWidget>

#include <vector>

namespace tk {

namespace {

QPalette::ResolveMask maskOf(std::initializer_list<QPalette::ColorRole> roles)
{
    QPalette::ResolveMask mask = 0;
    for (const QPalette::ColorRole role : roles)
        mask |= QPalette::ResolveMask(1) << role;
    return mask;
}

// A palette that sets `colour` in `roles` and nothing else, made once for each such pair and
// shared by every widget that asks for it. Only the roles it sets count: setPalette fills in
// the others from the widget's parent or the application, exactly as for a palette copied
// from the widget itself, which would cost a copy of every brush for each control.
const QPalette& sharedPalette(std::initializer_list<QPalette::ColorRole> roles, const QColor& colour)
{
    struct Entry
    {
        QPalette::ResolveMask roles;
        QColor colour;
        QPalette palette;
    };
    static std::vector<Entry> made;
    const QPalette::ResolveMask mask = maskOf(roles);
    for (const Entry& entry : made) {
        if (entry.roles == mask && entry.colour == colour)
            return entry.palette;
    }
    QPalette palette;
    for (const QPalette::ColorRole role : roles)
        palette.setColor(role, colour);
    made.push_back({mask, colour, palette});
    return made.back().palette;
}

} // namespace

void setPaletteColour(QWidget* widget, std::initializer_list<QPalette::ColorRole> roles, const QColor& colour)
{
    const QPalette& current = widget->palette();
    if (current.resolveMask() == 0) {
        widget->setPalette(sharedPalette(roles, colour));
        return;
    }
    // The widget has colours of its own already: they stay.
    QPalette p = current;
    for (const QPalette::ColorRole role : roles)
        p.setColor(role, colour);
    widget->setPalette(p);
}

} // namespace tk
