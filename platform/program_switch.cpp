/*
 * Finds an outside program by DOS name and saves the platform's carried-over state to a state file
 * before switching to it; a later start reads that file back once. The state file is a suite file
 * whose header words carry a signature and a version. Its data holds the graphics flag, the two
 * system settings, the 31 hand-over numbers, the length-prefixed Pathname, the palette and the
 * screen. StartOutsideProgram writes the file and then throws ProgramSwitch for its caller to act
 * on. RestoreStateFile deletes the file before parsing, and ParseStateFile checks everything
 * before it changes the Platform.
 */
#include "platform/program_switch.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <optional>

#include "formats/byte_io.h"
#include "platform/disk_services.h"
#include "platform/dos_names.h"
#include "formats/suite_error.h"
#include "platform/picture_files.h"
#include "platform/text_case.h"

namespace korvel {

namespace {

// The header words no suite reader uses carry the state file's signature.
constexpr std::uint16_t StateSignature = 0x4B56;
constexpr std::uint16_t StateVersion = 1;
// Three single bytes, 31 two-byte numbers, a two-byte path length, then the palette and the
// screen; the path bytes vary and are left out.
constexpr std::size_t StateFixedBytes = 3 + 31 * 2 + 2 + PaletteBytes + ScreenBytes;
// The largest possible state file: the suite header, the fixed part and the longest path.
constexpr std::size_t StateFileLimit = SuiteHeaderBytes + StateFixedBytes + HandOverPathLimit;

// Program files carry ".EXE" or ".COM" in DOS; here they may lack it.
bool IsProgramFileName(std::string_view name) {
  // The test runs on the upper-cased name, so "draw.exe" counts too.
  const std::string upper = UpperCase(name);
  return upper.ends_with(".EXE") || upper.ends_with(".COM");
}

// Gives the host path only for an existing regular file; a name ResolveDosPath refuses, a missing
// file or a directory all give nullopt.
std::optional<std::string> RegularFile(std::string_view dosName) {
  try {
    const std::string path = ResolveDosPath(dosName);
    struct stat st;
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return path;
  } catch (const SuiteError&) {
  }
  return std::nullopt;
}

[[noreturn]] void Damaged(const char* why) {
  throw SuiteError(ErrorCode::BadFileMode, std::string("state file ") + std::string(StateFileName) + ": " + why);
}

}  // namespace

std::string WithoutExtension(std::string_view name) {
  const auto dot = name.rfind('.');
  // A leading dot keeps the whole name, so ".exe" stays as it is; "A.B.EXE" gives "A.B".
  return std::string(dot == std::string_view::npos || dot == 0 ? name : name.substr(0, dot));
}

std::string FindOutsideProgram(std::string_view name) {
  // The name as given is tried first. Failing that, a ".EXE" or ".COM" name is tried without its
  // extension in the same directory, so "DRAW.COM" may be found as "DRAW".
  std::optional<std::string> path = RegularFile(name);
  if (!path) {
    const DosPathParts parts = SplitDosPath(name);
    const std::string bare = WithoutExtension(parts.name);
    if (!bare.empty() && IsProgramFileName(parts.name)) path = RegularFile(parts.directory + bare);
  }
  if (!path) throw SuiteError(ErrorCode::FileNotFound, "program not found: " + std::string(name));
  // X_OK asks whether the file may be executed; a found file without that permission is refused.
  if (::access(path->c_str(), X_OK) != 0) throw SuiteError(ErrorCode::PermissionDenied, "not a program: " + *path);
  // exec takes a bare name relative to nothing; keep it in this directory.
  if (path->find('/') == std::string::npos) *path = "./" + *path;
  return *path;
}

void StartOutsideProgram(Platform& p, std::string_view name) {
  std::string path = FindOutsideProgram(name);
  // The state is written before the throw; if the write fails, its error propagates and no switch
  // happens.
  WriteWholeFile(StateFileName, MakeStateFile(p));
  throw ProgramSwitch{{}, std::move(path)};
}

std::vector<std::uint8_t> MakeStateFile(const Platform& p) {
  const std::string& path = p.handOver.Pathname;
  // Checking here keeps the stored length within what ParseStateFile accepts.
  if (path.size() > HandOverPathLimit) throw SuiteError(ErrorCode::BadFileName, "Pathname too long to hand over");
  ByteWriter data(StateFixedBytes + path.size());
  data.U8(p.display.graphicsMode ? 1 : 0);
  data.U8(p.system.FastPalette);
  data.U8(p.system.PointerRouting);
  // Signed numbers are stored as their 16-bit patterns; ParseStateFile reads them back with I16.
  for (std::int16_t value : HandOverNumbers(p.handOver)) data.U16(static_cast<std::uint16_t>(value));
  data.U16(static_cast<std::uint16_t>(path.size()));
  data.Bytes(std::span(reinterpret_cast<const std::uint8_t*>(path.data()), path.size()));
  data.Bytes(p.display.palette);
  data.Bytes(p.display.screen);
  // The signature and version go into the header's segment and offset words, where ParseStateFile
  // checks them.
  return MakeSuiteFile(data.View(), StateSignature, StateVersion);
}

void ParseStateFile(std::span<const std::uint8_t> file, Platform& p) {
  std::vector<std::uint8_t> data;
  SuiteFileHeader header;
  try {
    data = ParseSuiteFile(file, StateFileLimit);
    header = ParseSuiteHeader(file);
  } catch (const SuiteError& e) {
    // Any suite-level error becomes a bad-file-mode error naming the state file.
    Damaged(e.what());
  }
  if (header.segment != StateSignature || header.offset != StateVersion) Damaged("not a state file of this suite");
  // This checks only the minimum length; the exact length is checked once the path length has been
  // read.
  if (data.size() < StateFixedBytes) Damaged("cut short");
  ByteReader in(data, ErrorCode::BadFileMode, "state file cut short");
  const std::uint8_t graphics = in.U8();
  const std::uint8_t fastPalette = in.U8();
  const std::uint8_t routing = in.U8();
  if (graphics > 1) Damaged("bad display mode");
  std::array<std::int16_t, 31> numbers{};
  for (auto& value : numbers) value = in.I16();
  const std::size_t pathLength = in.U16();
  // A path length of 10 requires data.size() to equal StateFixedBytes + 10 exactly.
  if (pathLength > HandOverPathLimit || data.size() != StateFixedBytes + pathLength) Damaged("wrong length");
  const auto pathBytes = in.Bytes(pathLength);
  const std::string path(pathBytes.begin(), pathBytes.end());
  if (path.find('\0') != std::string::npos) Damaged("bad Pathname");
  const auto palette = in.Bytes(PaletteBytes);
  // Palette components are six-bit values, so anything above 63 is refused.
  if (std::any_of(palette.begin(), palette.end(), [](std::uint8_t c) { return c > 63; }))
    Damaged("palette component above 63");
  const auto screen = in.Bytes(ScreenBytes);
  // Everything checked: only now does the platform change.
  SetHandOverNumbers(p.handOver, numbers);
  p.handOver.Pathname = path;
  p.system.FastPalette = fastPalette;
  p.system.PointerRouting = routing;
  p.display.graphicsMode = graphics == 1;
  SetPaletteBlock(p.display, palette);
  std::copy(screen.begin(), screen.end(), p.display.screen.begin());
  // Marks the restored pixels as changed, because they were copied straight into the screen array.
  p.display.MarkScreenChanged();
}

bool RestoreStateFile(Platform& p) {
  // Returns false when there is no file and true after a good parse; a damaged file throws after
  // it has been deleted.
  if (!FileExists(StateFileName)) return false;
  std::vector<std::uint8_t> file = ReadWholeFile(StateFileName, StateFileLimit);
  // Taken once, good or bad, so a damaged file cannot come back every start.
  DeleteFile(StateFileName);
  ParseStateFile(file, p);
  return true;
}

}  // namespace korvel
