/*
 * Carries out the suite's DOS-style file and disk calls on the host file system. Names are turned
 * into host paths by ResolveDosPath, which may throw SuiteError. The calls that return DOS codes
 * catch that throw and report an error instead, while whole-file reading, writing, deleting and
 * FreeSpaceForFile throw SuiteError carrying a code mapped from errno. Files are opened only
 * through OpenRegularFile, so FIFOs, devices and directories are refused, and a handle is the file
 * descriptor itself. FindFirst stores a sorted match list in disk.search, which FindNext then
 * walks.
 */
#include "platform/disk_services.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

#include "platform/dos_names.h"
#include "formats/suite_error.h"

namespace korvel {

namespace {

// stat follows symbolic links, so a link to a regular file counts as one.
bool IsRegularFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// What OpenRegularFile gives for a FIFO, a device, a directory.
constexpr int NotARegularFile = -2;

// Opens a regular file only. Anything else is refused before it is opened,
// and the open itself never waits (a FIFO put there in the meantime is
// caught after it): the file descriptor, NotARegularFile, or -1 with errno.
int OpenRegularFile(const std::string& path, int flags, mode_t mode = 0) {
  struct stat st;
  // A failed stat does not refuse the file, because it may not exist yet for O_CREAT; the open
  // then decides.
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return NotARegularFile;
  // O_NONBLOCK keeps the open of a FIFO with no writer from hanging. The flag is cleared again
  // before the descriptor is returned, so reads and writes block as usual.
  const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, mode);
  if (fd < 0) return -1;
  // fstat checks what was actually opened, catching a file replaced between the stat and the open.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return NotARegularFile;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

// Maps errno onto the smaller set of DOS codes: missing paths and descriptor limits have their own
// codes, and every other error becomes AccessDenied.
int DosErrorForErrno(int err) {
  switch (err) {
    case ENOENT:
    case ENOTDIR: return DosError::NoSuchDirectory;
    case EMFILE:
    case ENFILE: return DosError::TooManyOpenFiles;
    default: return DosError::AccessDenied;
  }
}

// Writes everything or reports errno.
bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
  // Continues after partial writes and retries interrupted ones; on failure errno is left for the
  // caller.
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

// Unlisted errno values fall back to PathFileAccessError.
int ErrorCodeForErrno(int err) {
  switch (err) {
    case ENOENT: return ErrorCode::FileNotFound;
    case ENOTDIR: return ErrorCode::PathNotFound;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return ErrorCode::DiskFull;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
    case EBUSY: return ErrorCode::PermissionDenied;
    case ENAMETOOLONG:
    case EINVAL: return ErrorCode::BadFileName;
    case EMFILE:
    case ENFILE: return ErrorCode::TooManyFiles;
    case EIO: return ErrorCode::DeviceIoError;
    case ENXIO:
    case ENODEV: return ErrorCode::DeviceUnavailable;
    case EEXIST: return ErrorCode::FileAlreadyExists;
    case EISDIR: return ErrorCode::PathFileAccessError;
    case ENOMEM: return ErrorCode::OutOfMemory;
    default: return ErrorCode::PathFileAccessError;
  }
}

int FileExists(std::string_view name) {
  try {
    // The file is actually opened rather than only checked, so an unreadable file or a non-regular
    // file counts as absent, as does a name that cannot be resolved.
    const int fd = OpenRegularFile(ResolveDosPath(name), O_RDONLY);
    if (fd < 0) return 0;
    ::close(fd);
    return DosTrue;
  } catch (const SuiteError&) {
    return 0;
  }
}

FileCreateResult FileCreate(std::string_view name, int /*attributes*/) {
  std::string path;
  try {
    path = ResolveDosPath(name);
  } catch (const SuiteError&) {
    // A name that cannot be resolved is reported as a missing directory.
    return {0, DosError::NoSuchDirectory};
  }
  // O_TRUNC empties an existing file, and open reduces mode 0666 by the umask. The DOS attributes
  // are ignored.
  const int fd = OpenRegularFile(path, O_RDWR | O_CREAT | O_TRUNC, 0666);
  if (fd == NotARegularFile) return {0, DosError::AccessDenied};
  if (fd < 0) return {0, DosErrorForErrno(errno)};
  return {fd, 0};
}

void FileClose(int handle) {
  // Handles of 0 or below are ignored, so closing the 0 a failed create returns does nothing.
  if (handle > 0) ::close(handle);
}

// For example, record 3 of length 128 gives (3 − 1) × 128 = 256.
void FileSeekRecord(int handle, std::uint16_t recordLength, std::uint16_t recordNumber) {
  // Record 0 wraps to 65535 records back, as the unsigned 32-bit product does.
  const std::uint32_t position = static_cast<std::uint32_t>(recordNumber - 1u) * recordLength;
  ::lseek(handle, static_cast<off_t>(position), SEEK_SET);
}

void BlockRead(int handle, std::uint16_t count, std::span<std::uint8_t> memory, std::size_t offset) {
  if (offset >= memory.size()) return;
  // The read is clipped to the memory: with 1000 bytes of memory, offset 900 and count 500, at
  // most 100 bytes are read. End of file or an error stops it early and leaves the rest untouched.
  std::size_t want = std::min<std::size_t>(count, memory.size() - offset);
  std::uint8_t* at = memory.data() + offset;
  while (want > 0) {
    const ssize_t n = ::read(handle, at, want);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    at += n;
    want -= static_cast<std::size_t>(n);
  }
}

void BlockWrite(int handle, std::uint16_t count, std::span<const std::uint8_t> memory, std::size_t offset) {
  if (offset >= memory.size()) return;
  // Clipped the same way as BlockRead; a write error is not reported.
  WriteAll(handle, memory.data() + offset, std::min<std::size_t>(count, memory.size() - offset));
}

int FindFirst(Disk& disk, std::string_view pattern, int /*attributes*/) {
  if (pattern.empty()) return -1;
  const DosPathParts parts = SplitDosPath(pattern);
  std::string dir;
  try {
    // A pattern with no directory part searches the current directory.
    dir = parts.directory.empty() ? "." : ResolveDosPath(parts.directory);
  } catch (const SuiteError&) {
    return DosError::NoSuchDirectory;
  }
  DIR* d = ::opendir(dir.c_str());
  if (!d) return DosError::NoSuchDirectory;
  std::vector<std::string> matches;
  const std::string base = dir.back() == '/' ? dir : dir + "/";
  while (const dirent* e = ::readdir(d)) {
    const std::string_view name = e->d_name;
    // Ordinary files only, and only those a DOS directory could show.
    if (FitsDosName(name) && MatchesDosPattern(parts.name, name) && IsRegularFile(base + e->d_name))
      matches.emplace_back(name);
  }
  ::closedir(d);
  // Sorts without regard to case, and breaks ties by byte order, so "A.TXT" comes before "a.txt"
  // whatever order readdir gave.
  std::sort(matches.begin(), matches.end(), [](const std::string& a, const std::string& b) {
    return ::strcasecmp(a.c_str(), b.c_str()) < 0 || (::strcasecmp(a.c_str(), b.c_str()) == 0 && a < b);
  });
  // Replaces any earlier search and starts again at its first match.
  disk.search = SearchRecord{std::move(matches), 0, {}};
  return FindNext(disk);
}

int FindNext(Disk& disk) {
  SearchRecord& s = disk.search;
  // Once the matches run out, every further call returns NoMoreEntries.
  if (s.next >= s.matches.size()) return DosError::NoMoreEntries;
  s.foundName = s.matches[s.next++];
  return 0;
}

const std::string& FoundName(const Disk& disk) { return disk.search.foundName; }

// Free bytes are expressed as 512-byte sectors in at most 65535 clusters, with sectors per cluster
// raised until the count fits. For example, 104857600 bytes is 204800 sectors, which gives 4
// sectors per cluster and 51200 free clusters.
FreeSpaceFigures FreeSpaceFromBytes(std::uint64_t freeBytes) {
  constexpr std::uint64_t sector = 512, most = 65535;
  // Capped at 65535 × 65535 sectors, so both 16-bit fields can hold the result.
  const std::uint64_t sectors = std::min(freeBytes / sector, most * most);
  FreeSpaceFigures f;
  f.bytesPerSector = sector;
  // At least one sector per cluster, so zero free bytes gives 0 clusters rather than dividing by
  // zero.
  const std::uint64_t perCluster = std::max<std::uint64_t>(1, (sectors + most - 1) / most);
  f.sectorsPerCluster = static_cast<std::uint16_t>(perCluster);
  f.freeClusters = static_cast<std::uint16_t>(sectors / perCluster);
  return f;
}

FreeSpaceFigures FreeSpace(char driveLetter) {
  // Masking with 0x1F turns 'C' or 'c' into drive 3; a drive of 0 means the current drive.
  int drive = driveLetter & 0x1F;
  if (drive == 0) drive = CurrentDrive() & 0x1F;
  // Every drive other than C gets the same fixed figures.
  if (drive != ('C' & 0x1F)) return {65535, 0, 0};
  // Drive C is where the suite works: the file system of the current directory.
  struct statvfs vfs;
  if (::statvfs(".", &vfs) != 0) return {65535, 0, 0};
  // f_bavail is the number of blocks available to unprivileged users, counted in f_frsize units.
  return FreeSpaceFromBytes(static_cast<std::uint64_t>(vfs.f_bavail) * vfs.f_frsize);
}

FreeSpaceFigures FreeSpaceForFile(std::string_view name) {
  const std::string directory = SplitDosPath(name).directory;
  const std::string path = directory.empty() ? "." : ResolveDosPath(directory);
  struct statvfs vfs;
  // Unlike FreeSpace, a failure here throws instead of returning fixed figures.
  if (::statvfs(path.c_str(), &vfs) != 0) throw SuiteError(ErrorCodeForErrno(errno), path);
  return FreeSpaceFromBytes(static_cast<std::uint64_t>(vfs.f_bavail) * vfs.f_frsize);
}

char CurrentDrive() { return 'C'; }

std::string CurrentDirectory() {
  char buffer[PATH_MAX];
  if (!::getcwd(buffer, sizeof buffer)) return {};
  std::string dir = buffer;
  // Leading slashes are dropped and the separators turned around, so "/home/x" becomes "home\x".
  dir.erase(0, dir.find_first_not_of('/'));
  std::replace(dir.begin(), dir.end(), '/', '\\');
  return dir;
}

std::vector<std::uint8_t> ReadWholeFile(std::string_view name, std::size_t maxBytes) {
  const std::string path = ResolveDosPath(name);
  const int fd = OpenRegularFile(path, O_RDONLY);
  if (fd == NotARegularFile) throw SuiteError(ErrorCode::PathFileAccessError, path);
  if (fd < 0) throw SuiteError(ErrorCodeForErrno(errno), path);
  std::vector<std::uint8_t> bytes;
  std::uint8_t chunk[65536];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int err = errno;
      ::close(fd);
      throw SuiteError(ErrorCodeForErrno(err), path);
    }
    if (n == 0) break;
    // A file larger than anything the caller can hold is cut short here;
    // the caller's format checks then refuse it.
    const std::size_t room = maxBytes + 1 - std::min(bytes.size(), maxBytes + 1);
    // At most maxBytes + 1 bytes are kept. A file that is too large therefore comes back exactly
    // one byte over the limit, which the caller can detect.
    bytes.insert(bytes.end(), chunk, chunk + std::min<std::size_t>(static_cast<std::size_t>(n), room));
    if (bytes.size() > maxBytes) break;
  }
  ::close(fd);
  return bytes;
}

