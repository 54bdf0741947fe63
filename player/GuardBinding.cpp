#include "player/GuardBinding.h"

#include "platform/guard/GuardLibrary.h"

namespace player {

GuardBinding::GuardBinding() : library_(std::make_unique<platform::GuardLibrary>()) {}

GuardBinding::~GuardBinding() = default;

bool GuardBinding::Hook() {
    return library_->Hook();
}

void GuardBinding::Unhook() {
    // Only a library that was bound has a hook to remove; loading it now just
    // to unload it again would gain nothing.
    if (library_->IsLoaded())
        library_->Unhook();
    library_->Release();
}

} // namespace player
