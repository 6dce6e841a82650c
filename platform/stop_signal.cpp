#include "platform/stop_signal.h"

#include <csignal>
#include <initializer_list>

namespace korvel {

namespace {

// The one process-wide flag: a signal handler can set nothing else.
volatile std::sig_atomic_t pendingSignal = 0;

extern "C" void OnStopSignal(int signal) {
  if (pendingSignal != 0) {
    std::signal(signal, SIG_DFL);
    std::raise(signal);
    return;
  }
  pendingSignal = signal;
}

}  // namespace

void InstallStopSignalHandlers() {
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal, OnStopSignal);
}

int PendingStopSignal() { return pendingSignal; }

}  // namespace korvel
