#include "shared/gif_header.h"

#include <algorithm>
#include <vector>

#include "platform/disk_services.h"
#include "platform/suite_error.h"

namespace korvel {

namespace {

// Takes bytes from the front of the file; running out is a bad header.
class HeaderBytes {
 public:
  explicit HeaderBytes(std::span<const std::uint8_t> file) : file_(file) {}
  std::uint8_t Next() {
    if (at_ >= file_.size()) throw SuiteError(ErrorCode::GifNot87a, "GIF header cut short");
    return file_[at_++];
  }
  std::uint16_t Word() {
    const std::uint8_t low = Next();
    return static_cast<std::uint16_t>(low | Next() << 8);
  }

 private:
  std::span<const std::uint8_t> file_;
  std::size_t at_ = 0;
};

}  // namespace

GifHeader ParseGifHeader(std::span<const std::uint8_t> file) {
  HeaderBytes in(file);
  // A few bytes of something else may stand in front of the signature.
  for (int read = 1; in.Next() != 'G' && read < 8; ++read) {
  }
  in.Next();
  in.Next();
  const std::uint8_t v1 = in.Next(), v2 = in.Next(), v3 = in.Next();
  if (v1 != '8' || v2 != '7' || v3 != 'a') throw SuiteError(ErrorCode::GifNot87a, "GIF version not 87a");
  GifHeader h;
  h.width = in.Word();
  h.height = in.Word();
  h.colours = 2 << (in.Next() & 7);
  return h;
}

GifHeader ReadGifHeader(std::string_view name) {
  const std::vector<std::uint8_t> start = ReadWholeFile(name, GifHeaderLimit);
  return ParseGifHeader(std::span(start).first(std::min(start.size(), GifHeaderLimit)));
}

}  // namespace korvel
