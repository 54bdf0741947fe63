#include "authoring/app/MontarraWindows.h"

namespace authoring {

void WireWindows(AuthoringServices& services) {
    (void)services;
}

AuthoringWindows MakeWindows(AuthoringServices& services) {
    (void)services;
    return {};
}

} // namespace authoring
