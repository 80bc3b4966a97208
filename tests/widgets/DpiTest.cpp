// SPDX-License-Identifier: MIT
#include "DpiTest.h"

#include "Expectations.h"
#include "ProgramFixture.h"
#include "WidgetTestMain.h"
#include "app/Unit2.h"
#include "quiz/Unit1.h"
#include "results/Unit15.h"
#include "toolkit/platform/Display.h"
#include "toolkit/platform/Fonts.h"
#include "toolkit/platform/Picture.h"
#include "toolkit/platform/SystemColors.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QProcess>
#include <QSet>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// A length at 96 dpi after scaling by f, to the nearest pixel.
int byRule(int length, double f)
{
    return static_cast<int>(std::floor(length * f + 0.5));
}

// A control's place after scaling: its four edges scaled, its size what lies between them.
QRect byRule(const QRect& r, double f)
{
    const QPoint topLeft(byRule(r.x(), f), byRule(r.y(), f));
    const QPoint farCorner(byRule(r.x() + r.width(), f), byRule(r.y() + r.height(), f));
    return QRect(topLeft, farCorner - QPoint(1, 1));
}

// F: the height of "0" in the window default font grown by dpi/96, over its height at 96 dpi.
double factorFor(double dpi)
{
    QFont font(tk::substituteFace(QStringLiteral("MS Sans Serif")));
    font.setPixelSize(11);
    const int at96 = QFontMetrics(font).height();
    font.setPixelSize(byRule(11, dpi / 96.0));
    return double(QFontMetrics(font).height()) / at96;
}

// The size an auto-size label takes for its text in its font, lines broken at `wrap`.
QSize fitted(const tk::Label* label, int wrap)
{
    const QFontMetrics metrics(label->font());
    const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : Qt::TextSingleLine);
    const QRect bounds = metrics.boundingRect(QRect(0, 0, wrap, 100000), flags, label->text());
    return QSize(bounds.width(), std::max(bounds.height(), metrics.height()));
}

struct OwnFont
{
    QWidget* control;
    int pixelsAt96;
};

// Every control of the window's layout in the tests' table, and the window's client, at
// their places grown by `f`.
void checkWindow(tk::Form* form, const QString& window, std::initializer_list<OwnFont> fonts, double f, double dpi)
{
    QCOMPARE(form->minimumSize(), form->maximumSize());
    QCOMPARE(form->font().pixelSize(), byRule(11, dpi / 96.0));
    for (const expectations::Place& row : expectations::layout(window)) {
        if (row.name == QLatin1String("client")) {
            QCOMPARE(form->size(), QSize(byRule(row.place.width(), f), byRule(row.place.height(), f)));
            continue;
        }
        QCOMPARE(expectations::control(form, row.name)->geometry(), byRule(row.place, f));
    }
    for (const OwnFont& own : fonts) {
        QCOMPARE(own.control->font().pixelSize(), byRule(own.pixelsAt96, f));
        QCOMPARE(QFontInfo(own.control->font()).pixelSize(), byRule(own.pixelsAt96, f));
    }
}

// An auto-size label keeps its scaled left and top and fits its text again in its scaled
// font, wrapping at its scaled width.
void checkRefitted(const tk::Label* label, const QRect& at96, double f)
{
    const QRect scaled = byRule(at96, f);
    QCOMPARE(label->pos(), scaled.topLeft());
    QCOMPARE(label->size(), fitted(label, label->wordWrap() ? scaled.width() : 100000));
}

QImage djpeg(const QString& file, const QStringList& options)
{
    QProcess process;
    process.start(QStringLiteral("djpeg"), options + QStringList{QStringLiteral("-ppm"), file});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QImage();
    return QImage::fromData(process.readAllStandardOutput(), "PPM").convertToFormat(QImage::Format_RGB32);
}

int colourCount(const QImage& image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    }
    return int(colours.size());
}

} // namespace

void DpiTest::cleanup()
{
    endProgram();
    tk::setLogicalDpi(0);
    tk::setDisplayDepth(0);
}

void DpiTest::windowsScaleByTheirDefaultFont_data()
{
    QTest::addColumn<double>("dpi");
    for (const double dpi : {96.0, 120.0, 144.0, 192.0})
        QTest::addRow("%g dpi", dpi) << dpi;
}

