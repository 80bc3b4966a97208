#pragma once

#include "toolkit/Startup.h"

#include <QApplication>
#include <QTest>

// The main of a window test: the Qt application set up as the program sets it up, then
// the Qt Test class run in it.
template <class TestClass> int runWidgetTest(int argc, char** argv)
{
    tk::prepareProcessEnvironment("offscreen");
    QApplication qt(argc, argv);
    tk::configureApplication();
    TestClass test;
    return QTest::qExec(&test, argc, argv);
}
