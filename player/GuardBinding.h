#pragma once
// The print-screen guard as the engine uses it, on the library binding.

#include "player/core/EngineServices.h"

#include <memory>

namespace platform {
class GuardLibrary;
}

namespace player {

class GuardBinding final : public PrintGuard {
public:
    GuardBinding();
    ~GuardBinding() override;
    bool Hook() override;
    /// Binds (loading the library if needed), removes the hook and frees the library.
    void Unhook() override;

private:
    std::unique_ptr<platform::GuardLibrary> library_;
};

} // namespace player
