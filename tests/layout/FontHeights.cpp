// SPDX-License-Identifier: MIT
// Prints what the scaling of a window starts from at a desktop resolution, set up as the
// program sets itself up: the pixel size of the window default font at that resolution,
// the height of "0" in it, and the height of "0" in the default font at 96 dpi.
#include "toolkit/platform/Fonts.h"
#include "toolkit/windows/Application.h"

#include <QFontMetrics>

#include <cmath>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    const double dpi = std::atof(argv[1]);
    tk::Application application("font_heights", "xcb");
    QFont font = tk::defaultFormFont();
    const int at96 = QFontMetrics(font).height();
    font.setPixelSize(static_cast<int>(std::floor(font.pixelSize() * dpi / 96.0 + 0.5)));
    std::printf("%d %d %d\n", font.pixelSize(), QFontMetrics(font).height(), at96);
    return 0;
}
