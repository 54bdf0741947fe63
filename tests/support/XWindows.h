#pragma once
// Small helpers for end-to-end tests that look at other programs' windows on
// the X server through the command-line tools.

#include <QProcess>
#include <QString>
#include <QStringList>

namespace testing_support {

/// Runs a tool and waits up to 15 s; its exit code, -1 when it did not end.
inline int RunTool(const QString& program, const QStringList& arguments,
                   QString* output = nullptr) {
    QProcess tool;
    tool.start(program, arguments);
    if (!tool.waitForFinished(15000)) {
        tool.kill();
        return -1;
    }
    if (output)
        *output = QString::fromLocal8Bit(tool.readAllStandardOutput()).trimmed();
    return tool.exitCode();
}

/// The largest visible window of process `pid` taller than 200 pixels (a show
/// window rather than a toolbar), or empty.
inline QString LargestWindowOf(qint64 pid) {
    QString windows;
    RunTool("xdotool", {"search", "--onlyvisible", "--pid", QString::number(pid)}, &windows);
    QString largestId;
    int largest = 0;
    for (const QString& id : windows.split('\n', Qt::SkipEmptyParts)) {
        QString geometry;
        RunTool("xdotool", {"getwindowgeometry", "--shell", id}, &geometry);
        int width = 0, height = 0;
        for (const QString& line : geometry.split('\n')) {
            if (line.startsWith("WIDTH="))
                width = line.mid(6).toInt();
            if (line.startsWith("HEIGHT="))
                height = line.mid(7).toInt();
        }
        if (height > 200 && width * height > largest) {
            largest = width * height;
            largestId = id;
        }
    }
    return largestId;
}

} // namespace testing_support
