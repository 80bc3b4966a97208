// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/windows/Application.h"

#include <QTest>

// The main of a window test: the application set up as the program sets it up, on the
// given platform (offscreen, or xcb for the tests on a real X server), then the Qt Test
// class run in it. Each test case builds the program's windows afresh in that one
// application (see ProgramFixture).
template <class TestClass> int runWidgetTest(int argc, char** argv, const char* platform = "offscreen")
{
    tk::Application application("tiveron", platform);
    TestClass test;
    return QTest::qExec(&test, argc, argv);
}
