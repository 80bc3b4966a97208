// SPDX-License-Identifier: MIT
#include "app/VersionInfo.h"
#include "app/VersionSection.h"
#include "quiz/Title.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks the version strings twice: as the table versionStrings, in order and by value, and as the
// byte section built from the same entries. The second test cuts the bytes at their zeros and
// compares the pieces with a list made from the tables.
TEST(VersionInfo, StringTableInItsOrderWithExactValues)
{
    // A null value asks only that the entry is not empty.
    const std::pair<const char*, const char*> expected[] = {
        {"CompanyName", "ORVANTEL "},   {"FileDescription", "Тиверон"}, {"FileVersion", "1.0.0.0"},
        {"InternalName", ""},           {"LegalCopyright", nullptr},    {"LegalTrademarks", ""},
        {"OriginalFilename", ""},       {"ProductName", nullptr},       {"ProductVersion", "1.0.0.0"},
        {"Comments", "Иисус-Господь!"},
    };
    // Equal sizes first, since the loop indexes both tables.
    ASSERT_EQ(versionStrings.size(), std::size(expected));
    for (std::size_t i = 0; i < versionStrings.size(); ++i) {
        EXPECT_EQ(versionStrings[i].key, expected[i].first);
        if (expected[i].second)
            EXPECT_EQ(versionStrings[i].value, expected[i].second) << versionStrings[i].key;
        else
            EXPECT_FALSE(versionStrings[i].value.empty()) << versionStrings[i].key;
    }
    // Entry 1 is FileDescription, which has to match the program's title.
    EXPECT_EQ(std::string(versionStrings[1].value), Title.toStdString());
    EXPECT_STREQ(ProjectVersion, "1.0.0.0");
}

TEST(VersionInfo, SectionHoldsEveryKeyAndValueAsZeroEndedStrings)
{
    constexpr auto bytes = version_section::bytes();
    std::vector<std::string> fields;
    std::string field;
    for (const char c : bytes) {
        // A zero ends a field even when nothing was gathered, so an empty value such as
        // InternalName's still counts as a field.
        if (c == '\0') {
            fields.push_back(field);
            field.clear();
        } else {
            field += c;
        }
    }
    EXPECT_TRUE(field.empty()) << "the last string is not ended";
    std::vector<std::string> expected{"TIVERON-VERSION 1"};
    for (const auto& entry : versionFixedPart) {
        expected.emplace_back(entry.key);
        expected.emplace_back(entry.value);
    }
    for (const auto& entry : versionStrings) {
        expected.emplace_back(entry.key);
        expected.emplace_back(entry.value);
    }
    EXPECT_EQ(fields, expected);
}

} // namespace
