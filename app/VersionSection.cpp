// SPDX-License-Identifier: MIT
#include "app/VersionSection.h"

// The version information in the executable itself, where a reader of the file (readelf -p
// .tiveron_version) finds it. Nothing in the program reads it, so it is marked used and
// retained, and this file is one of the executable's own sources rather than part of a
// library the linker would leave out.
using VersionBytes = std::array<char, version_section::size()>;
extern const VersionBytes tiveronVersionSection;
[[gnu::used, gnu::retain, gnu::section(".tiveron_version")]] const VersionBytes tiveronVersionSection =
    version_section::bytes();
