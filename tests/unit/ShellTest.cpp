// SPDX-License-Identifier: MIT
#include "toolkit/platform/Shell.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

// Tests tk::ShellExecuteA and the environment meant for the desktop's opener. The first test puts
// recordOpen in the opener's place, which notes the address in g_opened and answers with
// g_openerStarts, so nothing is really opened. The environment tests set this process's own
// variables, take the launch snapshot with tk::rememberLaunchEnvironment(), change the variables
// as a running program would, and check what tk::openerEnvironment() gives. Variables and snapshot
// belong to the whole process, so each of these tests cleans up both at its end.
std::vector<QString> g_opened;
// The answer recordOpen gives; false plays an opener that did not start, though the address is
// still noted.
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
        // The globals outlive a test, so each one starts from an empty list and a willing opener.
        g_opened.clear();
        g_openerStarts = true;
        tk::setOpenAddressFunction(recordOpen);
    }
    // Null takes the replacement away, so recordOpen is not left installed for later tests.
    void TearDown() override { tk::setOpenAddressFunction(nullptr); }
};

TEST_F(ShellExecute, OnlyTheOpenVerbOnAnAddressReachesTheOpener)
{
    // `starts` is what the opener answers, `opened` whether it may be asked at all, `startedOk`
    // what the result must tell. In the third row it is asked, answers false, and the call fails.
    // A null verb counts as "open", an empty one does not.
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
        // A std::string cannot be built from a null pointer, so null is spelled out for the
        // failure message.
        const std::string name = std::string(row.verb ? row.verb : "(null)") + " " + (row.file ? row.file : "(null)");
        g_opened.clear();
        g_openerStarts = row.starts;
        const int result = tk::ShellExecuteA(nullptr, row.verb, row.file, nullptr, nullptr, tk::SW_SHOW);
        EXPECT_EQ(result, row.startedOk ? tk::shellOpenerStarted : tk::shellNothingOpened) << name;
        // By the Windows convention a result above 32 means success, so the two named codes must
        // lie on either side of it.
        EXPECT_EQ(result > 32, row.startedOk) << name;
        // Asserted, because front() below needs an element.
        ASSERT_EQ(g_opened.size(), row.opened ? 1u : 0u) << name;
        if (row.opened) {
            EXPECT_EQ(g_opened.front(), QString::fromUtf8(row.file)) << name;
        }
    }
}

// The environment a program started with `environment` sees, by name, as bytes.
std::map<std::string, std::string> seenBy(const QProcessEnvironment& environment)
{
    QProcess process;
    process.setProgram(QStringLiteral("env"));
    // With -0 each entry ends in a zero byte, so a value holding a line break stays whole.
    process.setArguments({QStringLiteral("-0")});
    process.setProcessEnvironment(environment);
    process.start();
    EXPECT_TRUE(process.waitForFinished(10000));
    std::map<std::string, std::string> seen;
    for (const QByteArray& entry : process.readAllStandardOutput().split('\0')) {
        const qsizetype equals = entry.indexOf('=');
        // The piece after the last zero byte is empty and has no equals sign, so indexOf gives -1
        // and it is skipped.
        if (equals > 0)
            seen.emplace(entry.left(equals).toStdString(), entry.mid(equals + 1).toStdString());
    }
    return seen;
}

// No value removes the variable, which is not the same as setting it to an empty string; the
// tables below have rows for both.
void setVariable(const std::string& name, const std::optional<std::string>& value)
{
    if (value)
        ::setenv(name.c_str(), value->c_str(), 1);
    else
        ::unsetenv(name.c_str());
}

