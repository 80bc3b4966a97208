// SPDX-License-Identifier: MIT
#include "toolkit/platform/Display.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QList>

#include <optional>

namespace {

// Builds settings data byte by byte, in either byte order, and checks what tk::xsettingsInteger
// finds for "Xft/DPI" in it. card writes the numbers, integer, string and colour make single
// entries, and settings puts a header before them. The functions named in the table return whole
// or damaged data, and the parser must give the value or tell that there is none.
QByteArray card(quint32 value, int bytes, bool bigEndian)
{
    QByteArray out;
    for (int i = 0; i < bytes; ++i) {
        // For the value 7 in four bytes, big-endian gives 00 00 00 07 and little-endian 07 00 00
        // 00.
        const int shift = 8 * (bigEndian ? bytes - 1 - i : i);
        out += char((value >> shift) & 0xff);
    }
    return out;
}

// Fills up to a multiple of four: the 7 bytes of "Xft/DPI" get one zero. The length fields keep
// the size without the filling.
QByteArray padded(QByteArray bytes)
{
    while (bytes.size() % 4)
        bytes += '\0';
    return bytes;
}

// One setting as a settings manager writes it: type, name, serial, then its value.
QByteArray integer(const QByteArray& name, qint32 value, bool bigEndian)
{
    return card(0, 1, bigEndian) + '\0' + card(quint32(name.size()), 2, bigEndian) + padded(name) +
           card(0, 4, bigEndian) + card(quint32(value), 4, bigEndian);
}

QByteArray string(const QByteArray& name, const QByteArray& value, bool bigEndian)
{
    return card(1, 1, bigEndian) + '\0' + card(quint32(name.size()), 2, bigEndian) + padded(name) +
           card(0, 4, bigEndian) + card(quint32(value.size()), 4, bigEndian) + padded(value);
}

QByteArray colour(const QByteArray& name, bool bigEndian)
{
    return card(2, 1, bigEndian) + '\0' + card(quint32(name.size()), 2, bigEndian) + padded(name) +
           card(0, 4, bigEndian) + QByteArray(8, '\x7f');
}

QByteArray settings(const QList<QByteArray>& entries, bool bigEndian)
{
    // Twelve bytes of header, with the number of entries at offset 8; countTooLarge counts on
    // both.
    QByteArray out = QByteArray(bigEndian ? "B" : "l") + QByteArray(3, '\0') + card(7, 4, bigEndian) +
                     card(quint32(entries.size()), 4, bigEndian);
    for (const QByteArray& entry : entries)
        out += entry;
    return out;
}

struct Case
{
    const char* what;
    bool bigEndian;
    // A function and not ready data, so that one builder serves both byte orders.
    QByteArray (*data)(bool bigEndian);
    std::optional<int> expected;
};

class XSettingsTest : public ::testing::TestWithParam<Case>
{
};

TEST_P(XSettingsTest, FindsTheIntegerOrTellsNone)
{
    const Case& c = GetParam();
    int value = 0;
    const bool found = tk::xsettingsInteger(c.data(c.bigEndian), "Xft/DPI", &value);
    EXPECT_EQ(found, c.expected.has_value()) << c.what;
    if (found && c.expected) {
        EXPECT_EQ(value, *c.expected) << c.what;
    }
}

QByteArray alone(bool b)
{
    // 196608 is 0x00030000; read in the wrong byte order it would be 768, so a mix-up shows.
    return settings({integer("Xft/DPI", 196608, b)}, b);
}
QByteArray afterOthers(bool b)
{
    // One entry of each type comes first, so the parser has to step over each by its right size.
    return settings({string("Net/ThemeName", "Adwaita", b), colour("Gtk/Colour", b),
                     integer("Gdk/WindowScalingFactor", 2, b), integer("Xft/DPI", 196608, b)},
                    b);
}
QByteArray absent(bool b)
{
    return settings({integer("Gdk/WindowScalingFactor", 2, b), string("Xft/RGBA", "rgb", b)}, b);
}
QByteArray truncated(bool b)
{
    // Takes away half of the four-byte value; everything before it is intact.
    return alone(b).chopped(2);
}
QByteArray countTooLarge(bool b)
{
    QByteArray data = alone(b);
    data.replace(8, 4, card(5, 4, b));
    // Only the header is kept, now counting five entries, and one unrelated entry follows. The
    // search has to run past it and meet the end of the data.
    return data.left(12) + integer("Gdk/WindowScalingFactor", 2, b);
}
QByteArray stringTooLong(bool b)
{
    QByteArray entry = string("Net/ThemeName", "Adwaita", b);
    // The value's length is at offset 24: 4 bytes of type and name length, 13 of name padded to
    // 16, 4 of serial. Adding to a number this large can overflow 32 bits.
    entry.replace(24, 4, card(0x7fffffff, 4, b));
    return settings({entry, integer("Xft/DPI", 196608, b)}, b);
}
QByteArray unknownType(bool b)
{
    QByteArray entry = integer("Other", 1, b);
    // The size of an unknown type's value cannot be known, so the good entry after it must not be
    // found either.
    entry[0] = 9;
    return settings({entry, integer("Xft/DPI", 196608, b)}, b);
}
QByteArray empty(bool)
{
    return {};
}

INSTANTIATE_TEST_SUITE_P(
    Table, XSettingsTest,
    ::testing::Values(Case{"alone, little-endian", false, alone, 196608},
                      Case{"alone, big-endian", true, alone, 196608},
                      Case{"after a string, a colour and an integer", false, afterOthers, 196608},
                      Case{"after others, big-endian", true, afterOthers, 196608},
                      Case{"not there", false, absent, std::nullopt}, Case{"cut short", false, truncated, std::nullopt},
                      Case{"more settings counted than there are", true, countTooLarge, std::nullopt},
                      Case{"a string longer than the data", false, stringTooLong, std::nullopt},
                      Case{"a type no manager writes", false, unknownType, std::nullopt},
                      Case{"no data", false, empty, std::nullopt}));

} // namespace
