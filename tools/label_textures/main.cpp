// Writes the scene orientation gizmo's label pictures (assets/Textures/):
// the X, Y and Z axis letters and the perspective and orthographic
// projection names, white on transparent, drawn with the built-in font.
// The gizmo tints them when it draws them.
//
//   label_textures [assets-dir]
#include <cstdio>
#include <filesystem>

#include "platform/image.h"
#include "platform/render/font.h"

using namespace tv;

int main(int argc, char** argv) {
  std::filesystem::path root = argc > 1 ? argv[1] : "assets";
  std::filesystem::path dir = root / "Textures";
  std::filesystem::create_directories(dir);
  struct Label {
    const char* file;
    const char* text;
    float pixels;
  };
  const Label labels[] = {{"XAxisLabel.png", "X", 26.0f},
                          {"YAxisLabel.png", "Y", 26.0f},
                          {"ZAxisLabel.png", "Z", 26.0f},
                          {"CamPerspMode.png", "Persp", 15.0f},
                          {"CamOrthoMode.png", "Ortho", 15.0f}};
  const Color white(1.0f, 1.0f, 1.0f, 1.0f);
  for (const Label& l : labels) {
    Image image = Font::Default().RenderText(l.text, white, l.pixels, 1);
    SavePng(image, dir / l.file);
    std::printf("%s: %dx%d\n", (dir / l.file).string().c_str(), image.Width(), image.Height());
  }
  return 0;
}
