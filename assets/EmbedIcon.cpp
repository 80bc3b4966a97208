// SPDX-License-Identifier: MIT
// Reads every image of an icon file the way Qt's image reader does and writes them as a C++
// source of premultiplied 32-bit ARGB pixel arrays, returned by the function FUNCTION of
// namespace assets, which the program draws without an image plug-in. Its output is kept in
// assets/generated, so that the build runs nothing it has built itself (and the program can
// be cross-built); the icon_pixels test runs it again and compares.
//
// Usage: embed_icon ICON.ico OUTPUT.cpp FUNCTION
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QList>
#include <QString>
#include <QTextStream>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: embed_icon ICON.ico OUTPUT.cpp FUNCTION\n");
        return 2;
    }
    const QString source = QString::fromLocal8Bit(argv[1]);
    QImageReader reader(source, "ico");
    QList<QImage> images;
    const int count = reader.imageCount();
    for (int i = 0; i < count; ++i) {
        QImage image;
        if (!reader.jumpToImage(i) || !reader.read(&image))
            break;
        // The format a pixmap on this platform keeps; Qt's icon reader gives it too.
        images.append(image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
    if (images.isEmpty() || images.size() != count) {
        std::fprintf(stderr, "embed_icon: %s: %s\n", argv[1], qPrintable(reader.errorString()));
        return 1;
    }

    QString text;
    QTextStream out(&text);
    out << "// SPDX-License-Identifier: MIT\n"
        << "// Made from " << QString::fromLocal8Bit(argv[1]).section(QLatin1Char('/'), -1)
        << " by embed_icon (assets/EmbedIcon.cpp); the icon_pixels test checks that it is up to date.\n"
        << "// clang-format off\n"
        << "#include \"assets/IconImages.h\"\n\n"
        << "namespace assets {\n\nnamespace {\n\n";
    for (qsizetype i = 0; i < images.size(); ++i) {
        const QImage& picture = images[i];
        out << "const std::uint32_t pixels" << i << "[] = {";
        for (int y = 0; y < picture.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
            for (int x = 0; x < picture.width(); ++x) {
                out << ((x % 8) == 0 ? "\n    " : " ") << "0x" << qSetFieldWidth(8) << qSetPadChar(QLatin1Char('0'))
                    << Qt::hex << line[x] << qSetFieldWidth(0) << Qt::dec << ",";
            }
        }
        out << "\n};\n\n";
    }
    out << "const IconImage images[] = {\n";
    for (qsizetype i = 0; i < images.size(); ++i)
        out << "    {" << images[i].width() << ", " << images[i].height() << ", pixels" << i << "},\n";
    out << "};\n\n} // namespace\n\n"
        << "std::span<const IconImage> " << QString::fromLatin1(argv[3]) << "()\n{\n    return images;\n}\n\n"
        << "} // namespace assets\n";
    out.flush();

    QFile file(QString::fromLocal8Bit(argv[2]));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text.toUtf8()) < 0 || !file.flush()) {
        std::fprintf(stderr, "embed_icon: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
