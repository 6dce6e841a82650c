#pragma once
// Failures travel as exceptions carrying the suite's numbered error code;
// each program's handler turns the code into its own message and behaviour.
#include <stdexcept>
#include <string>

namespace korvel {

namespace ErrorCode {
inline constexpr int IllegalFunctionCall = 5;
inline constexpr int OutOfMemory = 7;
inline constexpr int SubscriptOutOfRange = 9;
inline constexpr int DeviceFault = 25;
inline constexpr int BadFileNameOrNumber = 52;
inline constexpr int FileNotFound = 53;
inline constexpr int BadFileMode = 54;
inline constexpr int DeviceIoError = 57;
inline constexpr int FileAlreadyExists = 58;
inline constexpr int DiskFull = 61;
inline constexpr int InputPastEnd = 62;
inline constexpr int BadFileName = 64;
inline constexpr int TooManyFiles = 67;
inline constexpr int DeviceUnavailable = 68;
inline constexpr int PermissionDenied = 70;
inline constexpr int DiskNotReady = 71;
inline constexpr int DiskMediaError = 72;
inline constexpr int PathFileAccessError = 75;
inline constexpr int PathNotFound = 76;
inline constexpr int NotInProgramDirectory = 197;
inline constexpr int BridgeNotFound = 198;
inline constexpr int PublisherNotFound = 199;
inline constexpr int BadGifSeparator = 249;
inline constexpr int GifNot87a = 250;
inline constexpr int CannotCreateDestination = 251;
inline constexpr int NotEnoughDiskSpace = 252;
inline constexpr int OnlyFromEditMenu = 253;
// The same number in the virtual-screen program: the error's own text is the
// message shown.
inline constexpr int RefusedWithText = 253;
inline constexpr int WrongPathSyntax = 254;
inline constexpr int OverwriteQuestion = 255;
}  // namespace ErrorCode

class SuiteError : public std::runtime_error {
 public:
  explicit SuiteError(int code, const std::string& detail = {})
      : std::runtime_error(detail.empty() ? "error " + std::to_string(code) : detail), code_(code) {}
  int code() const { return code_; }

 private:
  int code_;
};

}  // namespace korvel
