#pragma once
// Window handles as numbers, for command strings that name windows
// ("parent %d", "status ... window handle"). A number is only ever turned back
// into a widget through this table, and a destroyed widget is never found.

#include <QPointer>
#include <QWidget>

namespace platform {

class MciWindowRegistry {
public:
    /// The widget's number, registering it on first use. Never 0.
    static unsigned HandleOf(QWidget* widget);
    /// The widget with this number, or nullptr (unknown or destroyed).
    static QWidget* Find(unsigned long long handle);
    static void Forget(QWidget* widget);
};

} // namespace platform
