#include "toolkit/platform/Shell.h"

#include <QString>

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<QString> g_opened;
bool g_openerStarts = true;

bool recordOpen(QWidget*, const QString& address)
{
    g_opened.push_back(address);
    return g_openerStarts;
}

class ShellExecute : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_opened.clear();
        g_openerStarts = true;
        tk::setOpenAddressFunction(recordOpen);
    }
    void TearDown() override { tk::setOpenAddressFunction(nullptr); }
};

TEST_F(ShellExecute, OnlyTheOpenVerbOnAnAddressReachesTheOpener)
{
    const struct
    {
        const char* verb;
        const char* file;
        bool starts;
        bool opened;
        bool startedOk;
    } rows[] = {
        {nullptr, "http://orvantel.example/", true, true, true},
        {"open", "http://example.org/quiz/", true, true, true},
        {nullptr, "http://orvantel.example/", false, true, false},
        {"print", "http://orvantel.example/", true, false, false},
        {"", "http://orvantel.example/", true, false, false},
        {nullptr, "", true, false, false},
        {nullptr, nullptr, true, false, false},
    };
    for (const auto& row : rows) {
        const std::string name = std::string(row.verb ? row.verb : "(null)") + " " + (row.file ? row.file : "(null)");
        g_opened.clear();
        g_openerStarts = row.starts;
        const int result = tk::ShellExecuteA(nullptr, row.verb, row.file, nullptr, nullptr, tk::SW_SHOW);
        EXPECT_EQ(result > 32, row.startedOk) << name;
        ASSERT_EQ(g_opened.size(), row.opened ? 1u : 0u) << name;
        if (row.opened) {
            EXPECT_EQ(g_opened.front(), QString::fromUtf8(row.file)) << name;
        }
    }
}

} // namespace
