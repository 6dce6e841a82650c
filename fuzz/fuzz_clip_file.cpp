#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/display.h"
#include "formats/suite_error.h"
#include "platform/picture_files.h"

// A clip read into a buffer of the clip buffer's size, then put on the screen
// at an offset taken from the input, as pasting does.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static std::vector<std::uint8_t> clip(64008);
  static korvel::Display display;
  try {
    korvel::ParseClipFile(std::span(data, size), clip);
    const int x = size > 7 ? data[size - 1] * 2 - 200 : 0;
    const int y = size > 8 ? data[size - 2] - 50 : 0;
    korvel::PutBlock(display, x, y, clip, korvel::PutAction::PutXor);
  } catch (const korvel::SuiteError&) {
  }
  return 0;
}
