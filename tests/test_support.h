#pragma once
// Small helpers shared by the unit tests.
#include <cstdint>
#include <string>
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

}  // namespace korvel::test
