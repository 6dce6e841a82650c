/*
 * Runs the suite program named by the binary's name and then, in the same process, each program it
 * switches to. SuiteMain builds the Platform from argv, checks the name, makes the backend and
 * calls RunSession. RunSession restores the state file, loops in RunPrograms, writes dumps and
 * finishes the backend. A program leaves by returning a status or by throwing: a ProgramSwitch
 * names the next program or an outside path, and other exceptions become a status and a message.
 * When the outcome holds an outside path, SuiteMain drops the backend and execs that path in place
 * of this process.
 */
#include "apps/dispatcher.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "apps/programs.h"
#include "platform/backend/backend_factory.h"
#include "platform/disk_services.h"
#include "platform/program_switch.h"
#include "platform/session_dump.h"
#include "platform/stop_signal.h"
#include "formats/suite_error.h"
#include "platform/text_case.h"
#include "shared/suite_programs.h"

namespace korvel {

namespace {

// Status of a session that could not start (bad script, unknown name).
constexpr int SetUpFailedStatus = 2;
// Status of a session ended by a program error or a failed dump, or of an exec that did not start.
constexpr int FailedStatus = 1;

// A linear search for an exact, case-sensitive name. Returns nullptr when nothing matches, so each
// caller checks before using the result.
const ProgramEntry* Find(std::span<const ProgramEntry> programs, std::string_view name) {
  const auto hit = std::find_if(programs.begin(), programs.end(), [&](const ProgramEntry& e) { return e.name == name; });
  return hit == programs.end() ? nullptr : &*hit;
}

// Names in table order, joined by single spaces for error messages: entries "korvel" and "mosar"
// give "korvel mosar".
std::string KnownNames(std::span<const ProgramEntry> programs) {
  std::string names;
  for (const ProgramEntry& e : programs) names += (names.empty() ? "" : " ") + std::string(e.name);
  return names;
}

// A program starts with the pointer and random state of its own; display,
// palette, settings and hand-over block stay as the last one left them.
void StartFresh(Platform& p, std::string_view name) {
  p.programName = std::string(name);
  p.keyboardPointer = {};
  p.random = {};
}

// Each pass looks up the current name, resets the per-program state and runs the program. Only a
// switch to another suite program starts another pass; every other ending returns.
SessionOutcome RunPrograms(Platform& p, std::span<const ProgramEntry> programs) {
  std::string name = p.programName;
  for (;;) {
    const ProgramEntry* entry = Find(programs, name);
    // Names given by a switch are checked here too. An unknown name ends the session as a set-up
    // failure.
    if (!entry) return {SetUpFailedStatus, {}, "no program named '" + name + "' (" + KnownNames(programs) + ")"};
    StartFresh(p, entry->name);
    try {
      return {entry->run(p), {}, {}};
    } catch (const ProgramSwitch& next) {
      // An outside program ends the loop with status 0; SuiteMain execs the path.
      if (!next.outsidePath.empty()) return {0, next.outsidePath, {}};
      name = next.program;
      // Command-line arguments belong to the first program only, so programs reached by a switch
      // start with none.
      p.arguments.clear();
      // A close request belonged to the program that ended.
      p.input.closeRequested = false;
    } catch (const SessionEnd& end) {
      return {end.exitStatus, {}, name + ": " + end.reason};
    } catch (const SuiteError& e) {
      // Caught before the general handler, so the suite error code stays in the message.
      return {FailedStatus, {}, name + ": error " + std::to_string(e.code()) + ": " + e.what()};
    } catch (const std::exception& e) {
      return {FailedStatus, {}, name + ": " + e.what()};
    }
  }
}

ProgramMain MainOf(SuiteProgram program) {
  switch (program) {
    case SuiteProgram::Korvel: return KorvelMain;
    case SuiteProgram::Mosar: return MosarMain;
    case SuiteProgram::Brisel: return BriselMain;
    case SuiteProgram::Tarvelo: return TarveloMain;
    case SuiteProgram::Pellidor: return PellidorMain;
    case SuiteProgram::Drelon: return DrelonMain;
    case SuiteProgram::Plix: return PlixMain;
  }
  // A value outside the listed enumerators gives an empty ProgramMain.
  return {};
}

}  // namespace

std::span<const ProgramEntry> SuitePrograms() {
  // Built once, on the first call, in SuiteProgramTable order. Because the vector is static, the
  // returned span stays valid for the rest of the process.
  static const std::vector<ProgramEntry> programs = [] {
    std::vector<ProgramEntry> entries;
    for (const SuiteProgramInfo& info : SuiteProgramTable) entries.push_back({info.name, MainOf(info.program)});
    return entries;
  }();
  return programs;
}

std::string ProgramNameFromPath(std::string_view path) {
  const auto slash = path.find_last_of('/');
  std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
  const auto dot = name.rfind('.');
  // The dot > 0 test keeps a name that only starts with a dot: ".rc" stays ".rc", while "a.tar.gz"
  // becomes "a.tar".
  if (dot != std::string::npos && dot > 0) name.erase(dot);
  return LowerCase(name);
}

SessionConfig SessionConfigFromEnvironment() {
  SessionConfig config;
  if (const char* dump = std::getenv("KORVEL_DUMP")) config.dumpPrefix = dump;
  // Only the exact value "1" turns this on; "true" or "01" leave it off.
  if (const char* nubix = std::getenv("KORVEL_NUBIX")) config.nubixResident = std::string_view(nubix) == "1";
  return config;
}

SessionOutcome RunSession(Platform& p, std::span<const ProgramEntry> programs, const SessionConfig& config) {
  p.nubixResident = config.nubixResident;
  // A fresh process starts on the text screen, unless the state file says otherwise.
  p.display.graphicsMode = false;
  std::string warning;
  try {
    // When the restored state asks for graphics but the backend cannot open them, the session goes
    // on in text mode.
    if (RestoreStateFile(p) && p.display.graphicsMode && p.backend && !p.backend->OpenGraphics(p))
      p.display.graphicsMode = false;
  } catch (const SuiteError& e) {
    // A bad state file does not stop the session. Its error only comes before the outcome message:
    // warning W and message M give "W; M".
    warning = std::string("ignored the state file: ") + e.what();
  }

  SessionOutcome outcome = RunPrograms(p, programs);
  if (!warning.empty()) outcome.message = warning + (outcome.message.empty() ? "" : "; " + outcome.message);

  if (!config.dumpPrefix.empty()) {
    try {
      WriteSessionDump(p, config.dumpPrefix);
    } catch (const std::exception& e) {
      outcome.message += std::string(outcome.message.empty() ? "" : "; ") + "dump failed: " + e.what();
      // A failed dump turns success or a used-up script into failure. Any other status is kept.
      if (outcome.exitStatus == 0 || outcome.exitStatus == ScriptUsedUpStatus) outcome.exitStatus = FailedStatus;
    }
  }
  if (p.backend) p.backend->Finish(p);
  return outcome;
}

int SuiteMain(int argc, char** argv) {
  Platform p;
  p.programName = ProgramNameFromPath(argc > 0 && argv[0] ? argv[0] : "korvel");
  for (int i = 1; i < argc; ++i) p.arguments.emplace_back(argv[i]);
  // Checked before the backend is made, so an unknown name fails without opening one.
  if (!Find(SuitePrograms(), p.programName)) {
    std::fprintf(stderr, "korvel: no program named '%s' (%s)\n", p.programName.c_str(),
                 KnownNames(SuitePrograms()).c_str());
    return SetUpFailedStatus;
  }
  try {
    p.backend = MakeBackend(p);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", p.programName.c_str(), e.what());
    return SetUpFailedStatus;
  }
  InstallStopSignalHandlers();
  const SessionOutcome outcome = RunSession(p, SuitePrograms(), SessionConfigFromEnvironment());
  if (!outcome.message.empty()) std::fprintf(stderr, "%s\n", outcome.message.c_str());
  if (outcome.execPath.empty()) return outcome.exitStatus;

  // A successful execv replaces the process, so the backend is released and stdio flushed first.
  p.backend.reset();
  std::fflush(nullptr);
  const std::string path = outcome.execPath;
  // The outside program gets only its own path as argv[0].
  char* const execArgs[] = {const_cast<char*>(path.c_str()), nullptr};
  ::execv(path.c_str(), execArgs);
  // Saved at once, before DeleteFile or fprintf can change errno.
  const int err = errno;
  // The outside program never ran: its hand-over must not greet the next start.
  try {
    DeleteFile(StateFileName);
  } catch (const SuiteError&) {
  }
  std::fprintf(stderr, "%s: cannot start %s: error %d\n", p.programName.c_str(), path.c_str(), ErrorCodeForErrno(err));
  return FailedStatus;
}

}  // namespace korvel