void DpiTest::windowsScaleByTheirDefaultFont()
{
    QFETCH(double, dpi);
    tk::setLogicalDpi(dpi);
    buildProgram();
    const double f = factorFor(dpi);
    if (dpi == 96.0)
        QCOMPARE(f, 1.0);
    else
        QVERIFY(f > 1.0);

    auto* form1 = quizForm();
    checkWindow(form1, QStringLiteral("Form1"),
                {{form1->StaticText1, 16},
                 {form1->Label7, 16},
                 {form1->RadioButton2, 16},
                 {form1->BitBtn1, 16},
                 {form1->BitBtn3, 16}},
                f, dpi);
    // The banner keeps its own size; only the box around it grows.
    QCOMPARE(form1->Image1->image().size(), QSize(177, 450));

    // The results window scales its hidden controls as well.
    auto* form15 = resultsForm();
    checkWindow(form15, QStringLiteral("Form15"),
                {{form15->Label5, 27}, {form15->Label4, 27}, {form15->StaticText4, 16}}, f, dpi);
    QVERIFY(!form15->StaticText2->isVisible() && !form15->Image2->isVisible());
    // The results window is prepared while the last question is answered, before it shows.
    form15->prepareToShow();
    checkRefitted(form15->Label5, {24, 24, 142, 31}, f);

    auto* about = aboutBox();
    checkWindow(about, QStringLiteral("AboutBox"),
                {{about->ProductName, 19}, {about->Label1, 11}, {about->StaticText2, 13}, {about->BitBtn1, 13}}, f,
                dpi);
    // The About window fits its title when it is first shown.
    about->show();
    ProgramFixture::settle();
    checkRefitted(about->ProductName, {104, 75, 133, 21}, f);
    QCOMPARE(about->OKButton->font().pixelSize(), byRule(11, dpi / 96.0)); // the window's own default
    QCOMPARE(about->Image2->image().size(), QSize(16, 16));

    // The logo keeps its size and sits in the middle of its grown box.
    const QImage logo = about->Image1->image().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(logo.size(), QSize(250, 41));
    const QImage drawn = about->Image1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QPoint origin((drawn.width() - logo.width()) / 2, (drawn.height() - logo.height()) / 2);
    QCOMPARE(drawn.copy(QRect(origin, logo.size())), logo);
}

void DpiTest::picturesFollowTheDisplayDepth_data()
{
    QTest::addColumn<int>("depth");
    QTest::addColumn<bool>("quantised");
    QTest::newRow("8 bits") << 8 << true;
    QTest::newRow("16 bits") << 16 << false;
    QTest::newRow("24 bits") << 24 << false;
}

void DpiTest::picturesFollowTheDisplayDepth()
{
    QFETCH(int, depth);
    QFETCH(bool, quantised);
    // Set before the window first paints: the picture is decoded for the depth of that paint.
    tk::setDisplayDepth(depth);
    restartProgram();
    auto* form = quizForm();

    const QImage shot = form->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage banner = shot.copy(QRect(form->Image1->mapTo(form, QPoint(0, 0)), QSize(177, 449)));
    QStringList options{QStringLiteral("-dct"), QStringLiteral("float")};
    if (quantised)
        options << QStringLiteral("-colors") << QStringLiteral("236") << QStringLiteral("-dither")
                << QStringLiteral("fs");
    const QImage reference = djpeg(QStringLiteral(ASSETS_DIR "/banner.jpg"), options);
    QVERIFY2(!reference.isNull(), "djpeg (libjpeg-turbo-progs) is needed");
    QCOMPARE(banner, reference.copy(0, 0, 177, 449));
    if (quantised)
        QVERIFY(colourCount(banner) <= 236);
    else
        QVERIFY(colourCount(banner) > 236);
}

void DpiTest::everyPictureOnFewColoursIsDitheredAsLibjpegDoes_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<int>("depth");
    for (const char* picture : {"banner", "clergyman", "graduate", "logo", "schoolgirl"}) {
        for (const int depth : {8, 4})
            QTest::addRow("%s, %d bits", picture, depth) << QString::fromLatin1(picture) << depth;
    }
}

