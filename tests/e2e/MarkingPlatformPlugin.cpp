// SPDX-License-Identifier: MIT
// A plug-in that says it is the xcb platform (and one named "marking") and, when loaded, creates the file that
// TIVERON_TEST_PLUGIN_MARK names. It is no platform at all: a program that loads it falls
// back to the real one, and only the mark shows that code was loaded from a path the
// environment named.
#include <QObject>

#include <cstdio>
#include <cstdlib>

class MarkingPlatformPlugin : public QObject
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QPA.QPlatformIntegrationFactoryInterface.5.3" FILE
                          "MarkingPlatformPlugin.json")
};

namespace {

const bool g_marked = [] {
    if (const char* path = std::getenv("TIVERON_TEST_PLUGIN_MARK"))
        if (std::FILE* file = std::fopen(path, "w"))
            std::fclose(file);
    return true;
}();

} // namespace

#include "MarkingPlatformPlugin.moc"
