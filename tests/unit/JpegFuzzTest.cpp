// SPDX-License-Identifier: MIT
#include "PictureFiles.h"
#include "toolkit/platform/Jpeg.h"

#include <QByteArray>
#include <QSize>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

int byteAt(const QByteArray& data, qsizetype pos)
{
    return static_cast<unsigned char>(data[pos]);
}

// The frame size the data announces: the segments are walked from the start marker to the
// first start-of-frame marker, as the decoder reads them. Nothing when there is none.
std::optional<QSize> announcedSize(const QByteArray& data)
{
    if (data.size() < 4 || byteAt(data, 0) != 0xFF || byteAt(data, 1) != 0xD8)
        return {};
    qsizetype pos = 2;
    while (pos + 4 <= data.size()) {
        if (byteAt(data, pos) != 0xFF)
            return {};
        const int marker = byteAt(data, pos + 1);
        if (marker == 0xFF) { // fill byte
            ++pos;
            continue;
        }
        if ((marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) { // markers without a length
            pos += 2;
            continue;
        }
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (pos + 9 > data.size())
                return {};
            return QSize(byteAt(data, pos + 7) << 8 | byteAt(data, pos + 8),
                         byteAt(data, pos + 5) << 8 | byteAt(data, pos + 6));
        }
        pos += 2 + (byteAt(data, pos + 2) << 8 | byteAt(data, pos + 3));
    }
    return {};
}

// Damaged versions of the real pictures, always the same ones: cut short, with bits flipped,
// with header bytes overwritten, glued from two pictures, and plain noise.
std::vector<QByteArray> damagedInputs()
{
    std::mt19937 random(20240611);
    auto below = [&](qsizetype bound) { return bound > 0 ? qsizetype(random() % std::uint32_t(bound)) : 0; };
    std::vector<QByteArray> inputs;
    std::vector<QByteArray> originals;
    for (const char* name : pictures)
        originals.push_back(readAsset(name));

    for (const QByteArray& good : originals) {
        // Every length through the headers, then spread over the scan.
        for (qsizetype length = 0; length < 700 && length < good.size(); length += 4)
            inputs.push_back(good.left(length));
        for (int i = 0; i < 100; ++i)
            inputs.push_back(good.left(700 + below(good.size() - 700)));
        for (int i = 0; i < 300; ++i) {
            QByteArray flipped = good;
            const int flips = 1 + int(below(8));
            for (int f = 0; f < flips; ++f) {
                const qsizetype pos = below(flipped.size());
                flipped[pos] = char(flipped[pos] ^ (1 << below(8)));
            }
            inputs.push_back(flipped);
        }
        for (int i = 0; i < 150; ++i) {
            QByteArray overwritten = good;
            const char values[] = {char(0x00), char(0xFF), char(below(256))};
            const int count = 1 + int(below(4));
            for (int c = 0; c < count; ++c)
                overwritten[below(qMin<qsizetype>(700, overwritten.size()))] = values[below(3)];
            inputs.push_back(overwritten);
        }
    }
    for (int i = 0; i < 100; ++i) {
        const QByteArray& head = originals[below(qsizetype(originals.size()))];
        const QByteArray& tail = originals[below(qsizetype(originals.size()))];
        inputs.push_back(head.left(below(head.size())) + tail.mid(below(tail.size())));
    }
    for (int i = 0; i < 200; ++i) {
        QByteArray noise(below(4096), Qt::Uninitialized);
        for (char& byte : noise)
            byte = char(random());
        if (i % 2 == 0)
            noise.prepend("\xFF\xD8\xFF", 3); // a start that gets the decoder going
        inputs.push_back(noise);
    }
    return inputs;
}

// Set while the decoder runs: an exit() from inside it must not pass for a clean finish.
bool g_decoding = false;

void refuseExitWhileDecoding()
{
    if (g_decoding) {
        static const char line[] = "the decoder called exit()\n";
        const ssize_t written = ::write(STDERR_FILENO, line, sizeof line - 1);
        (void)written;
        ::_exit(3);
    }
}

TEST(JpegFuzz, DamagedPicturesGiveNullOrCorrectlySizedImagesSilently)
{
    std::atexit(refuseExitWhileDecoding);
    for (const char* name : pictures) { // the header walk itself reads the real pictures right
        const QByteArray good = readAsset(name);
        ASSERT_EQ(announcedSize(good), tk::decodeJpeg(good, tk::JpegColours::Full).size()) << name;
    }
    const std::vector<QByteArray> inputs = damagedInputs();
    ASSERT_GE(inputs.size(), 3000u);

    std::vector<std::string> faults;
    int decoded = 0;
    // Everything the decoder might print is caught, at the file descriptors.
    const std::string printed = printedDuring([&] {
        for (size_t i = 0; i < inputs.size(); ++i) {
            const QByteArray& data = inputs[i];
            for (const auto colours : {tk::JpegColours::Full, tk::JpegColours::Palette236}) {
                g_decoding = true;
                const QImage image = tk::decodeJpeg(data, colours);
                g_decoding = false;
                if (image.isNull())
                    continue;
                ++decoded;
                const std::optional<QSize> size = announcedSize(data);
                const bool formatRight = colours == tk::JpegColours::Full
                                             ? image.format() == QImage::Format_RGB32
                                             : image.format() == QImage::Format_Indexed8 && image.colorCount() <= 236;
                if (!size || image.size() != *size || !formatRight)
                    faults.push_back("input " + std::to_string(i) + ": an image of " + std::to_string(image.width()) +
                                     " x " + std::to_string(image.height()) + " in format " +
                                     std::to_string(int(image.format())));
            }
        }
    });

    EXPECT_EQ(printed, "");
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults, the first: " << faults.front();
    // Some damage (a flipped bit in the scan) still decodes, and must then be sized right.
    EXPECT_GT(decoded, 0);
    std::printf("%zu damaged inputs decoded in both colour modes; %d gave an image\n", inputs.size(), decoded);
}

} // namespace
