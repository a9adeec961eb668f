#pragma once
// Small VRM files made in the tests: a 22-node humanoid (the required bones,
// a neck, a three-joint hair chain under the head and a mesh node) with one
// skinned mesh of two morph targets ("blink", "aa"), in VRM 1.0 or VRM 0.x
// form. Tests edit the document before taking the bytes.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/vrm/glb_writer.h"

namespace tv::test {

enum class MiniVersion { V1, V0 };

struct MiniVrm {
  GlbWriter writer;
  // Node indices.
  int root = 0, hips = 1, spine = 2, neck = 3, head = 4;
  int hair[3] = {19, 20, 21};
  int body = 22;
  int mesh = 0;
  std::vector<uint8_t> Bytes() const { return writer.Bytes(); }
};

MiniVrm MakeMiniVrm(MiniVersion version = MiniVersion::V1);

// The shared test assets folder when it holds files, else empty.
std::filesystem::path SharedAssets();

}  // namespace tv::test
