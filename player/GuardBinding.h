#pragma once
// The print-screen guard as the engine uses it, on the library binding. It
// answers Hooked only when the grab can see the Print key of the desktop the
// show is on: in a Wayland session the compositor takes Print before any X
// client, so the library is not even asked there.

#include "kit/core/DisplaySession.h"
#include "player/core/EngineServices.h"

#include <memory>

namespace platform {
class GuardLibrary;
}

namespace player {

class GuardBinding final : public PrintGuard {
public:
    /// The library beside the program, in the session of this process.
    GuardBinding();
    GuardBinding(std::unique_ptr<platform::GuardLibrary> library, kit::DisplayEnvironment session);
    ~GuardBinding() override;
    GuardStatus Hook() override;
    /// Binds (loading the library if needed), removes the hook and frees the library.
    void Unhook() override;

private:
    std::unique_ptr<platform::GuardLibrary> library_;
    kit::DisplayEnvironment session_;
};

} // namespace player
