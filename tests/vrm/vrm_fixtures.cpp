/*
 * Writes a small but complete VRM file into a GlbWriter, in 1.0 or 0.x form, and finds the folder
 * of shared samples. One node table drives the work: its offsets give the world positions behind
 * the inverse bind matrices, its parent numbers give the child lists, and its bone names give the
 * humanoid map. Mesh, skin, material, texture and image are each the first of their kind, so they
 * refer to one another by the literal index 0. The two forms share geometry and nodes and part
 * ways at the material and extension data. The writer is returned still editable, so tests can
 * change the document before taking its bytes.
 */
#include "tests/vrm/vrm_fixtures.h"

#include "platform/image.h"

namespace tv::test {

namespace {
// One row of the skeleton; its row number becomes its glTF node index. The offset is relative to
// the parent and written in the VRM 1.0 frame.
struct NodeDef {
  const char* name;
  const char* bone;  // VRM 1.0 bone name, "" for none
  // Row number of the parent, or -1 for the root. A parent must stand before its children, because
  // world positions are summed in one pass from top to bottom.
  int parent;
  Vector3 t;
};

// glTF frame: +Y up, the model faces +Z (VRM 1.0); the VRM 0.x form negates
// X and Z so that it faces -Z as those files do.
const NodeDef kNodes[] = {
    {"Root", "", -1, {0, 0, 0}},
    {"Hips", "hips", 0, {0, 1.0f, 0}},
    {"Spine", "spine", 1, {0, 0.15f, 0}},
    {"Neck", "neck", 2, {0, 0.35f, 0}},
    {"Head", "head", 3, {0, 0.1f, 0}},
    {"LeftUpperLeg", "leftUpperLeg", 1, {0.1f, -0.05f, 0}},
    {"LeftLowerLeg", "leftLowerLeg", 5, {0, -0.45f, 0}},
    {"LeftFoot", "leftFoot", 6, {0, -0.45f, 0}},
    {"RightUpperLeg", "rightUpperLeg", 1, {-0.1f, -0.05f, 0}},
    {"RightLowerLeg", "rightLowerLeg", 8, {0, -0.45f, 0}},
    {"RightFoot", "rightFoot", 9, {0, -0.45f, 0}},
    {"LeftUpperArm", "leftUpperArm", 2, {0.2f, 0.3f, 0}},
    {"LeftLowerArm", "leftLowerArm", 11, {0.25f, 0, 0}},
    {"LeftHand", "leftHand", 12, {0.25f, 0, 0}},
    {"RightUpperArm", "rightUpperArm", 2, {-0.2f, 0.3f, 0}},
    {"RightLowerArm", "rightLowerArm", 14, {-0.25f, 0, 0}},
    {"RightHand", "rightHand", 15, {-0.25f, 0, 0}},
    {"LeftEye", "leftEye", 4, {0.03f, 0.05f, 0.08f}},
    {"RightEye", "rightEye", 4, {-0.03f, 0.05f, 0.08f}},
    {"Hair1", "", 4, {0, 0.1f, -0.1f}},
    {"Hair2", "", 19, {0, -0.1f, 0}},
    {"Hair3", "", 20, {0, -0.1f, 0}},
    {"Body", "", 0, {0, 0, 0}},
};
// The count follows the table, but the row order is fixed by its users: the index fields of
// MiniVrm and the literal node numbers in the tests rely on it. A row put in the middle would
// shift them all.
constexpr int kNodeCount = sizeof(kNodes) / sizeof(kNodes[0]);

// The bones in the table are spelled the same in both forms, so the name passes through unchanged.
std::string V0Bone(const std::string& b) { return b; }
}  // namespace

MiniVrm MakeMiniVrm(MiniVersion version) {
  MiniVrm m;
  GlbWriter& w = m.writer;
  Json& doc = w.Doc();
  const bool v0 = version == MiniVersion::V0;
  // Negating X and Z together is a half turn about Y and not a mirror, so the triangles keep their
  // winding. The left hand's offset (0.25, 0, 0) becomes (-0.25, 0, 0) in the 0.x form.
  auto frame = [&](Vector3 v) { return v0 ? Vector3(-v.x, v.y, -v.z) : v; };

  // World positions of the nodes, for the mesh.
  std::vector<Vector3> world(kNodeCount);
  // Plain addition is enough, since no node is rotated or scaled. LeftHand in the 1.0 form ends at
  // x = 0.2 + 0.25 + 0.25 = 0.7 and y = 1 + 0.15 + 0.3 = 1.45.
  for (int i = 0; i < kNodeCount; ++i)
    world[i] = (kNodes[i].parent >= 0 ? world[kNodes[i].parent] : Vector3(0.0f)) + frame(kNodes[i].t);

  // A quad strip around the spine and head: 8 vertices, skinned to hips,
  // spine and head, with two morph targets.
  std::vector<Vector3> pos, nrm, blink, aa;
  std::vector<Vector2> uv;
  std::vector<glm::u16vec4> joints;
  std::vector<Vector4> weights;
  const float ys[4] = {1.0f, 1.2f, 1.5f, 1.7f};
  const uint16_t js[4] = {0, 1, 1, 2};  // skin joint numbers: hips, spine, head
  for (int r = 0; r < 4; ++r)
    for (int s = 0; s < 2; ++s) {
      pos.push_back(frame({s ? 0.1f : -0.1f, ys[r], 0.1f}));
      nrm.push_back(frame({0, 0, 1}));
      // V runs from 1 at the bottom row to 0 at the top, because glTF measures it downwards from
      // the top of the picture.
      uv.push_back({s ? 1.0f : 0.0f, 1.0f - r / 3.0f});
      joints.push_back({js[r], 0, 0, 0});
      weights.push_back({1, 0, 0, 0});
      // Morph targets hold offsets and not positions: "blink" lowers the top row by 0.02, "aa"
      // shifts the row below it by 0.01 along Z, and the other vertices get zero.
      blink.push_back(r == 3 ? Vector3(0, -0.02f, 0) : Vector3(0.0f));
      aa.push_back(r == 2 ? Vector3(0, 0, 0.01f) : Vector3(0.0f));
    }
  std::vector<uint32_t> idx;
  for (uint32_t r = 0; r < 3; ++r) {
    // a and b are the lower pair of a quad, c and d the pair above. Row 0 gives the triangles 0,
    // 1, 3 and 0, 3, 2, counterclockwise from the front as glTF expects. Three quads make 18
    // indices.
    uint32_t a = r * 2, b = a + 1, c = a + 2, d = a + 3;
    idx.insert(idx.end(), {a, b, d, a, d, c});
  }
  Json prim = {{"attributes",
                {{"POSITION", w.AddVec3(pos, true)},
                 {"NORMAL", w.AddVec3(nrm)},
                 {"TEXCOORD_0", w.AddVec2(uv)},
                 {"JOINTS_0", w.AddJoints(joints)},
                 {"WEIGHTS_0", w.AddVec4(weights)}}},
               {"indices", w.AddIndices(idx)},
               {"material", 0},
               {"targets", Json::array({{{"POSITION", w.AddVec3(blink, true)}}, {{"POSITION", w.AddVec3(aa, true)}}})}};
  // The names follow the order of the targets above. Expressions address a target by number and
  // tests look it up by name, so the two lists must stay in step.
  m.mesh = w.Push("meshes", {{"name", "Face"},
                             {"primitives", Json::array({prim})},
                             {"extras", {{"targetNames", {"blink", "aa"}}}}});

  // Inverse bind matrices: translations by minus the joint's world position.
  const int skin_joints[3] = {m.hips, m.spine, m.head};
  std::vector<Matrix4x4> ibm;
  // With translations alone, the inverse is the negated world position. The head rests at y = 1 +
  // 0.15 + 0.35 + 0.1 = 1.6, so its matrix moves by -1.6.
  for (int j : skin_joints) ibm.push_back(Mat4::Translate(-world[j]));
  w.Push("skins", {{"joints", {m.hips, m.spine, m.head}}, {"inverseBindMatrices", w.AddMat4(ibm)}});

  for (int i = 0; i < kNodeCount; ++i) {
    Json n = {{"name", kNodes[i].name}};
    Vector3 t = frame(kNodes[i].t);
    // A zero offset is left out, as glTF takes a missing translation as zero. This applies to Root
    // and Body.
    if (t != Vector3(0.0f)) n["translation"] = {JsonFromFloat(t.x), JsonFromFloat(t.y), JsonFromFloat(t.z)};
    Json children = Json::array();
    for (int c = 0; c < kNodeCount; ++c)
      if (kNodes[c].parent == i) children.push_back(c);
    // glTF does not allow an empty children array, so leaf nodes get no such key.
    if (!children.empty()) n["children"] = children;
    if (i == m.body) n["mesh"] = m.mesh, n["skin"] = 0;
    w.Push("nodes", std::move(n));
  }
  doc["scenes"] = Json::array({{{"nodes", {0}}}});
  doc["scene"] = 0;

  // A 2 x 2 picture for the material and the thumbnail.
  Image img(2, 2, Rgba8{200, 150, 120, 255});
  // The picture becomes image 0 and the texture below wraps it as texture 0. The 1.0 thumbnail
  // refers to the image, the 0.x one to the texture.
  w.AddImage(EncodePng(img), "image/png", "skin");
  w.Push("textures", {{"source", 0}});
  Json mat = {{"name", "Skin"}, {"pbrMetallicRoughness", {{"baseColorTexture", {{"index", 0}}}}}};
  if (!v0)
    mat["extensions"] = {{"VRMC_materials_mtoon",
                          {{"specVersion", "1.0"}, {"shadeColorFactor", {0.5, 0.3, 0.3}}, {"shadingToonyFactor", 0.8}}}};
  w.Push("materials", std::move(mat));

  if (!v0) {
    Json bones = Json::object();
    // An empty bone name marks a node outside the humanoid, which leaves out Root, the hair and
    // Body.
    for (int i = 0; i < kNodeCount; ++i)
      if (kNodes[i].bone[0]) bones[kNodes[i].bone] = {{"node", i}};
    // A 1.0 bind names the node that carries the mesh and uses weights from 0 to 1.
    auto bind = [&](int index, double weight) {
      return Json::array({Json{{"node", m.body}, {"index", index}, {"weight", weight}}});
    };
    Json presets = Json::object();
    presets["blink"] = {{"morphTargetBinds", bind(0, 1.0)}};
    presets["aa"] = {{"morphTargetBinds", bind(1, 1.0)}, {"overrideBlink", "block"}};
    // "happy" drives the same target as "aa" at half strength, just as "wink" below does with
    // "blink".
    presets["happy"] = {{"isBinary", true}, {"morphTargetBinds", bind(1, 0.5)}, {"overrideMouth", "blend"}};
    Json custom = Json::object();
    custom["wink"] = {{"morphTargetBinds", bind(0, 0.5)}};
    // Each look-at range maps up to 90 degrees of gaze onto up to 10 degrees of eye turn, so a yaw
    // of 45 turns the eye by 5.
    Json vrm = {
        {"specVersion", "1.0"},
        {"meta",
         {{"name", "Mini"},
          {"version", "1"},
          {"authors", {"Tester", "Second"}},
          {"licenseUrl", "https://vrm.dev/licenses/1.0/"},
          {"thumbnailImage", 0},
          {"avatarPermission", "everyone"},
          {"commercialUsage", "corporation"},
          {"allowExcessivelyViolentUsage", true},
          {"creditNotation", "unnecessary"},
          {"modification", "allowModification"}}},
        {"humanoid", {{"humanBones", bones}}},
        {"expressions", {{"preset", presets}, {"custom", custom}}},
        {"lookAt",
         {{"type", "bone"},
          {"offsetFromHeadBone", {0, 0.05, 0}},
          {"rangeMapHorizontalInner", {{"inputMaxValue", 90}, {"outputScale", 10}}},
          {"rangeMapHorizontalOuter", {{"inputMaxValue", 90}, {"outputScale", 10}}},
          {"rangeMapVerticalDown", {{"inputMaxValue", 90}, {"outputScale", 10}}},
          {"rangeMapVerticalUp", {{"inputMaxValue", 90}, {"outputScale", 10}}}}}};
    // With zero stiffness nothing pulls the hair back to its rest shape, which leaves gravity,
    // drag and the two colliders to act on it. The last joint gives only its node: it ends the
    // chain and has no settings of its own.
    Json spring = {
        {"specVersion", "1.0"},
        {"colliders", {{{"node", m.head}, {"shape", {{"sphere", {{"offset", {0, 0, 0}}, {"radius", 0.08}}}}}},
                       {{"node", m.spine}, {"shape", {{"capsule", {{"offset", {0, 0, 0}}, {"radius", 0.05}, {"tail", {0, 0.3, 0}}}}}}}}},
        {"colliderGroups", {{{"name", "Body"}, {"colliders", {0, 1}}}}},
        {"springs",
         {{{"name", "Hair"},
           {"colliderGroups", {0}},
           {"joints", {{{"node", m.hair[0]}, {"stiffness", 0.0}, {"gravityPower", 1.0}, {"dragForce", 0.4}, {"hitRadius", 0.02}},
                       {{"node", m.hair[1]}, {"stiffness", 0.0}, {"gravityPower", 1.0}, {"dragForce", 0.4}, {"hitRadius", 0.02}},
                       {{"node", m.hair[2]}}}}}}}};
    doc["extensionsUsed"] = {"VRMC_vrm", "VRMC_springBone", "VRMC_materials_mtoon"};
    doc["extensions"] = {{"VRMC_vrm", vrm}, {"VRMC_springBone", spring}};
  } else {
    Json bones = Json::array();
    for (int i = 0; i < kNodeCount; ++i)
      if (kNodes[i].bone[0]) bones.push_back({{"bone", V0Bone(kNodes[i].bone)}, {"node", i}});
    // Spellings such as "violentUssageName" and "stiffiness" are the real key names of VRM 0.x and
    // must stay. Binds here name the mesh and run from 0 to 100, so 50 equals 0.5 in the 1.0 form.
    // The spring group lists the first hair node only; the rest of the chain follows from its
    // children.
    Json vrm = {
        {"exporterVersion", "test"},
        {"specVersion", "0.0"},
        {"meta",
         {{"title", "Mini0"},
          {"version", "0"},
          {"author", "Old Tester"},
          {"texture", 0},
          {"allowedUserName", "Everyone"},
          {"violentUssageName", "Disallow"},
          {"sexualUssageName", "Allow"},
          {"commercialUssageName", "Allow"},
          {"licenseName", "CC_BY_NC"}}},
        {"humanoid", {{"humanBones", bones}}},
        {"blendShapeMaster",
         {{"blendShapeGroups",
           {{{"name", "Blink"}, {"presetName", "blink"}, {"binds", {{{"mesh", 0}, {"index", 0}, {"weight", 100}}}}},
            {{"name", "A"}, {"presetName", "a"}, {"binds", {{{"mesh", 0}, {"index", 1}, {"weight", 100}}}}},
            {{"name", "Joy"}, {"presetName", "joy"}, {"isBinary", true}, {"binds", {{{"mesh", 0}, {"index", 1}, {"weight", 50}}}}},
            {{"name", "Smirk"}, {"presetName", "unknown"}, {"binds", {{{"mesh", 0}, {"index", 0}, {"weight", 30}}}}}}}}},
        {"firstPerson",
         {{"firstPersonBone", m.head},
          {"firstPersonBoneOffset", {{"x", 0}, {"y", 0.06}, {"z", 0}}},
          {"lookAtTypeName", "Bone"},
          {"lookAtHorizontalOuter", {{"xRange", 90}, {"yRange", 12}}}}},
        {"secondaryAnimation",
         {{"boneGroups",
           {{{"comment", "Hair"}, {"stiffiness", 0.0}, {"gravityPower", 1.0}, {"gravityDir", {{"x", 0}, {"y", -1}, {"z", 0}}},
             {"dragForce", 0.4}, {"hitRadius", 0.02}, {"bones", {m.hair[0]}}, {"colliderGroups", {0}}}}},
          {"colliderGroups",
           {{{"node", m.head}, {"colliders", {{{"offset", {{"x", 0}, {"y", 0}, {"z", 0}}}, {"radius", 0.08}}}}}}}}},
        {"materialProperties",
         {{{"name", "Skin"},
           {"shader", "VRM/MToon"},
           {"floatProperties", {{"_ShadeToony", 0.9}, {"_ShadeShift", 0.0}, {"_OutlineWidthMode", 1}, {"_OutlineWidth", 0.2}}},
           {"vectorProperties", {{"_Color", {1, 1, 1, 1}}, {"_ShadeColor", {0.5, 0.5, 0.5, 1}}, {"_MainTex", {1, 1, 0, 0}}}},
           {"textureProperties", {{"_MainTex", 0}}}}}}};
    doc["extensionsUsed"] = {"VRM"};
    doc["extensions"] = {{"VRM", vrm}};
  }
  return m;
}

std::filesystem::path SharedAssets() {
  std::filesystem::path p = TOLVANE_SHARED_ASSETS;
  std::error_code ec;
  // The error_code overload makes a missing folder return an empty path where the plain one could
  // throw. A folder without a .vrm file directly inside it counts as absent too.
  if (!std::filesystem::is_directory(p, ec)) return {};
  for (const auto& e : std::filesystem::directory_iterator(p, ec))
    if (e.path().extension() == ".vrm") return p;
  return {};
}

}  // namespace tv::test
