/*
 * Parses any bytes as a screen file; only a SuiteError refusal is caught.
 */
#include <cstddef>
#include <cstdint>
#include <span>

#include "formats/suite_error.h"
#include "platform/picture_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Static, so one buffer serves every run.
  static korvel::ScreenBuffer target;
  try {
    korvel::ParseScreenFile(std::span(data, size), target);
  } catch (const korvel::SuiteError&) {
  }
  return 0;
}
