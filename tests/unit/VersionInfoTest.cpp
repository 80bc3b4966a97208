#include "app/VersionInfo.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(VersionInfo, StringTableInItsOrderWithExactValues)
{
    const std::pair<const char*, const char*> expected[] = {
        {"CompanyName", "ORVANTEL "},   {"FileDescription", "Тиверон"}, {"FileVersion", "1.0.0.0"},
        {"InternalName", ""},           {"LegalCopyright", nullptr},    {"LegalTrademarks", ""},
        {"OriginalFilename", ""},       {"ProductName", nullptr},       {"ProductVersion", "1.0.0.0"},
        {"Comments", "Иисус-Господь!"},
    };
    const auto& table = versionStrings();
    ASSERT_EQ(table.size(), std::size(expected));
    for (std::size_t i = 0; i < table.size(); ++i) {
        EXPECT_STREQ(table[i].key, expected[i].first);
        if (expected[i].second)
            EXPECT_EQ(table[i].value.toStdString(), expected[i].second) << table[i].key;
        else
            EXPECT_FALSE(table[i].value.isEmpty()) << table[i].key;
    }
    EXPECT_STREQ(FileVersion, "1.0.0.0");
    EXPECT_STREQ(ProductVersion, "1.0.0.0");
}

} // namespace
