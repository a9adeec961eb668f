/*
 * Feeds generated and shared model files to ReadVrm and ReadVrmFile and checks the VrmDocument
 * that comes back. A document has two linked halves: d.vrm holds the avatar data and refers by
 * index to nodes and images in d.asset. The reading tests compare both halves for VRM 1.0 and 0.x
 * input, where 0.x is migrated into the same fields as 1.0. The damage tests build a good model,
 * break one thing in its JSON or its finished bytes, and expect a FormatError. JSON edits have to
 * be made before Bytes() is called, byte edits after it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>

#include "platform/errors.h"
#include "platform/vrm/vrm_reader.h"
#include "tests/vrm/vrm_fixtures.h"

namespace tv {
namespace {

using test::MakeMiniVrm;
using test::MiniVersion;

// Follows a 1.0 file through the whole reader: bones, meta, expressions, springs, then the
// mirrored geometry and decoded image. The ASSERT lines stand before indexing or dereferencing,
// because a failed EXPECT would carry on into an element that is not there.
TEST(VrmReader, ReadsMiniVrm1) {
  auto m = MakeMiniVrm(MiniVersion::V1);
  VrmDocument d = ReadVrm(m.Bytes());
  EXPECT_EQ(d.vrm.version, VrmVersion::V1);
  EXPECT_EQ(d.vrm.humanoid.Node(VrmBone::Hips), m.hips);
  EXPECT_EQ(d.vrm.humanoid.Node(VrmBone::Head), m.head);
  EXPECT_EQ(d.vrm.humanoid.Count(), 18);
  EXPECT_EQ(d.vrm.meta.name, "Mini");
  EXPECT_EQ(d.vrm.meta.authors, (std::vector<std::string>{"Tester", "Second"}));
  EXPECT_EQ(d.vrm.meta.commercial_usage, CommercialUsage::Corporation);
  EXPECT_EQ(d.vrm.meta.credit_notation, CreditNotation::Unnecessary);
  EXPECT_TRUE(d.vrm.meta.allow_excessively_violent_usage);
  EXPECT_EQ(d.vrm.meta.thumbnail_image, 0);
  // Presets in preset order, then custom.
  ASSERT_EQ(d.vrm.expressions.size(), 4u);
  EXPECT_EQ(d.vrm.expressions[0].key.name, "happy");
  EXPECT_EQ(d.vrm.expressions[1].key.name, "aa");
  EXPECT_EQ(d.vrm.expressions[2].key.name, "blink");
  EXPECT_EQ(d.vrm.expressions[3].key, ExpressionKey::Custom("wink"));
  EXPECT_TRUE(d.vrm.expressions[0].is_binary);
  EXPECT_EQ(d.vrm.expressions[1].override_blink, ExpressionOverride::Block);
  ASSERT_EQ(d.vrm.springs.size(), 1u);
  EXPECT_EQ(d.vrm.springs[0].joints.size(), 3u);
  EXPECT_EQ(d.vrm.colliders.size(), 2u);
  EXPECT_TRUE(d.vrm.colliders[1].capsule);
  // Mirrored into the engine frame: the model keeps facing +Z (the hair stays
  // behind the head) and its left moves from +X to -X.
  EXPECT_FLOAT_EQ(d.asset.nodes[static_cast<size_t>(m.hair[0])].translation.z, -0.1f);
  // The humanoid table stores node indices, so a bone's translation is found by using its entry as
  // an index into d.asset.nodes.
  EXPECT_FLOAT_EQ(d.asset.nodes[static_cast<size_t>(d.vrm.humanoid.Node(VrmBone::LeftHand))].translation.x, -0.25f);
  ASSERT_TRUE(d.asset.images[0].pixels);
  EXPECT_EQ(d.asset.images[0].pixels->Width(), 2);
  EXPECT_TRUE(d.asset.materials[0].has_mtoon);
}

// The 0.x file has to end in the same structures as 1.0, so these checks cover the conversion
// rules rather than the raw file fields. The mirror axis is Z here, whereas the 1.0 model above
// has its x negated.
TEST(VrmReader, MigratesMiniVrm0) {
  auto m = MakeMiniVrm(MiniVersion::V0);
  VrmDocument d = ReadVrm(m.Bytes());
  EXPECT_EQ(d.vrm.version, VrmVersion::V0);
  EXPECT_EQ(d.asset.mirror, MirrorAxis::Z);
  EXPECT_EQ(d.vrm.humanoid.Node(VrmBone::LeftHand), 13);
  EXPECT_EQ(d.vrm.meta.name, "Mini0");
  EXPECT_EQ(d.vrm.meta.authors, std::vector<std::string>{"Old Tester"});
  EXPECT_EQ(d.vrm.meta.avatar_permission, AvatarPermission::Everyone);
  EXPECT_TRUE(d.vrm.meta.allow_excessively_sexual_usage);
  EXPECT_FALSE(d.vrm.meta.allow_excessively_violent_usage);
  // A non-commercial licence overrides "Allow".
  EXPECT_EQ(d.vrm.meta.commercial_usage, CommercialUsage::PersonalNonProfit);
  EXPECT_EQ(d.vrm.meta.modification, Modification::AllowModificationRedistribution);
  EXPECT_EQ(d.vrm.meta.thumbnail_image, 0);
  ASSERT_EQ(d.vrm.expressions.size(), 4u);
  EXPECT_EQ(d.vrm.expressions[0].key.name, "happy");
  EXPECT_TRUE(d.vrm.expressions[0].is_binary);
  // VRM 0.x states blend shape weights from 0 to 100, while the document holds fractions, so half
  // weight must read as 0.5.
  EXPECT_FLOAT_EQ(d.vrm.expressions[0].morph_target_binds[0].weight, 0.5f);
  EXPECT_EQ(d.vrm.expressions[1].key.name, "aa");
  EXPECT_EQ(d.vrm.expressions[2].key.name, "blink");
  EXPECT_EQ(d.vrm.expressions[3].key, ExpressionKey::Custom("Smirk"));
  ASSERT_EQ(d.vrm.springs.size(), 1u);
  EXPECT_EQ(d.vrm.springs[0].joints.size(), 3u);
  EXPECT_TRUE(d.vrm.springs[0].virtual_tail);
  EXPECT_FLOAT_EQ(d.vrm.look_at.horizontal_outer.output_scale, 12.0f);
  ASSERT_TRUE(d.asset.materials[0].has_mtoon);
  EXPECT_EQ(d.asset.materials[0].mtoon.outline_mode, MToonOutlineMode::World);
  // MToon for VRM 0.x gives world outline widths in centimetres and this field is in metres, so
  // 0.002 corresponds to 0.2 cm.
  EXPECT_FLOAT_EQ(d.asset.materials[0].mtoon.outline_width, 0.002f);
}

TEST(VrmReader, SharedAssetsLoad) {
  auto dir = test::SharedAssets();
  if (dir.empty()) GTEST_SKIP() << "shared test assets are absent";
  int count = 0;
  // The iterator does not descend into subfolders, so files under "corpus" are not part of this
  // count.
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    if (e.path().extension() != ".vrm") continue;
    SCOPED_TRACE(e.path().filename().string());
    VrmDocument d = ReadVrmFile(e.path());
    EXPECT_TRUE(d.vrm.humanoid.Has(VrmBone::Hips));
    // Fifteen is the number of bones VRM 1.0 requires: hips, spine and head, plus three for each
    // of the four limbs.
    EXPECT_GE(d.vrm.humanoid.Count(), 15);
    EXPECT_FALSE(d.asset.nodes.empty());
    ++count;
  }
  // Without this lower bound a folder holding no .vrm files would pass, since the loop body would
  // never run.
  EXPECT_GE(count, 4);
  VrmDocument crypto = ReadVrmFile(dir / "cryptovoxels.vrm");
  EXPECT_EQ(crypto.vrm.version, VrmVersion::V0);
  EXPECT_EQ(crypto.vrm.humanoid.Count(), 43);
  VrmDocument uv = ReadVrmFile(dir / "VRMC_materials_mtoon_UV_Animation_Test.vrm");
  EXPECT_EQ(uv.vrm.humanoid.Count(), 53);
  // One moving material is enough; the loop ORs over the materials, so still ones in the same file
  // do no harm.
  bool scrolls = false;
  for (const auto& mat : uv.asset.materials)
    scrolls |= mat.has_mtoon && (mat.mtoon.uv_scroll_x != 0 || mat.mtoon.uv_scroll_y != 0 || mat.mtoon.uv_rotation != 0);
  EXPECT_TRUE(scrolls);
  VrmDocument bin = ReadVrmFile(dir / "VRMC_vrm_expressions_isBinary_Overridden.vrm");
  const VrmExpression* happy = bin.vrm.FindExpression(ExpressionPreset::Happy);
  ASSERT_NE(happy, nullptr);
  EXPECT_NE(bin.vrm.FindExpression(ExpressionPreset::Blink), nullptr);
}

// One toon material sweep saved as VRM 0.x and as VRM 1.0 by the same tool:
// both read to the same UV transform and scroll.
TEST(VrmReader, SharedToonSweepReadsAlikeInBothVersions) {
  // Materials are paired by name, not by position, so the two exports may list them in different
  // orders.
  auto dir = test::SharedAssets();
  if (dir.empty()) GTEST_SKIP() << "shared test assets are absent";
  const VrmDocument v0 = ReadVrmFile(dir / "corpus" / "blender_mtoon1_2_20_61_vrm0.vrm");
  const VrmDocument v1 = ReadVrmFile(dir / "corpus" / "blender_mtoon1_2_20_61_vrm1.vrm");
  int compared = 0;
  for (const GltfMaterial& a : v0.asset.materials)
    for (const GltfMaterial& b : v1.asset.materials) {
      if (a.name != b.name) continue;
      SCOPED_TRACE(a.name);
      // A failed ASSERT leaves the test at once, so the toon fields below are compared when both
      // sides really have them.
      ASSERT_TRUE(a.has_mtoon && b.has_mtoon);
      EXPECT_FLOAT_EQ(a.mtoon.uv_scroll_x, b.mtoon.uv_scroll_x);
      EXPECT_FLOAT_EQ(a.mtoon.uv_scroll_y, b.mtoon.uv_scroll_y);
      EXPECT_EQ(a.base_color_texture.offset, b.base_color_texture.offset);
      EXPECT_EQ(a.base_color_texture.scale, b.base_color_texture.scale);
      ++compared;
    }
  // Unmatched names are skipped silently above, so this count is what proves that the pairs were
  // found and compared.
  EXPECT_EQ(compared, 4);
}

// Damaged files: each must raise FormatError with a message naming the fault.
struct Damage {
  const char* name;
  std::function<std::vector<uint8_t>()> make;
  const char* message;
};

// Changes the JSON of a fresh model before it is serialised. The container is written after the
// edit, so its lengths fit the new JSON and the reader gets as far as the edited value.
std::vector<uint8_t> Edited(const std::function<void(Json&)>& edit) {
  auto m = MakeMiniVrm();
  edit(m.writer.Doc());
  return m.Bytes();
}

// Overwrites four bytes in host byte order; GLB fields are little-endian. There is no bounds
// check, so at + 4 must not exceed the buffer size.
void PutU32(std::vector<uint8_t>& b, size_t at, uint32_t v) { std::memcpy(b.data() + at, &v, 4); }

TEST(VrmReader, RefusesDamagedFiles) {
  // GLB offsets used below: magic at 0, version at 4, first chunk length at 12, first chunk data
  // at 20. Cutting to 12 bytes leaves a complete header whose stated total length is no longer
  // there. The JSON cases go through Edited instead, and each expected fragment ties the refusal
  // to its own fault.
  const std::vector<Damage> cases = {
      {"empty", [] { return std::vector<uint8_t>{}; }, "empty"},
      {"truncated", [] { auto b = MakeMiniVrm().Bytes(); b.resize(b.size() / 2); return b; }, "truncated"},
      {"header only", [] { auto b = MakeMiniVrm().Bytes(); b.resize(12); return b; }, "truncated"},
      {"wrong magic", [] { auto b = MakeMiniVrm().Bytes(); b[0] = 'X'; return b; }, "wrong magic"},
      {"chunk past end", [] { auto b = MakeMiniVrm().Bytes(); PutU32(b, 12, 0x7fffffff); return b; }, "past the end"},
      {"bad version", [] { auto b = MakeMiniVrm().Bytes(); PutU32(b, 4, 3); return b; }, "version"},
      {"garbage json",
       [] {
         auto b = MakeMiniVrm().Bytes();
         // Bytes 20 to 39 are the start of the JSON text. The chunk lengths before them stay
         // intact, so it is the parser that fails and not the framing.
         for (size_t i = 20; i < 40; ++i) b[i] = '#';
         return b;
       },
       "JSON"},
      {"accessor past its buffer",
       [] { return Edited([](Json& d) { d["accessors"][0]["count"] = 100000; }); }, "runs past"},
      {"view past its buffer",
       [] { return Edited([](Json& d) { d["bufferViews"][0]["byteLength"] = 1u << 30; }); }, "runs past"},
      {"index past vertex count",
       [] {
         return Edited([](Json& d) {
           // Point the index accessor at the position floats, whose words exceed 8.
           d["accessors"][5]["bufferView"] = 0;
           // Eight indices have to fit inside the view, or the reader could stop at the "runs
           // past" fault instead of reaching the index values.
           d["accessors"][5]["count"] = 8;
         });
       },
       "past the vertex count"},
      {"sparse index past accessor",
       [] {
         return Edited([](Json& d) {
           // Component type 5125 is a 32-bit unsigned integer, so the one sparse index is taken
           // from the first word of view 0, which holds position floats. The bits of a float such
           // as 1.0 read as 1065353216, far past any vertex count here.
           d["accessors"][1]["sparse"] = {{"count", 1},
                                           {"indices", {{"bufferView", 0}, {"componentType", 5125}}},
                                           {"values", {{"bufferView", 0}}}};
         });
       },
       "past the accessor"},
      {"missing humanoid bones",
       [] { return Edited([](Json& d) { d["extensions"]["VRMC_vrm"]["humanoid"]["humanBones"].erase("head"); }); },
       "missing humanoid bones: head"},
      {"bone on a missing node",
       [] { return Edited([](Json& d) { d["extensions"]["VRMC_vrm"]["humanoid"]["humanBones"]["hips"]["node"] = 999; }); },
       "does not exist"},
      {"not a VRM", [] { return Edited([](Json& d) { d.erase("extensions"); }); }, "no VRM extension"},
      {"outside file",
       [] { return Edited([](Json& d) { d["images"][0] = {{"uri", "../../etc/passwd"}}; }); }, "outside file"},
      {"node cycle", [] { return Edited([](Json& d) { d["nodes"][1]["children"].push_back(0); }); }, "cycle"},
  };
  // ADD_FAILURE does not end the test, so one accepted file does not hide the cases after it. An
  // exception of another type is not caught here and fails the test.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> bytes = c.make();
    try {
      ReadVrm(bytes);
      ADD_FAILURE() << "accepted";
    } catch (const FormatError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST(VrmReader, RefusesHugeImage) {
  auto m = MakeMiniVrm();
  // Replace the picture by a PNG whose header claims 60000 x 60000 pixels.
  Image small(1, 1, Rgba8{1, 2, 3, 255});
  // The file starts as a real 1 x 1 PNG, so its signature and chunk layout are right and just the
  // two size fields are replaced.
  std::vector<uint8_t> png = EncodePng(small);
  uint32_t side = 60000;
  // PNG stores integers big-endian: 60000 is 0xEA60, giving the bytes 00 00 EA 60. Width lies at
  // offset 16 and height at 20, after the 8-byte signature and the length and type of the header
  // chunk. At four bytes a pixel the claimed picture would need 14.4 GB.
  uint8_t be[4] = {uint8_t(side >> 24), uint8_t(side >> 16), uint8_t(side >> 8), uint8_t(side)};
  std::memcpy(png.data() + 16, be, 4);
  std::memcpy(png.data() + 20, be, 4);
  // The new image is appended after the model's own image 0 and so gets index 1. Texture 0 is
  // pointed at it, and the error must name images[1].
  m.writer.AddImage(png, "image/png");
  m.writer.Doc()["textures"][0]["source"] = 1;
  try {
    ReadVrm(m.Bytes());
    ADD_FAILURE() << "accepted";
  } catch (const FormatError& e) {
    EXPECT_NE(std::string(e.what()).find("images[1]"), std::string::npos) << e.what();
  }
}

TEST(VrmReader, EveryTruncationIsRefused) {
  std::vector<uint8_t> bytes = MakeMiniVrm().Bytes();
  // Tries the prefix lengths 0, 97, 194 and so on, always below the full size, so the complete
  // file is never among them. The span views the original bytes without copying them.
  for (size_t n = 0; n < bytes.size(); n += 97) {
    std::span<const uint8_t> part(bytes.data(), n);
    EXPECT_THROW(ReadVrm(part), FormatError) << n;
  }
}

// Numbers far outside what a field holds are brought into its range, never
// converted out of range.
TEST(VrmReader, OutOfRangeMaterialNumbersAreClamped) {
  // One number written into the first material. The version decides where in the JSON the key
  // goes, and check inspects the material after reading.
  struct Case {
    const char* name;
    MiniVersion version;
    const char* key;
    double value;
    std::function<void(const GltfMaterial&)> check;
  };
  // The queue offset is rounded and then held within -9 to 9: 3.6 gives 4 and 1e20 gives 9. Blend
  // mode goes to the nearer end, Opaque or Blend, while both extremes of cull mode must end
  // neither double sided nor front culled. An outline width of 1e300 is beyond the float range of
  // about 3.4e38, so a plain conversion could not give a finite value.
  const std::vector<Case> cases = {
      {"render queue 1e20", MiniVersion::V1, "renderQueueOffsetNumber", 1e20,
       [](const GltfMaterial& m) { EXPECT_EQ(m.mtoon.render_queue_offset, 9); }},
      {"render queue -1e20", MiniVersion::V1, "renderQueueOffsetNumber", -1e20,
       [](const GltfMaterial& m) { EXPECT_EQ(m.mtoon.render_queue_offset, -9); }},
      {"render queue 3.6", MiniVersion::V1, "renderQueueOffsetNumber", 3.6,
       [](const GltfMaterial& m) { EXPECT_EQ(m.mtoon.render_queue_offset, 4); }},
      {"blend mode 1e20", MiniVersion::V0, "_BlendMode", 1e20,
       [](const GltfMaterial& m) { EXPECT_EQ(m.alpha_mode, GltfAlphaMode::Blend); }},
      {"blend mode -1e20", MiniVersion::V0, "_BlendMode", -1e20,
       [](const GltfMaterial& m) { EXPECT_EQ(m.alpha_mode, GltfAlphaMode::Opaque); }},
      {"cull mode 1e20", MiniVersion::V0, "_CullMode", 1e20,
       [](const GltfMaterial& m) { EXPECT_FALSE(m.double_sided || m.mtoon.cull_front); }},
      {"cull mode -1e20", MiniVersion::V0, "_CullMode", -1e20,
       [](const GltfMaterial& m) { EXPECT_FALSE(m.double_sided || m.mtoon.cull_front); }},
      {"outline width 1e300", MiniVersion::V0, "_OutlineWidth", 1e300,
       [](const GltfMaterial& m) { EXPECT_TRUE(std::isfinite(m.mtoon.outline_width)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto m = MakeMiniVrm(c.version);
    Json& doc = m.writer.Doc();
    // In 1.0 the toon values sit in an extension of the material itself. In 0.x they sit in a
    // document-level list whose entries match the materials by index, hence entry 0 for material
    // 0.
    if (c.version == MiniVersion::V1)
      doc["materials"][0]["extensions"]["VRMC_materials_mtoon"][c.key] = c.value;
    else
      doc["extensions"]["VRM"]["materialProperties"][0]["floatProperties"][c.key] = c.value;
    VrmDocument d = ReadVrm(m.Bytes());
    ASSERT_TRUE(d.asset.materials[0].has_mtoon);
    c.check(d.asset.materials[0]);
  }
}

}  // namespace
}  // namespace tv
