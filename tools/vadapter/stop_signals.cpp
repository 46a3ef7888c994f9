/*
 * Blocks the three stop signals, then opens a signalfd for the same set; without the block they
 * would still take their default action and end the process.
 */
#include "stop_signals.h"

#include <csignal>

#include <sys/signalfd.h>

namespace vadapter {
namespace {

sigset_t stopSet() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGHUP);
    return set;
}

}  // namespace

StopSignals::StopSignals() {
    const sigset_t set = stopSet();
    if (::sigprocmask(SIG_BLOCK, &set, nullptr) != 0) throwLastError("sigprocmask");
    signals_ = FileDescriptor(::signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC));
    if (!signals_.valid()) throwLastError("signalfd");
}

}  // namespace vadapter
