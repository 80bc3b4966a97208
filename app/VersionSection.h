// SPDX-License-Identifier: MIT
#pragma once

#include "app/VersionInfo.h"

#include <array>
#include <cstddef>

// The version information laid out for the executable's section ".tiveron_version": the
// line "TIVERON-VERSION 1", then every key of the fixed part and of the string table, in
// order, each followed by its value, every one of them a UTF-8 string ending in a zero byte
// (an empty value is a lone zero byte).
namespace version_section {

inline constexpr std::string_view header = "TIVERON-VERSION 1";

constexpr std::size_t size()
{
    std::size_t bytes = header.size() + 1;
    for (const VersionEntry& entry : versionFixedPart)
        bytes += entry.key.size() + 1 + entry.value.size() + 1;
    for (const VersionEntry& entry : versionStrings)
        bytes += entry.key.size() + 1 + entry.value.size() + 1;
    return bytes;
}

constexpr std::array<char, size()> bytes()
{
    std::array<char, size()> out{};
    std::size_t at = 0;
    const auto put = [&](std::string_view text) {
        for (const char c : text)
            out[at++] = c;
        out[at++] = '\0';
    };
    put(header);
    for (const VersionEntry& entry : versionFixedPart) {
        put(entry.key);
        put(entry.value);
    }
    for (const VersionEntry& entry : versionStrings) {
        put(entry.key);
        put(entry.value);
    }
    return out;
}

} // namespace version_section
