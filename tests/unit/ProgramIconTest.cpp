#include "assets/ProgramIcon.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QPixmap>

#include <gtest/gtest.h>

namespace {

// The icon file's images as Qt's own reader gives them, which is how the program took its
// icon before the pixels were compiled in.
QList<QImage> imagesOfIconFile()
{
    QImageReader reader(QStringLiteral(ASSETS_DIR "/icon.ico"), "ico");
    QList<QImage> images;
    for (int i = 0; i < reader.imageCount(); ++i) {
        QImage image;
        if (reader.jumpToImage(i) && reader.read(&image))
            images.append(image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
    return images;
}

TEST(ProgramIcon, CarriesEveryImageOfTheIconFilePixelForPixel)
{
    static int argc = 1;
    static char name[] = "unit_tests";
    static char* argv[] = {name, nullptr};
    const QGuiApplication application(argc, argv);

    const QList<QImage> expected = imagesOfIconFile();
    ASSERT_FALSE(expected.isEmpty()) << "Qt's ICO reader must be installed";
    const QIcon icon = assets::programIcon();
    QList<QSize> sizes;
    for (const QImage& image : expected)
        sizes.append(image.size());
    EXPECT_EQ(icon.availableSizes(), sizes);
    for (const QImage& image : expected) {
        SCOPED_TRACE(image.width());
        const QImage actual = icon.pixmap(image.size()).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        ASSERT_EQ(actual.size(), image.size());
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                ASSERT_EQ(actual.pixel(x, y), image.pixel(x, y)) << "at " << x << "," << y;
        }
    }
}

} // namespace
