/*
 * Helpers for the tests. A temporary working directory is created and entered, then left and
 * removed. Files are read and written whole, and paths can be tested and listed. A FIFO has a
 * background thread that, after a delay, opens it briefly for writing so that a reader blocked on
 * it is released. ScratchDirectory records the old directory before changing into the new one, and
 * its destructor goes back there before deleting the tree.
 */
#include "tests/test_support.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace korvel::test {

// Each failing system call throws runtime_error. mkdtemp replaces the XXXXXX in the buffer itself,
// hence pattern.data().
ScratchDirectory::ScratchDirectory() {
  char cwd[PATH_MAX];
  if (!::getcwd(cwd, sizeof cwd)) throw std::runtime_error("getcwd");
  previous_ = cwd;
  std::string pattern = (std::filesystem::temp_directory_path() / "korvel-test-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp");
  path_ = pattern;
  if (::chdir(path_.c_str()) != 0) throw std::runtime_error("chdir");
}

ScratchDirectory::~ScratchDirectory() {
  // If the old directory cannot be re-entered, nothing is removed.
  if (::chdir(previous_.c_str()) != 0) return;
  std::error_code ignored;
  // Owner permissions are restored first, so files or folders a test made unwritable can still be
  // deleted. Errors are ignored because a destructor must not throw.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
  std::filesystem::remove_all(path_, ignored);
}

// A missing or unreadable file gives an empty vector, not an error.
std::vector<std::uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

bool PathExists(const std::string& path) {
  struct stat st;
  // lstat does not follow symbolic links, so a link whose target is gone still counts as existing.
  return ::lstat(path.c_str(), &st) == 0;
}

std::vector<std::string> ListDirectory(const std::string& path) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(path)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

FifoWatch::FifoWatch(std::string path, std::chrono::milliseconds patience) : path_(std::move(path)) {
  if (::mkfifo(path_.c_str(), 0644) != 0) throw std::runtime_error("mkfifo " + path_);
  // The thread polls every 5 ms. Once `patience` has passed, each non-blocking open succeeds only
  // while a reader holds the FIFO, and success is recorded in readerCame_.
  watcher_ = std::thread([this, patience] {
    const auto release = std::chrono::steady_clock::now() + patience;
    while (!done_) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      if (std::chrono::steady_clock::now() < release) continue;
      // Opening for writing without waiting works only while a reader has it open.
      const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      if (fd >= 0) {
        readerCame_ = true;
        ::close(fd);
      }
    }
  });
}

FifoWatch::~FifoWatch() {
  done_ = true;
  // Because the open never blocks, the join waits for at most one sleep and one open attempt.
  watcher_.join();
}

}  // namespace korvel::test
