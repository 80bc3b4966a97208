// SPDX-License-Identifier: MIT
#include "assets/Emblem.h"

#include "assets/IconImages.h"

namespace assets {

QImage emblem()
{
    return imageOf(emblemImages().front());
}

} // namespace assets
