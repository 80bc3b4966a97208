#include "assets/ProgramIcon.h"

#include "assets/IconImages.h"

#include <QImage>
#include <QPixmap>

namespace assets {

QIcon programIcon()
{
    QIcon icon;
    for (const IconImage& entry : programIconImages()) {
        // The image only looks at the compiled-in pixels; the pixmap takes its own copy, in
        // the same format.
        const QImage image(reinterpret_cast<const uchar*>(entry.pixels), entry.width, entry.height,
                           entry.width * int(sizeof(std::uint32_t)), QImage::Format_ARGB32_Premultiplied);
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

} // namespace assets
