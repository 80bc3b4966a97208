// SPDX-License-Identifier: MIT
#pragma once

#include <QPixmap>

namespace tk {

// The message box's information icon, 32 by 32 pixels: a white speech balloon with a blue
// "i", drawn from pixels compiled in, the same on every Qt release and loading no image
// plug-in.
QPixmap informationIcon();

} // namespace tk
