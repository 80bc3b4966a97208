// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdio>
#include <functional>
#include <string>
#include <unistd.h>

// The program's five JPEG pictures, as committed.
inline const char* const pictures[] = {"banner.jpg", "clergyman.jpg", "graduate.jpg", "schoolgirl.jpg", "logo.jpg"};

// A file that cannot be opened gives empty data, the same as an empty file. ASSETS_DIR has to be a
// string literal, as it is joined to the slash at compile time.
inline QByteArray readAsset(const char* name)
{
    QFile file(QStringLiteral(ASSETS_DIR "/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Everything written to stdout or stderr, at the file-descriptor level, while `action` runs.
inline std::string printedDuring(const std::function<void()>& action)
{
    // Text buffered earlier goes out to the real streams first, or it would count as printed by
    // the action.
    std::fflush(stdout);
    std::fflush(stderr);
    FILE* capture = std::tmpfile();
    if (!capture)
        return "(no temporary file for the capture)";
    const int savedOut = dup(STDOUT_FILENO);
    const int savedErr = dup(STDERR_FILENO);
    dup2(fileno(capture), STDOUT_FILENO);
    dup2(fileno(capture), STDERR_FILENO);
    action();
    // Flushed while the descriptors still point at the capture, or buffered text would escape it.
    std::fflush(stdout);
    std::fflush(stderr);
    dup2(savedOut, STDOUT_FILENO);
    dup2(savedErr, STDERR_FILENO);
    close(savedOut);
    close(savedErr);
    std::string text;
    std::rewind(capture);
    for (int c; (c = std::fgetc(capture)) != EOF;)
        text += char(c);
    std::fclose(capture);
    return text;
}
