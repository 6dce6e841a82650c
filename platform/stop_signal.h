#pragma once
// SIGINT, SIGTERM and SIGHUP end a session at its next poll rather than
// killing it outright, so dumps are written and the terminal is restored.
// A second signal before that poll kills the process as usual.
namespace korvel {

void InstallStopSignalHandlers();
// The signal received, or 0.
int PendingStopSignal();

}  // namespace korvel
