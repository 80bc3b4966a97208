// SPDX-License-Identifier: MIT
#include "SharedLookTest.h"

#include "WidgetTestMain.h"
#include "toolkit/controls/StaticText.h"
#include "toolkit/platform/Fonts.h"
#include "toolkit/platform/Palette.h"

#include <QImage>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <memory>

namespace {

using Roles = std::initializer_list<QPalette::ColorRole>;

// The palette a widget had when every control copied its own and set the colour in it.
void colourOwnCopy(QWidget* widget, Roles roles, const QColor& colour)
{
    QPalette own = widget->palette();
    for (const QPalette::ColorRole role : roles)
        own.setColor(role, colour);
    widget->setPalette(own);
}

bool samePalettes(const QPalette& a, const QPalette& b)
{
    if (a.resolveMask() != b.resolveMask())
        return false;
    for (int group = 0; group < QPalette::NColorGroups; ++group) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto g = QPalette::ColorGroup(group);
            const auto r = QPalette::ColorRole(role);
            if (a.brush(g, r) != b.brush(g, r))
                return false;
        }
    }
    return true;
}

// A window with a panel, a button on the panel and a widget straight on the window.
struct Tree
{
    Tree() : window(std::make_unique<QWidget>())
    {
        panel = new QWidget(window.get());
        button = new QPushButton(panel);
        plain = new QWidget(window.get());
    }
    std::unique_ptr<QWidget> window;
    QWidget* panel;
    QWidget* button;
    QWidget* plain;
};

using Colouring = void (*)(QWidget*, Roles, const QColor&);

// The window's colours, as the program sets them: each widget once, and the plain widget
// a second time in other roles, so that its first colour must stay.
void colourTree(Tree& tree, Colouring colour)
{
    colour(tree.window.get(), {QPalette::Window}, QColor(192, 192, 192));
    colour(tree.panel, {QPalette::Window}, QColor(166, 202, 240));
    colour(tree.button, {QPalette::ButtonText}, Qt::red);
    colour(tree.plain, {QPalette::WindowText, QPalette::ButtonText}, QColor(0, 0, 128));
    colour(tree.plain, {QPalette::Window}, QColor(0, 0, 255));
}

} // namespace

void SharedLookTest::colourGivesThePaletteOfAnOwnCopy()
{
    // Two windows coloured one after the other share the palettes made for the first.
    for (int round = 0; round < 2; ++round) {
        Tree own;
        Tree shared;
        colourTree(own, colourOwnCopy);
        colourTree(shared, tk::setPaletteColour);
        const struct
        {
            const char* what;
            QWidget* own;
            QWidget* shared;
        } rows[] = {
            {"window", own.window.get(), shared.window.get()},
            {"panel on the window", own.panel, shared.panel},
            {"button on the panel", own.button, shared.button},
            {"widget coloured twice", own.plain, shared.plain},
        };
        for (const auto& row : rows)
            QVERIFY2(samePalettes(row.own->palette(), row.shared->palette()), row.what);

        // A control added later inherits alike, and a colour another widget shares stays
        // with the widgets that asked for it.
        auto* laterOwn = new QPushButton(own.panel);
        auto* laterShared = new QPushButton(shared.panel);
        colourOwnCopy(laterOwn, {QPalette::ButtonText}, QColor(0, 0, 128));
        tk::setPaletteColour(laterShared, {QPalette::ButtonText}, QColor(0, 0, 128));
        QVERIFY(samePalettes(laterOwn->palette(), laterShared->palette()));
        QCOMPARE(shared.button->palette().color(QPalette::ButtonText), QColor(Qt::red));
        QCOMPARE(shared.panel->palette().color(QPalette::Window), QColor(166, 202, 240));
    }
}

void SharedLookTest::fontsAreMadeOnceForEachKind()
{
    const struct
    {
        const char* face;
        int pixels;
        bool bold;
        bool underline;
    } kinds[] = {
        {"Times New Roman", 16, true, false},  {"Times New Roman", 16, false, false},
        {"Times New Roman", 13, false, false}, {"Times New Roman", 13, false, true},
        {"SkazkaForSerge", 16, false, false},
    };
    // Asked for twice, in turn: the second round gets the fonts of the first.
    for (int round = 0; round < 2; ++round) {
        for (const auto& kind : kinds) {
            const QString face = QLatin1String(kind.face);
            QFont font = tk::makeFont(face, kind.pixels, kind.bold, kind.underline);
            QCOMPARE(font.family(), tk::substituteFace(face));
            QCOMPARE(font.pixelSize(), kind.pixels);
            QCOMPARE(font.bold(), kind.bold);
            QCOMPARE(font.underline(), kind.underline);
            QCOMPARE(font.styleStrategy(), QFont::PreferAntialias);
            // Changing a control's copy, as scaling the window does, leaves the shared font.
            font.setPixelSize(kind.pixels * 2);
        }
    }
}

void SharedLookTest::wrappedLinesAreSpacedByTheFontsOwnLineGap_data()
{
    QTest::addColumn<int>("pixels");
    QTest::addColumn<int>("pitch"); // from the top of one line to the top of the next
    // The question texts' font at 96 and at 144 dpi: the height of a line and the font's line
    // gap (87 of 2048 units), each line starting on the next whole pixel.
    QTest::newRow("16 pixels") << 16 << 19;
    QTest::newRow("24 pixels") << 24 << 28;
}

void SharedLookTest::wrappedLinesAreSpacedByTheFontsOwnLineGap()
{
    QFETCH(int, pixels);
    QFETCH(int, pitch);
    QWidget parent;
    parent.resize(200, 200);
    auto* text = new tk::StaticText(&parent, 0, 0, 200, 200);
    text->setFont(tk::makeFont(QStringLiteral("Times New Roman"), pixels, true));
    text->setWordWrap(true);
    // Three lines of a letter whose top is the same on every line.
    text->setText(QStringLiteral("Ж\nЖ\nЖ"));
    const QImage image = text->grab().toImage();
    QList<int> tops;
    bool inked = false;
    for (int y = 0; y < image.height(); ++y) {
        bool row = false;
        for (int x = 0; x < image.width() && !row; ++x)
            row = qGray(image.pixel(x, y)) < 128;
        if (row && !inked)
            tops.append(y);
        inked = row;
    }
    QCOMPARE(tops.size(), 3);
    QCOMPARE(tops[1] - tops[0], pitch);
    QCOMPARE(tops[2] - tops[1], pitch);
}

int main(int argc, char** argv)
{
    return runWidgetTest<SharedLookTest>(argc, argv);
}
