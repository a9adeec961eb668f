// Writes the built-in characters (assets/characters/*.vrm). Run it again
// after changing a character's style or the generator; a test checks that
// the committed files are what it makes.
//
//   character_assets [assets-dir]
#include <cstdio>
#include <filesystem>
#include <string_view>

#include "platform/files.h"
#include "platform/vrm/mannequin.h"

using namespace tv;

int main(int argc, char** argv) {
  std::filesystem::path dir = std::filesystem::path(argc > 1 ? argv[1] : TOLVANE_DEFAULT_ASSETS_DIR) / "characters";
  std::filesystem::create_directories(dir);
  for (const MannequinStyle& style : BuiltInCharacterStyles()) {
    std::vector<uint8_t> bytes = MakeMannequinVrm(style);
    Files::WriteAtomic(dir / style.file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    std::printf("%s: %zu bytes\n", (dir / style.file).string().c_str(), bytes.size());
  }
  return 0;
}
