#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/backend/headless/script.h"

// Session scripts come from files the user or a test wrote.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    korvel::ParseScript(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
  } catch (const korvel::ScriptError&) {
  }
  return 0;
}
