// SPDX-License-Identifier: MIT
#include "toolkit/platform/SystemColors.h"

#include <QApplication>
#include <QPalette>

namespace tk {

// Returns fixed caption colours, but reads the window text from the application palette on each
// call, following palette changes.
QColor activeCaptionGradient()
{
    return QColor(166, 202, 240);
}

QColor inactiveCaptionGradient()
{
    return QColor(192, 192, 192);
}

QColor windowText()
{
    return QApplication::palette().color(QPalette::WindowText);
}

} // namespace tk
