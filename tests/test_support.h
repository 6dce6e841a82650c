#pragma once
// Small helpers shared by the unit tests.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace korvel::test {

// A fresh directory that is the current directory while the object lives.
class ScratchDirectory {
 public:
  ScratchDirectory();
  ~ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::string previous_;
};

std::vector<std::uint8_t> ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);
bool PathExists(const std::string& path);
// Names in the current directory, sorted.
std::vector<std::string> ListDirectory(const std::string& path = ".");

// A FIFO at path while the object lives. A program that opens it for
// reading waits until a writer comes; after `patience` one comes and goes
// now and then, so such a program goes on (reading nothing) instead of
// hanging the test, and ReaderCame() tells that it had to.
class FifoWatch {
 public:
  explicit FifoWatch(std::string path, std::chrono::milliseconds patience = std::chrono::milliseconds(3000));
  ~FifoWatch();
  FifoWatch(const FifoWatch&) = delete;
  FifoWatch& operator=(const FifoWatch&) = delete;
  bool ReaderCame() const { return readerCame_; }

 private:
  std::string path_;
  std::atomic<bool> done_{false}, readerCame_{false};
  std::thread watcher_;
};

}  // namespace korvel::test
