#pragma once
// The one binary of the suite: it runs the program its name says and then,
// in the same process, every program that one switches to.
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace korvel {

using ProgramMain = std::function<int(Platform&)>;

struct ProgramEntry {
  std::string_view name;  // lower case
  ProgramMain run;
};

// Every program of the suite, by its name.
std::span<const ProgramEntry> SuitePrograms();

// The program a command name means: its last path component, lower case,
// without an extension ("/x/PELLIDOR.exe" is "pellidor").
std::string ProgramNameFromPath(std::string_view path);

// Settings of a session from the environment.
struct SessionConfig {
  std::string dumpPrefix;  // KORVEL_DUMP: dump files at the end, however it comes
  bool nubixResident = false;  // KORVEL_NUBIX=1
};
SessionConfig SessionConfigFromEnvironment();

struct SessionOutcome {
  int exitStatus = 0;
  std::string execPath;  // an outside program to start in this process's place
  std::string message;   // why the session ended, when not by the programs themselves
};

// Runs p.programName and the programs it switches to, in-process, with
// p.backend (already made). At the start the state file left by an outside
// program is taken; at the end the backend finishes and the dumps are
// written. Program errors nobody handled end the session with status 1.
SessionOutcome RunSession(Platform& p, std::span<const ProgramEntry> programs, const SessionConfig& config);

// All of main: environment, backend, session, and the exec of an outside
// program when the session handed over to one.
int SuiteMain(int argc, char** argv);

}  // namespace korvel
