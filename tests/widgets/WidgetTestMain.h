#pragma once

#include "toolkit/Startup.h"

#include <QApplication>
#include <QTest>

// The main of a window test: the Qt application set up as the program sets it up, on the
// given platform (offscreen, or xcb for the tests on a real X server), then the Qt Test class
// run in it.
template <class TestClass> int runWidgetTest(int argc, char** argv, const char* platform = "offscreen")
{
    tk::prepareProcessEnvironment(platform);
    QApplication qt(argc, argv);
    tk::configureApplication();
    TestClass test;
    return QTest::qExec(&test, argc, argv);
}
