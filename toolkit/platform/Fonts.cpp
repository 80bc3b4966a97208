// SPDX-License-Identifier: MIT
#include "toolkit/platform/Fonts.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QStringList>

#include <array>
#include <vector>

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

// Looks the face up among the installed families only: hasFamily would also run the
// desktop's alias rules for every name, which costs far more than the whole lookup.
bool isInstalled(const QString& face)
{
    static const QStringList installed = QFontDatabase::families();
    return installed.contains(face, Qt::CaseInsensitive);
}

struct MadeFont
{
    QString face;
    int pixelHeight;
    bool bold;
    bool underline;
    QFont font;
};

// The fonts made so far. The windows ask for a handful of fonts over and over, one for each
// control; each is made once, and the controls share it.
std::vector<MadeFont> madeFonts;

// The fonts hold on to the font engines they were drawn with, so they go before the
// application takes the engines away.
void forgetFonts()
{
    madeFonts.clear();
}

} // namespace

QString substituteFace(const QString& face)
{
    if (isInstalled(face))
        return face;
    for (const Substitution& s : substitutions) {
        if (face == QLatin1String(s.requested))
            return QString::fromLatin1(s.installed);
    }
    return face;
}

QFont makeFont(const QString& face, int pixelHeight, bool bold, bool underline)
{
    for (const MadeFont& m : madeFonts) {
        if (m.pixelHeight == pixelHeight && m.bold == bold && m.underline == underline && m.face == face)
            return m.font;
    }
    // The face that draws the text is named directly: a missing face would first send Qt
    // through the desktop's whole list of fallbacks before it reached the table's face.
    QFont font(substituteFace(face));
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    font.setUnderline(underline);
    font.setStyleStrategy(QFont::PreferAntialias);
    if (madeFonts.empty())
        qAddPostRoutine(forgetFonts);
    madeFonts.push_back({face, pixelHeight, bold, underline, font});
    return font;
}

QFont defaultFormFont()
{
    return makeFont(QStringLiteral("MS Sans Serif"), 11);
}

} // namespace tk
