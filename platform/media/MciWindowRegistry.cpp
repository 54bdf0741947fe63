/*
 * Keeps one process-wide table of numbered widgets, whose QPointer entries turn null when a widget
 * dies, so a stale number finds nothing even before its entry is swept out.
 */
#include "platform/media/MciWindowRegistry.h"

#include <map>

namespace platform {
namespace {

struct Table {
    std::map<unsigned, QPointer<QWidget>> byHandle;
    unsigned next = 0x1000;
};

Table& TheTable() {
    static Table table;
    return table;
}

} // namespace

unsigned MciWindowRegistry::HandleOf(QWidget* widget) {
    if (!widget)
        return 0;
    Table& table = TheTable();
    // Dead entries met during the search are erased; their numbers are not handed out again, as
    // the counter only rises.
    for (auto it = table.byHandle.begin(); it != table.byHandle.end();) {
        if (it->second.isNull()) {
            it = table.byHandle.erase(it);
            continue;
        }
        if (it->second == widget)
            return it->first;
        ++it;
    }
    const unsigned handle = table.next++;
    table.byHandle[handle] = widget;
    return handle;
}

QWidget* MciWindowRegistry::Find(unsigned long long handle) {
    Table& table = TheTable();
    auto it = table.byHandle.find(static_cast<unsigned>(handle));
    // The cast keeps the low 32 bits, so 0x100001000 would match entry 0x1000; the range test
    // rejects it.
    if (it == table.byHandle.end() || handle > 0xFFFFFFFFull)
        return nullptr;
    return it->second.data();
}

void MciWindowRegistry::Forget(QWidget* widget) {
    Table& table = TheTable();
    for (auto it = table.byHandle.begin(); it != table.byHandle.end();) {
        if (it->second.isNull() || it->second == widget)
            it = table.byHandle.erase(it);
        else
            ++it;
    }
}

} // namespace platform
