#pragma once

#include <QString>

#include <array>

// The program's version information: file and product version, and the string table in
// its fixed order (Russian, code page 1251 where such a table is written out).
struct VersionString
{
    const char* key;
    QString value;
};

inline constexpr char FileVersion[] = "1.0.0.0";
inline constexpr char ProductVersion[] = "1.0.0.0";

const std::array<VersionString, 10>& versionStrings();
