#include "player/GuardBinding.h"

#include "platform/guard/GuardLibrary.h"

namespace player {

GuardBinding::GuardBinding()
    : GuardBinding(std::make_unique<platform::GuardLibrary>(),
                   kit::DisplayEnvironment::FromProcess()) {}

GuardBinding::GuardBinding(std::unique_ptr<platform::GuardLibrary> library,
                           kit::DisplayEnvironment session)
    : library_(std::move(library)), session_(std::move(session)) {}

GuardBinding::~GuardBinding() = default;

GuardStatus GuardBinding::Hook() {
    // A missing library is named as such wherever the show runs.
    if (!library_->Bind())
        return GuardStatus::LibraryMissing;
    if (kit::IsWaylandSession(session_))
        return GuardStatus::WaylandSession;
    return library_->Hook() ? GuardStatus::Hooked : GuardStatus::HookFailed;
}

void GuardBinding::Unhook() {
    // Only a library that was bound has a hook to remove; loading it now just
    // to unload it again would gain nothing.
    if (library_->IsLoaded())
        library_->Unhook();
    library_->Release();
}

} // namespace player
