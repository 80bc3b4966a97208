/*
 * Prepares the environment before QApplication is built, runs Form1Test, and turns any failure
 * into exit code 1.
 */
#include "Form1Test.h"
#include "toolkit/Startup.h"

#include <QApplication>
#include <QTest>

int main(int argc, char** argv)
{
    tk::prepareProcessEnvironment();
    QApplication qt(argc, argv);
    tk::configureApplication();

    int failures = 0;
    {
        Form1Test test;
        failures += QTest::qExec(&test, argc, argv);
    }
    return failures == 0 ? 0 : 1;
}
