#pragma once
// The built-in characters: stylised mannequins made of rounded segments,
// written as VRM 1.0 files. Each has the full humanoid bone set (upper chest,
// eyes, jaw, toes and fingers), one skinned body mesh, a face mesh whose morph
// targets play the preset expressions, bone look-at, a spring chain (a
// ponytail or a scarf) with colliders, toon materials and a meta record with
// a thumbnail drawn from the model itself.
//
// The output depends only on the style, so the files can be made again and
// compared byte for byte.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math.h"

namespace tv {

enum class MannequinAccessory { Ponytail, Scarf };

struct MannequinStyle {
  std::string file;   // "tolva.vrm"
  std::string name;   // meta name and root object name
  float scale = 1;    // overall size (1: about 1.7 m tall)
  float head = 1;     // head size, relative to the body
  float girth = 1;    // limb and torso thickness
  float shoulders = 1;
  float hips = 1;
  float legs = 1;     // leg length
  float arms = 1;     // arm and hand length
  // Colours in sRGB (0..1).
  Vector3 body{0.85f, 0.78f, 0.68f};
  Vector3 joints{0.55f, 0.45f, 0.38f};
  Vector3 hair{0.15f, 0.5f, 0.55f};
  Vector3 accent{0.9f, 0.35f, 0.3f};  // scarf, hair tie
  Vector3 iris{0.1f, 0.35f, 0.4f};
  Vector3 backdrop{0.8f, 0.9f, 0.95f};  // thumbnail background
  MannequinAccessory accessory = MannequinAccessory::Ponytail;
};

// The characters that ship with the app, in tile order.
std::vector<MannequinStyle> BuiltInCharacterStyles();

// The whole .vrm file of one character.
std::vector<uint8_t> MakeMannequinVrm(const MannequinStyle& style);

}  // namespace tv
