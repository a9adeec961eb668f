// Fuzzes the script reader: any text is parsed and its steps checked.
// ScriptError refusals are expected; any other exception, crash or
// sanitizer report is a finding. Seeds in tests/fuzz/seeds/script.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    tv::app::Script::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "/nonexistent");
  } catch (const tv::app::ScriptError&) {
  }
  return 0;
}