// Writes a temporary file in the same directory and renames it over the target, so the target
// holds either its old contents or all of the new.
void WriteWholeFile(std::string_view name, std::span<const std::uint8_t> bytes) {
  const std::string path = ResolveDosPath(name);
  const auto slash = path.rfind('/');
  const std::string dir = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  const std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
  // The new file keeps the old one's permissions, or gets the usual ones. A
  // FIFO, a device or a directory of that name is never replaced.
  struct stat st;
  const bool exists = ::stat(path.c_str(), &st) == 0;
  if (exists && !S_ISREG(st.st_mode)) throw SuiteError(ErrorCode::PathFileAccessError, path);
  // mkstemp fills in the XXXXXX. Keeping the temporary file in the target's directory keeps the
  // rename within one file system.
  std::string temp = dir + "." + file + ".XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) throw SuiteError(ErrorCodeForErrno(errno), path);
  mode_t mode = 0666;
  if (exists) {
    mode = st.st_mode & 07777;
  } else {
    // The umask can only be read by setting it, so it is restored at once.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode &= ~mask;
  }
  // fchmod is needed because mkstemp creates the file with mode 0600.
  const bool written = WriteAll(fd, bytes.data(), bytes.size()) && ::fchmod(fd, mode) == 0;
  // errno is saved before close can change it.
  const int err = errno;
  if (::close(fd) != 0 || !written) {
    // If the write failed, its errno is reported; otherwise the error from close is.
    const int closeErr = written ? errno : err;
    ::unlink(temp.c_str());
    throw SuiteError(ErrorCodeForErrno(closeErr), path);
  }
  // rename replaces an existing file in one step; if it fails, the temporary file is removed.
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    const int renameErr = errno;
    ::unlink(temp.c_str());
    throw SuiteError(ErrorCodeForErrno(renameErr), path);
  }
}

void DeleteFile(std::string_view name) {
  const std::string path = ResolveDosPath(name);
  // A failed unlink throws with the errno mapped to an error code, for example FileNotFound for a
  // missing file.
  if (::unlink(path.c_str()) != 0) throw SuiteError(ErrorCodeForErrno(errno), path);
}

}  // namespace korvel
