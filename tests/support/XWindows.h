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

/// Where a window lies on the screen and its size.
struct WindowBox {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

inline WindowBox GeometryOf(const QString& window) {
    QString text;
    RunTool("xdotool", {"getwindowgeometry", "--shell", window}, &text);
    WindowBox box;
    for (const QString& line : text.split('\n')) {
        const int value = line.section('=', 1).toInt();
        if (line.startsWith("X="))
            box.x = value;
        else if (line.startsWith("Y="))
            box.y = value;
        else if (line.startsWith("WIDTH="))
            box.width = value;
        else if (line.startsWith("HEIGHT="))
            box.height = value;
    }
    return box;
}

/// The largest visible window of process `pid` taller than 200 pixels (a show
/// window rather than a toolbar), or empty.
inline QString LargestWindowOf(qint64 pid) {
    QString windows;
    RunTool("xdotool", {"search", "--onlyvisible", "--pid", QString::number(pid)}, &windows);
    QString largestId;
    int largest = 0;
    for (const QString& id : windows.split('\n', Qt::SkipEmptyParts)) {
        const WindowBox box = GeometryOf(id);
        if (box.height > 200 && box.width * box.height > largest) {
            largest = box.width * box.height;
            largestId = id;
        }
    }
    return largestId;
}

} // namespace testing_support
