/*
 * Maps three font faces to replacements and builds fonts sized in pixels. The table serves two
 * ways: registered with Qt, or looked up by name through substituteFace. Either way an installed
 * face is left alone.
 */
#include "toolkit/Fonts.h"

#include <QFontDatabase>

#include <array>

namespace tk {

namespace {

struct Substitution
{
    const char* requested;
    const char* installed;
};

constexpr std::array<Substitution, 3> substitutions{{
    {"Times New Roman", "Liberation Serif"},
    {"MS Sans Serif", "Liberation Sans"},
    {"SkazkaForSerge", "TriodPostnaja"},
}};

bool isInstalled(const QString& face)
{
    // Qt's font database needs the application object, so the lookups here must run after it is
    // built.
    return QFontDatabase::hasFamily(face);
}

} // namespace

void installFontSubstitutions()
{
    for (const Substitution& s : substitutions) {
        const QString requested = QString::fromLatin1(s.requested);
        if (!isInstalled(requested))
            QFont::insertSubstitution(requested, QString::fromLatin1(s.installed));
    }
}

QString substituteFace(const QString& face)
{
    if (isInstalled(face))
        return face;
    for (const Substitution& s : substitutions) {
        if (face == QLatin1String(s.requested))
            return QString::fromLatin1(s.installed);
    }
    // A face neither installed nor in the table comes back unchanged.
    return face;
}

QFont makeFont(const QString& face, int pixelHeight, bool bold, bool underline)
{
    // The requested name is kept; Qt applies the registered substitutions when it resolves the
    // font.
    QFont font(face);
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    font.setUnderline(underline);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

QFont defaultFormFont()
{
    return makeFont(QStringLiteral("MS Sans Serif"), 11);
}

} // namespace tk
