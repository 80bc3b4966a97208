// SPDX-License-Identifier: MIT
#include "toolkit/platform/Jpeg.h"
#include "PictureFiles.h"

#include <QProcess>
#include <QSet>
#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// libjpeg's own command-line decoder, as the reference for what the decode must give.
QImage referenceDecode(const char* name, const QStringList& options)
{
    // The PPM comes back over standard output, so no file is written. A djpeg that cannot be
    // started, takes over ten seconds or reports an error gives a null image, which
    // expectSamePixels turns into a failure.
    QProcess djpeg;
    djpeg.start(QStringLiteral("djpeg"),
                options + QStringList{QStringLiteral("-ppm"), QStringLiteral(ASSETS_DIR "/") + QLatin1String(name)});
    if (!djpeg.waitForFinished(10000) || djpeg.exitCode() != 0)
        return {};
    return QImage::fromData(djpeg.readAllStandardOutput(), "PPM");
}

// The top byte is masked off because a PPM has no alpha; the full-colour test checks that byte
// itself. A failed ASSERT here leaves only this helper, and the calling test runs on.
void expectSamePixels(const QImage& actual, const QImage& expected)
{
    ASSERT_FALSE(expected.isNull()) << "djpeg (libjpeg-turbo-progs) must be installed";
    // Equal sizes keep every pixel() call below inside both images.
    ASSERT_EQ(actual.size(), expected.size());
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            ASSERT_EQ(actual.pixel(x, y) & 0xffffff, expected.pixel(x, y) & 0xffffff) << "at " << x << "," << y;
        }
    }
}

TEST(Jpeg, FullColourMatchesLibjpegFloatDecode)
{
    for (const char* name : pictures) {
        SCOPED_TRACE(name);
        const QImage image = tk::decodeJpeg(readAsset(name), tk::JpegColours::Full);
        ASSERT_FALSE(image.isNull());
        expectSamePixels(image, referenceDecode(name, {QStringLiteral("-dct"), QStringLiteral("float")}));
        // Qt's 32-bit RGB format keeps 0xff in every word's top byte; QImage::pixel() would
        // hide any other value, drawing would not.
        ASSERT_EQ(image.format(), QImage::Format_RGB32);
        // The words can be read as QRgb only because the format was asserted to be 32-bit first.
        for (int y = 0; y < image.height(); ++y) {
            const auto* words = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x)
                ASSERT_EQ(qAlpha(words[x]), 0xff) << "at " << x << "," << y;
        }
    }
}

TEST(Jpeg, PaletteMatchesLibjpegQuantisedDecodeWithAtMost236Colours)
{
    const QImage image = tk::decodeJpeg(readAsset("banner.jpg"), tk::JpegColours::Palette236);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.format(), QImage::Format_Indexed8);
    EXPECT_LE(image.colorCount(), 236);
    // The reference needs the same DCT, colour count and Floyd-Steinberg dither, since each of
    // them changes pixels. pixel() looks the index up in the colour table, so the order of the
    // palette does not matter.
    expectSamePixels(image, referenceDecode("banner.jpg",
                                            {QStringLiteral("-dct"), QStringLiteral("float"), QStringLiteral("-colors"),
                                             QStringLiteral("236"), QStringLiteral("-dither"), QStringLiteral("fs")}));
}

TEST(Jpeg, DamagedDataGivesBlankPictureSilently)
{
    const QByteArray good = readAsset("banner.jpg");
    // Long enough for the 100-byte cut below to be a real truncation.
    ASSERT_GT(good.size(), 1000);

    QByteArray badMarker = good;
    badMarker[3] = char(0x00); // the first segment marker is no longer a marker
    QByteArray zeroHeight = good;
    // Corrupt the frame header: find SOF0 and set the height to 0.
    const qsizetype sof = zeroHeight.indexOf(QByteArray("\xFF\xC0", 2));
    // indexOf gives -1 when there is no such marker, and the writes below would then hit unrelated
    // bytes.
    ASSERT_GT(sof, 0);
    // After the two marker bytes come a two-byte length and one byte of precision, so the height's
    // high and low bytes are at offsets 5 and 6.
    zeroHeight[sof + 5] = 0;
    zeroHeight[sof + 6] = 0;

    // The picture cut in mid-scan has a sound header, yet it too must give a null image and not a
    // half-filled one.
    const struct
    {
        const char* what;
        QByteArray data;
    } cases[] = {
        {"empty", QByteArray()},
        {"only the start marker", good.left(2)},
        {"truncated in the header", good.left(100)},
        {"truncated in the scan", good.left(good.size() / 2)},
        {"bad marker", badMarker},
        {"zero height", zeroHeight},
        {"not a JPEG at all", QByteArray(4096, 'x')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto colours : {tk::JpegColours::Full, tk::JpegColours::Palette236}) {
            QImage image;
            // The image is assigned from inside the capture because printedDuring returns only the
            // text.
            const std::string printed = printedDuring([&] { image = tk::decodeJpeg(c.data, colours); });
            EXPECT_TRUE(image.isNull());
            EXPECT_EQ(printed, "");
        }
    }
}

} // namespace
