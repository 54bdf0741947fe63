/*
 * Turns SIGINT and SIGTERM into a flag that long work polls; the handler only sets that flag, as
 * little else is allowed in a signal handler.
 */
#include "CliInterrupt.h"

namespace cli {
namespace {

volatile std::sig_atomic_t gInterrupted = 0;

void OnInterrupt(int) {
    gInterrupted = 1;
}

} // namespace

InterruptCatch::InterruptCatch() {
    // Forgets a signal caught by an earlier InterruptCatch.
    gInterrupted = 0;
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &oldInt_);
    sigaction(SIGTERM, &action, &oldTerm_);
}

InterruptCatch::~InterruptCatch() {
    sigaction(SIGINT, &oldInt_, nullptr);
    sigaction(SIGTERM, &oldTerm_, nullptr);
}

bool InterruptCatch::Interrupted() {
    return gInterrupted != 0;
}

} // namespace cli
