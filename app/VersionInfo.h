// SPDX-License-Identifier: MIT
#pragma once

#include "app/ProjectVersion.h"

#include <array>
#include <cstddef>
#include <string_view>

// The program's version information, as UTF-8 text: the fixed part (file and product
// version, flags, operating system, file type), the language and code page of the string
// table, and the string table in its fixed order. The executable carries all of it in its
// section ".tiveron_version" (see VersionSection.h).
struct VersionEntry
{
    std::string_view key;
    std::string_view value;
};

inline constexpr std::array<VersionEntry, 6> versionFixedPart{{
    {"FileVersion", ProjectVersion},
    {"ProductVersion", ProjectVersion},
    {"FileFlags", "0"},
    {"FileOS", "VOS__WINDOWS32"},
    {"FileType", "VFT_APP"},
    {"Translation", "0x0419 1251"}, // Russian, Windows-1251 where such a table is written out
}};

inline constexpr std::array<VersionEntry, 10> versionStrings{{
    {"CompanyName", "ORVANTEL "},
    {"FileDescription", "Тиверон"},
    {"FileVersion", ProjectVersion},
    {"InternalName", ""},
    {"LegalCopyright", "© 2026 ORVANTEL"},
    {"LegalTrademarks", ""},
    {"OriginalFilename", ""},
    {"ProductName", "Тиверон"},
    {"ProductVersion", ProjectVersion},
    {"Comments", "Иисус-Господь!"},
}};
