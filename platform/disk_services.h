#pragma once
// Disk services: thin requests to the file system under the ordinary file
// layer, with DOS names mapped onto Linux. Each program keeps one Disk.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace korvel {

inline constexpr int DosTrue = -1;

// The suite error number for a Linux errno from the file layer.
int ErrorCodeForErrno(int err);

// The private search record of FindFirst/FindNext.
struct SearchRecord {
  std::vector<std::string> matches;  // names found by the current search
  std::size_t next = 0;
  std::string foundName;  // the entry found last
};

struct Disk {
  SearchRecord search;
};

namespace DosError {
inline constexpr int NoSuchFile = 2;
inline constexpr int NoSuchDirectory = 3;
inline constexpr int TooManyOpenFiles = 4;
inline constexpr int AccessDenied = 5;
inline constexpr int NoMoreEntries = 18;
}  // namespace DosError

int FileExists(std::string_view name);

struct FileCreateResult {
  int handle = 0;
  int error = 0;
};
FileCreateResult FileCreate(std::string_view name, int attributes = 0);
void FileClose(int handle);
void FileSeekRecord(int handle, std::uint16_t recordLength, std::uint16_t recordNumber);
// Block transfers stop at the end of the memory they are given.
void BlockRead(int handle, std::uint16_t count, std::span<std::uint8_t> memory, std::size_t offset);
void BlockWrite(int handle, std::uint16_t count, std::span<const std::uint8_t> memory, std::size_t offset);

int FindFirst(Disk& disk, std::string_view pattern, int attributes = 0);
int FindNext(Disk& disk);
const std::string& FoundName(const Disk& disk);

struct FreeSpaceFigures {
  std::uint16_t sectorsPerCluster = 0;
  std::uint16_t freeClusters = 0;
  std::uint16_t bytesPerSector = 0;
};
FreeSpaceFigures FreeSpace(char driveLetter);
// The figures of the file system that holds (or will hold) the named file:
// drive C: spans several file systems here, and the one that takes a file is
// the one of its directory. A directory that is not there is error 53.
FreeSpaceFigures FreeSpaceForFile(std::string_view name);
// Splits a free byte count into the three 16-bit figures (never more than it).
FreeSpaceFigures FreeSpaceFromBytes(std::uint64_t freeBytes);
char CurrentDrive();
std::string CurrentDirectory();

// The ordinary file layer's whole-file transfers, with errors as suite codes.
// Reading refuses files longer than maxBytes.
std::vector<std::uint8_t> ReadWholeFile(std::string_view name, std::size_t maxBytes);
// Writes beside the target and renames, so a failed save never destroys the
// previous file; the error (disk full, access) is raised as a suite code.
void WriteWholeFile(std::string_view name, std::span<const std::uint8_t> bytes);
// Deletes one file; a missing file is error 53.
void DeleteFile(std::string_view name);

}  // namespace korvel
