// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QPalette>

#include <initializer_list>

class QWidget;

namespace tk {

// Gives the widget `colour` in each of `roles` of its own palette, leaving the other roles
// as they are.
void setPaletteColour(QWidget* widget, std::initializer_list<QPalette::ColorRole> roles, const QColor& colour);

} // namespace tk
