#pragma once
// Ctrl+C and SIGTERM as a cancel: a command that writes something that takes
// long holds an InterruptCatch while it works and polls Interrupted() in its
// progress callback, so its own cancel path removes what it had written.

#include <csignal>

namespace cli {

class InterruptCatch {
public:
    /// Catches SIGINT and SIGTERM until destroyed; the old handlers come back then.
    InterruptCatch();
    ~InterruptCatch();
    InterruptCatch(const InterruptCatch&) = delete;
    InterruptCatch& operator=(const InterruptCatch&) = delete;

    /// A signal came since the catch began.
    static bool Interrupted();

private:
    struct sigaction oldInt_ {};
    struct sigaction oldTerm_ {};
};

} // namespace cli
