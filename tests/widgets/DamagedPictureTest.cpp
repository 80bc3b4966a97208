// SPDX-License-Identifier: MIT
#include "DamagedPictureTest.h"

#include "WidgetTestMain.h"
#include "toolkit/controls/PictureBox.h"
#include "toolkit/platform/Display.h"
#include "toolkit/platform/Picture.h"

#include <QFile>
#include <QTest>

#include <random>

namespace {

// Feeds intact, empty, cut and random bytes to a picture box on a plain parent window, once per
// display depth, and checks both the box's image and the pixels that reach the parent. The data
// method builds the rows from the banner file and seeded noise; the test method paints one row and
// counts the pixels that differ from this colour.
const QColor background(166, 202, 240);

QByteArray banner()
{
    QFile file(QStringLiteral(ASSETS_DIR "/banner.jpg"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray noise(int size)
{
    // The fixed seed yields the same bytes on every run, so a failing row can be repeated.
    std::mt19937 random(7);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& byte : bytes)
        byte = char(random());
    return bytes;
}

// How many pixels of the box's place on its parent differ from the background.
int coloured(QWidget* parent, const QRect& place)
{
    // Grabbing the parent rather than the box lets its background show wherever the box paints
    // nothing.
    const QImage shot = parent->grab(place).toImage();
    int count = 0;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            if (QColor(shot.pixel(x, y)) != background)
                ++count;
        }
    }
    return count;
}

} // namespace

void DamagedPictureTest::cleanup()
{
    // Runs after each row, even a failed one, so a depth of 8 does not carry over.
    tk::setDisplayDepth(0);
}

void DamagedPictureTest::damagedPictureLeavesTheBoxBlank_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("depth");
    QTest::addColumn<bool>("shows");
    const QByteArray good = banner();
    QByteArray badMarker = good;
    // Byte 2 follows the two-byte JPEG start marker and should be the 0xFF that opens the next
    // marker.
    badMarker[2] = char(0x00);
    const struct
    {
        const char* what;
        QByteArray data;
        bool shows;
    } rows[] = {
        {"intact", good, true},
        {"empty", QByteArray(), false},
        {"truncated in the header", good.left(300), false},
        {"truncated in the scan", good.left(good.size() / 2), false},
        {"broken marker", badMarker, false},
        {"noise", noise(5000), false},
        {"noise after a start marker", QByteArray("\xFF\xD8\xFF", 3) + noise(5000), false},
    };
    for (const auto& row : rows) {
        for (int depth : {24, 8})
            QTest::addRow("%s, %d bits", row.what, depth) << row.data << depth << row.shows;
    }
}

void DamagedPictureTest::damagedPictureLeavesTheBoxBlank()
{
    QFETCH(QByteArray, data);
    QFETCH(int, depth);
    QFETCH(bool, shows);
    tk::setDisplayDepth(depth);

    QWidget parent;
    parent.resize(220, 480);
    QPalette palette = parent.palette();
    palette.setColor(QPalette::Window, background);
    parent.setPalette(palette);
    parent.setAutoFillBackground(true);
    // The parent owns the box, which ends at 193 by 457 and so fits inside 220 by 480.
    auto* box = new tk::PictureBox(&parent, 16, 8, 177, 449);
    box->setPicture(tk::Picture(data));
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    box->repaint();

    QCOMPARE(box->image().isNull(), !shows);
    // The box covers 177 * 449 = 79473 pixels, so 1000 is little over one percent.
    if (shows)
        QVERIFY(coloured(&parent, box->geometry()) > 1000); // the check can see a picture at all
    else
        QCOMPARE(coloured(&parent, box->geometry()), 0);
}

int main(int argc, char** argv)
{
    return runWidgetTest<DamagedPictureTest>(argc, argv);
}