// The opener gets the environment as the program was started, whatever the program changed in
// its own since, less the start-up notification ids of its own launch.
TEST(OpenerEnvironment, IsTheLaunchEnvironmentAsItCame)
{
    // `atLaunch` is in force when the snapshot is taken and `changedTo` afterwards. The CHANGED
    // row goes from "the user's" to "the program's", and the opener must still see "the user's".
    const struct
    {
        const char* name;
        std::optional<std::string> atLaunch;
        std::optional<std::string> changedTo;
        std::optional<std::string> opener;
    } rows[] = {
        {"TIVERON_TEST_KEPT", "as given", "as given", "as given"},
        {"TIVERON_TEST_EMPTY", "", "", ""},
        {"TIVERON_TEST_CHANGED", "the user's", "the program's", "the user's"},
        {"TIVERON_TEST_REMOVED", "the user's", std::nullopt, "the user's"},
        {"TIVERON_TEST_ADDED", std::nullopt, "the program's", std::nullopt},
        // Not UTF-8: the bytes reach the opener as they came.
        {"TIVERON_TEST_LATIN1", "\xe9t\xe9 \xff", "\xe9t\xe9 \xff", "\xe9t\xe9 \xff"},
        {"DESKTOP_STARTUP_ID", "tiveron-test_TIME1", "tiveron-test_TIME1", std::nullopt},
        {"XDG_ACTIVATION_TOKEN", "tiveron-test-token", "tiveron-test-token", std::nullopt},
    };
    for (const auto& row : rows)
        setVariable(row.name, row.atLaunch);
    // Has to stand between the two loops: it fixes the first set of values before the second
    // replaces them.
    tk::rememberLaunchEnvironment();
    for (const auto& row : rows)
        setVariable(row.name, row.changedTo);
    const std::map<std::string, std::string> seen = seenBy(tk::openerEnvironment());
    for (const auto& row : rows) {
        // A variable that is not there becomes nullopt, so it cannot pass for an empty one.
        const auto found = seen.find(row.name);
        EXPECT_EQ(found == seen.end() ? std::nullopt : std::optional<std::string>(found->second), row.opener)
            << row.name;
        setVariable(row.name, std::nullopt);
    }
    // Variables the table does not name come through as well.
    EXPECT_EQ(seen.count("PATH"), 1u);
    // Taken again now that the test's variables are gone, so they do not linger in the snapshot.
    tk::rememberLaunchEnvironment();
}

// The one variable added to the opener's environment: the address that names no bus, where the
// program found none and the launch environment gave none. The program's own address (the
// display's bus it joined, or its own "disabled:") never reaches the opener.
TEST(OpenerEnvironment, HasNoBusAddedOnlyWhereNoneWasFoundOrGiven)
{
    const std::string name = "DBUS_SESSION_BUS_ADDRESS";
    // Copied into a string at once, since later changes to the environment may invalidate the
    // pointer from getenv.
    const std::optional<std::string> saved =
        std::getenv(name.c_str()) ? std::optional<std::string>(std::getenv(name.c_str())) : std::nullopt;
    // `programs` is the address the program itself ends up with and `missing` what it reports. In
    // the last row an address was given at launch, so it wins even though the bus is reported
    // missing.
    const struct
    {
        const char* what;
        std::optional<std::string> atLaunch;
        std::optional<std::string> programs;
        bool missing;
        std::optional<std::string> opener;
    } rows[] = {
        {"no bus anywhere", std::nullopt, "disabled:", true, "disabled:"},
        {"an empty address and no bus", "", "disabled:", true, "disabled:"},
        {"the display's bus, joined", std::nullopt, "unix:abstract=/tmp/dbus-display", false, std::nullopt},
        {"the user's bus in the runtime folder", std::nullopt, std::nullopt, false, std::nullopt},
        {"the session's bus", "unix:path=/tmp/session-bus", "unix:path=/tmp/session-bus", false,
         "unix:path=/tmp/session-bus"},
        {"an address given, told missing", "unix:path=/tmp/session-bus", "unix:path=/tmp/session-bus", true,
         "unix:path=/tmp/session-bus"},
    };
    for (const auto& row : rows) {
        setVariable(name, row.atLaunch);
        tk::rememberLaunchEnvironment();
        setVariable(name, row.programs);
        tk::setSessionBusMissing(row.missing);
        const QProcessEnvironment environment = tk::openerEnvironment();
        const QString key = QString::fromStdString(name);
        EXPECT_EQ(environment.contains(key) ? std::optional<std::string>(environment.value(key).toStdString())
                                            : std::nullopt,
                  row.opener)
            << row.what;
    }
    tk::setSessionBusMissing(false);
    // The variable goes back before the snapshot is renewed, so both hold the real address again.
    setVariable(name, saved);
    tk::rememberLaunchEnvironment();
}

} // namespace
