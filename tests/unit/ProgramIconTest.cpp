// SPDX-License-Identifier: MIT
#include "assets/ProgramIcon.h"
#include "assets/Emblem.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QPixmap>

#include <gtest/gtest.h>

namespace {

// An icon file's images as Qt's own reader gives them, which is how the program took its icon
// and its emblem before the pixels were compiled in.
QList<QImage> imagesOfIconFile(const char* name)
{
    QImageReader reader(QStringLiteral(ASSETS_DIR "/") + QLatin1String(name), "ico");
    QList<QImage> images;
    for (int i = 0; i < reader.imageCount(); ++i) {
        QImage image;
        if (reader.jumpToImage(i) && reader.read(&image))
            images.append(image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
    return images;
}

void expectSamePixels(const QImage& actual, const QImage& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x)
            ASSERT_EQ(actual.pixel(x, y), expected.pixel(x, y)) << "at " << x << "," << y;
    }
}

int g_argc = 1;
char g_name[] = "unit_tests";
char* g_argv[] = {g_name, nullptr};

class CompiledInIcons : public testing::Test
{
protected:
    const QGuiApplication m_application{g_argc, g_argv};
};

TEST_F(CompiledInIcons, ProgramIconCarriesEveryImageOfTheIconFilePixelForPixel)
{
    const QList<QImage> expected = imagesOfIconFile("icon.ico");
    ASSERT_FALSE(expected.isEmpty()) << "Qt's ICO reader must be installed";
    const QIcon icon = assets::programIcon();
    QList<QSize> sizes;
    for (const QImage& image : expected)
        sizes.append(image.size());
    EXPECT_EQ(icon.availableSizes(), sizes);
    for (const QImage& image : expected) {
        SCOPED_TRACE(image.width());
        expectSamePixels(icon.pixmap(image.size()).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
                         image);
    }
}

TEST_F(CompiledInIcons, EmblemIsTheIconFilesOneImagePixelForPixelInTheFormatItReadsTo)
{
    const QList<QImage> expected = imagesOfIconFile("emblem.ico");
    ASSERT_EQ(expected.size(), 1) << "Qt's ICO reader must be installed";
    const QImage emblem = assets::emblem();
    // Drawn as it is: the same format as the reader gives, so the same pixels are drawn.
    EXPECT_EQ(emblem.format(), QImage::Format_ARGB32_Premultiplied);
    expectSamePixels(emblem, expected.front());
}

} // namespace
