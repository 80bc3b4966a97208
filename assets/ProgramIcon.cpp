// SPDX-License-Identifier: MIT
#include "assets/ProgramIcon.h"

#include "assets/IconImages.h"

#include <QPixmap>

namespace assets {

QIcon programIcon()
{
    QIcon icon;
    // Each pixmap takes its own copy of the compiled-in pixels, in the same format.
    for (const IconImage& entry : programIconImages())
        icon.addPixmap(QPixmap::fromImage(imageOf(entry)));
    return icon;
}

} // namespace assets