void DpiTest::everyPictureOnFewColoursIsDitheredAsLibjpegDoes()
{
    // What libjpeg's own decoder makes of the picture for 236 colours with Floyd-Steinberg
    // dithering, pixel for pixel, as the program decodes it for a display of that depth.
    QFETCH(QString, picture);
    QFETCH(int, depth);
    tk::setDisplayDepth(depth);
    tk::Picture shown = tk::Picture::fromResource(QStringLiteral(":/assets/%1.jpg").arg(picture));
    const QImage decoded = shown.image().convertToFormat(QImage::Format_RGB32);
    const QImage reference = djpeg(QStringLiteral(ASSETS_DIR "/%1.jpg").arg(picture),
                                   {QStringLiteral("-dct"), QStringLiteral("float"), QStringLiteral("-colors"),
                                    QStringLiteral("236"), QStringLiteral("-dither"), QStringLiteral("fs")});
    QVERIFY2(!reference.isNull(), "djpeg (libjpeg-turbo-progs) is needed");
    QCOMPARE(decoded.size(), reference.size());
    for (int y = 0; y < reference.height(); ++y) {
        for (int x = 0; x < reference.width(); ++x) {
            if (decoded.pixel(x, y) != reference.pixel(x, y))
                QFAIL(
                    qPrintable(QStringLiteral("%1 differs from libjpeg's first at %2,%3").arg(picture).arg(x).arg(y)));
        }
    }
    QVERIFY(colourCount(decoded) <= 236);
}

void DpiTest::missingFacesAreSubstitutedWithCyrillicFaces_data()
{
    QTest::addColumn<QString>("requested");
    QTest::addColumn<QString>("substitute");
    QTest::newRow("Times New Roman") << QStringLiteral("Times New Roman") << QStringLiteral("Liberation Serif");
    QTest::newRow("MS Sans Serif") << QStringLiteral("MS Sans Serif") << QStringLiteral("Liberation Sans");
    QTest::newRow("SkazkaForSerge") << QStringLiteral("SkazkaForSerge") << QStringLiteral("TriodPostnaja");
}

void DpiTest::missingFacesAreSubstitutedWithCyrillicFaces()
{
    QFETCH(QString, requested);
    QFETCH(QString, substitute);
    // The set-up installs every face the table names.
    QVERIFY2(QFontDatabase::hasFamily(substitute), qPrintable(substitute + QStringLiteral(" is not installed")));

    // The named face where it is installed; the table's face only where it is missing.
    const bool installed = QFontDatabase::hasFamily(requested);
    const QString drawn = installed ? requested : substitute;
    QCOMPARE(tk::substituteFace(requested), drawn);
    QCOMPARE(tk::substituteFace(substitute), substitute);

    for (const int pixels : {11, 16, 27}) {
        const QFont font = tk::makeFont(requested, pixels);
        const QFontInfo info(font);
        QCOMPARE(info.family(), drawn);
        // Heights are the em, without the internal leading.
        QCOMPARE(info.pixelSize(), pixels);
        const QFontMetrics metrics(font);
        QVERIFY(metrics.height() >= pixels);
        // The whole Russian alphabet, Ё and ё included, and the digits of the score.
        for (char32_t letter = U'А'; letter <= U'я'; ++letter)
            QVERIFY2(metrics.inFontUcs4(letter), qPrintable(drawn + QString::number(int(letter), 16)));
        for (const char32_t letter : U"Ёё0123456789")
            QVERIFY2(letter == 0 || metrics.inFontUcs4(letter), qPrintable(drawn));
    }
    QVERIFY(QFontDatabase::writingSystems(drawn).contains(QFontDatabase::Cyrillic));
}

void DpiTest::desktopAndFixedColours()
{
    QCOMPARE(tk::activeCaptionGradient(), QColor(166, 202, 240));
    QCOMPARE(tk::inactiveCaptionGradient(), QColor(192, 192, 192));
    const std::unique_ptr<QStyle> windows(QStyleFactory::create(QStringLiteral("Windows")));
    QVERIFY(windows);
    QCOMPARE(QApplication::style()->name(), windows->name());
    const QPalette classic = windows->standardPalette();
    QCOMPARE(tk::windowText(), classic.color(QPalette::WindowText));

    QCOMPARE(tk::skyBlue, QColor(166, 202, 240));
    QCOMPARE(tk::navy, QColor(0, 0, 128));
    QCOMPARE(tk::blue, QColor(0, 0, 255));
    QCOMPARE(tk::red, QColor(255, 0, 0));

    // The windows paint them: grey window, sky-blue side panel and text panel, default text.
    restartProgram();
    auto* form = quizForm();
    const QImage shot = form->grab().toImage();
    QCOMPARE(QColor(shot.pixel(5, 5)), QColor(192, 192, 192));
    QCOMPARE(QColor(shot.pixel(30, 470)), QColor(166, 202, 240));
    QCOMPARE(QColor(shot.pixel(250, 10)), QColor(166, 202, 240));
    QCOMPARE(aboutBox()->OKButton->palette().color(QPalette::Button), classic.color(QPalette::Button));
}

int main(int argc, char** argv)
{
    return runWidgetTest<DpiTest>(argc, argv);
}
