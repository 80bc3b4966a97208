// SPDX-License-Identifier: MIT
#pragma once

#include <QIcon>

namespace assets {

// The program's icon with every image of its icon file, built from pixels compiled into the
// program: no image plug-in is looked for or loaded to show it.
QIcon programIcon();

} // namespace assets
