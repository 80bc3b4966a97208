#include "app/VersionSection.h"

// The version information in the executable itself, where a reader of the file (readelf -p
// .tiveron_version) finds it. Nothing in the program reads it, so it is marked used and
// retained, and this file is one of the executable's own sources rather than part of a
// library the linker would leave out.
extern const std::array<char, version_section::size()> tiveronVersionSection;
[[gnu::used, gnu::retain, gnu::section(".tiveron_version")]] const std::array<char, version_section::size()>
    tiveronVersionSection = version_section::bytes();
