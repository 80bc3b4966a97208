// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>

#include <string>

class QMessageLogContext;
class QString;

namespace tk {

// The process as Qt's application object needs it, made before that object is built (the
// toolkit's application derives from this class first), and what start-up must know while
// the object opens the display.
//
// A program that cannot run says why in one line on stderr, beginning with the program's
// name, and exits with status 1: no display, a display that refuses the connection, a
// connection lost while running, a screen it cannot paint on. Every other message of Qt is
// dropped in a release build, as the program reports no failures; a debug build writes
// them to stderr as Qt formats them, for the developer (the failure line stays the only
// line of a program that cannot run).
class ProcessSetup
{
public:
    ProcessSetup(const ProcessSetup&) = delete;
    ProcessSetup& operator=(const ProcessSetup&) = delete;

protected:
    // Records the environment the program was started with, for the programs the desktop
    // starts on its behalf; then one scaling (ours, not Qt's high-DPI scaling), none of the
    // variables that change the look, load code from elsewhere or make warnings fatal, and
    // the given platform whatever QT_QPA_PLATFORM says: "xcb" for the program, which places
    // its own windows on the X display; "offscreen" for the tests. Settles the session bus
    // before Qt can connect to it: the one the program was given, the user's, the one kept
    // for the display, or none, and then none is started. Installs the message handler, and
    // holds back what the X libraries write to stderr while the display is opened (a
    // refusing server's reason), so that only the program's own line gets through.
    ProcessSetup(const char* programName, const char* platform);
    ~ProcessSetup();

    // What Qt's application object is given: the program's name and nothing else, so no
    // option of the command line changes how it looks or where it goes.
    int& qtArgc() { return m_argc; }
    char** qtArgv() { return m_argv; }

    // Once the application object exists: stderr is the program's own again. On a screen
    // whose default visual Qt cannot paint on, the windows go through a deeper TrueColor
    // visual where there is one; where there is none the program ends with its line.
    void displayOpened();

private:
    static void handleMessage(QtMsgType type, const QMessageLogContext& context, const QString& message);
    [[noreturn]] void fail(const std::string& line) const;
    void writeLine(const std::string& line) const;
    void writeText(const std::string& text) const;
    void holdBackDisplayMessages();
    void releaseDisplayMessages();
    std::string heldBackReason() const;
    std::string cannotStart() const;
    static std::string printableDisplayName();

    std::string m_programName;
    int m_argc = 1;
    char* m_argv[2] = {nullptr, nullptr};
    // While the display is being opened: the program's own stderr, and the pipe that takes
    // what the X libraries write to it instead.
    int m_realStderr = -1;
    int m_heldMessages = -1;
    bool m_openingDisplay = false;
    // Qt said it could not connect to the display while the application object was built.
    bool m_noConnection = false;
};

} // namespace tk
