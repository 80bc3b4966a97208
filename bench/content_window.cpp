// SPDX-License-Identifier: MIT
// What the first question window shows at start, built directly with Qt and nothing
// else: the same panels, buttons, options, texts, fonts and banner, in one window. The
// benchmark reports the quiz against it.
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QResource>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

#include <jpeglib.h>

namespace {

// Decodes the compiled-in JPEG with libjpeg directly, so no Qt image plug-in takes part. A fatal
// decoding error goes to libjpeg's standard handler, which prints a message and ends the process,
// so the caller gets no error result.
QImage decodeBanner()
{
    const QResource resource(QStringLiteral(":/assets/banner.jpg"));
    jpeg_decompress_struct info;
    jpeg_error_mgr errors;
    // The error manager has to be in place before jpeg_create_decompress, which can already report
    // errors through it.
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, resource.data(), static_cast<unsigned long>(resource.size()));
    jpeg_read_header(&info, TRUE);
    // Reading the header resets the decompression settings to defaults, so these overrides belong
    // after it and before jpeg_start_decompress. JCS_RGB gives three bytes per pixel in the order
    // Format_RGB888 stores them.
    info.out_color_space = JCS_RGB;
    info.dct_method = JDCT_FLOAT;
    jpeg_start_decompress(&info);
    QImage image(int(info.output_width), int(info.output_height), QImage::Format_RGB888);
    // jpeg_read_scanlines advances output_scanline, which ends the loop. Each row's address comes
    // from scanLine because QImage pads rows to four bytes: 177 pixels take 531 bytes but occupy
    // 532.
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image.scanLine(int(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return image;
}

QWidget* panel(QWidget* parent, QRect place, QColor colour)
{
    auto* widget = new QWidget(parent);
    widget->setGeometry(place);
    // Without this a plain child QWidget would not paint its own background, and the palette
    // colour below would not show.
    widget->setAutoFillBackground(true);
    QPalette p = widget->palette();
    p.setColor(QPalette::Window, colour);
    widget->setPalette(p);
    return widget;
}

QFont font(const char* face, bool bold)
{
    QFont f(QString::fromLatin1(face));
    // A size in pixels keeps the text the same height whatever the screen's DPI, to suit the fixed
    // geometry.
    f.setPixelSize(16);
    f.setBold(bold);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

void colourText(QWidget* widget, QColor colour)
{
    // Labels and radio buttons draw their text with WindowText, push buttons with ButtonText;
    // setting both lets one helper serve all three.
    QPalette p = widget->palette();
    p.setColor(QPalette::WindowText, colour);
    p.setColor(QPalette::ButtonText, colour);
    widget->setPalette(p);
}

void button(QWidget* parent, QRect place, const QString& text, QColor colour)
{
    auto* b = new QPushButton(text, parent);
    b->setGeometry(place);
    b->setFont(font("TriodPostnaja", false));
    colourText(b, colour);
}

void option(QWidget* parent, QRect place, const QString& text)
{
    auto* r = new QRadioButton(text, parent);
    r->setGeometry(place);
    r->setFont(font("Liberation Serif", true));
    colourText(r, QColor(0, 0, 128));
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QStyle* style = QStyleFactory::create(QStringLiteral("Windows"));
    QApplication::setStyle(style);
    QApplication::setPalette(style->standardPalette());

    // Declared after the application, so it is destroyed first, and it deletes its child widgets
    // with it.
    QWidget window;
    window.setWindowTitle(QStringLiteral("content baseline"));
    window.setFixedSize(679, 505);
    QFont windowFont(QStringLiteral("Liberation Sans"));
    windowFont.setPixelSize(11);
    window.setFont(windowFont);
    window.setAutoFillBackground(true);
    QPalette p = window.palette();
    p.setColor(QPalette::Window, QColor(192, 192, 192));
    window.setPalette(p);

    QWidget* side = panel(&window, {24, 0, 209, 505}, QColor(166, 202, 240));
    // Places are relative to the parent: x 128 inside a panel at x 24 is x 152 in the window.
    button(side, {128, 472, 75, 25}, QStringLiteral("Выход"), Qt::red);
    button(side, {8, 472, 113, 25}, QStringLiteral("О программе"), QColor(0, 0, 128));
    auto* banner = new QLabel(side);
    banner->setGeometry(16, 8, 177, 449);
    banner->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    banner->setPixmap(QPixmap::fromImage(decodeBanner()));

    QWidget* question = panel(&window, {248, 8, 417, 129}, QColor(166, 202, 240));
    auto* text = new QLabel(question);
    text->setGeometry(16, 8, 385, 113);
    text->setFont(font("Liberation Serif", true));
    colourText(text, QColor(0, 0, 128));
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    text->setText(
        QStringLiteral("1. Этот богослов из\u00a0Александрии в\u00a0249\u00a0году написал восемь книг «Против Цельса», "
                       "не\u00a0утративших значения до\u00a0наших дней. Его доказательства божественности Христа "
                       "и\u00a0истинности Боговоплощения приводят в\u00a0своих трудах и\u00a0современные богословы."));

    // The three options share the window as parent, which makes them mutually exclusive; none
    // starts checked. Their tops are 92 pixels apart.
    option(&window, {248, 240, 377, 17}, QStringLiteral("Ориген"));
    option(&window, {248, 332, 385, 17}, QStringLiteral("Августин"));
    option(&window, {248, 424, 393, 17}, QStringLiteral("Климент"));
    button(&window, {568, 472, 89, 25}, QStringLiteral("Дальше"), QColor(0, 0, 128));

    auto* score = new QLabel(QStringLiteral("0 баллов"), &window);
    score->setGeometry(408, 152, 137, 19);
    score->setFont(font("Liberation Serif", true));
    colourText(score, QColor(0, 0, 128));
    score->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    window.show();
    return QApplication::exec();
}
