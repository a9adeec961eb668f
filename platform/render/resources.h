#pragma once
// Textures shipped with the app, by resource path ("Textures/XAxisLabel"):
// a PNG or JPEG file of that path under the assets folder.
#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/render/texture.h"

namespace tv {

class Resources {
public:
  // The texture at `path` (".png", ".jpg" or ".jpeg" added when the path has
  // no extension); none when missing or not a picture. Loaded textures are
  // kept and shared until destroyed.
  static std::shared_ptr<Texture2D> LoadTexture(std::string_view path);
  // The folder resource paths are relative to (default: the build's assets/).
  static std::filesystem::path Root();
  static void SetRoot(std::filesystem::path root);
  // Forgets every loaded texture.
  static void ClearCache();
};

}  // namespace tv
