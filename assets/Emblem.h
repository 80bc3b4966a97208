// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>

namespace assets {

// The maker's 16 × 16 emblem, from pixels compiled into the program: no image plug-in is
// looked for or loaded to show it.
QImage emblem();

} // namespace assets
