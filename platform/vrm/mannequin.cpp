/*
 * Builds complete VRM 1.0 characters as GLB bytes from a style of proportions and colours, with no
 * model files read. The Builder first lays out the bones in world space, then hangs smooth closed
 * shapes on them, and last writes meshes, morph targets, materials, a software-drawn thumbnail and
 * the VRM data. The bone table is the shared ground: its indices serve as node numbers, and its
 * positions place the shapes and the spring chain. The skeleton therefore has to be finished
 * before any shape is made, and the shapes before anything is written.
 */
#include "platform/vrm/mannequin.h"

#include <array>
#include <cmath>
#include <functional>
#include <string>

#include "platform/image.h"
#include "platform/vrm/glb_writer.h"
#include "platform/vrm/gltf_scene.h"

namespace tv {

// The first style sets its names alone and keeps the defaults of MannequinStyle for the rest. The
// second is smaller with a larger head, and wears the scarf.
std::vector<MannequinStyle> BuiltInCharacterStyles() {
  MannequinStyle tolva;
  tolva.file = "tolva.vrm";
  tolva.name = "Tolva";

  MannequinStyle vane;
  vane.file = "vane.vrm";
  vane.name = "Vane";
  vane.scale = 0.84f;
  vane.head = 1.22f;
  vane.girth = 1.12f;
  vane.shoulders = 0.95f;
  vane.hips = 1.06f;
  vane.legs = 0.9f;
  vane.arms = 0.95f;
  vane.body = {0.96f, 0.66f, 0.5f};
  vane.joints = {0.36f, 0.32f, 0.48f};
  vane.hair = {0.32f, 0.2f, 0.42f};
  vane.accent = {0.98f, 0.8f, 0.25f};
  vane.iris = {0.35f, 0.18f, 0.1f};
  vane.backdrop = {0.98f, 0.9f, 0.8f};
  vane.accessory = MannequinAccessory::Scarf;
  return {tolva, vane};
}

namespace {

// Everything below is in glTF's frame: right-handed, +Y up, the character
// faces +Z and its left is +X.

Json J3(const Vector3& v) { return Json::array({JsonFromFloat(v.x), JsonFromFloat(v.y), JsonFromFloat(v.z)}); }

// Style colours are sRGB values, while glTF colour factors are linear, so colours pass through
// here on their way into a material.
Vector3 Linear(const Vector3& srgb) {
  return {GammaToLinear(srgb.x), GammaToLinear(srgb.y), GammaToLinear(srgb.z)};
}

// ---------------------------------------------------------------- skeleton
struct BoneDef {
  std::string name;
  std::string vrm;  // VRM bone name, "" for none
  int parent;
  Vector3 world;
};

struct Skeleton {
  std::vector<BoneDef> bones;
  // The returned index is also the glTF node number, because Write pushes the nodes in this order.
  // Inserting or sorting bones later would break the stored indices.
  int Add(std::string name, std::string vrm, int parent, Vector3 world) {
    bones.push_back({std::move(name), std::move(vrm), parent, world});
    return static_cast<int>(bones.size() - 1);
  }
  // The reference leads into `bones` and goes stale at the next Add, so a position is copied or
  // offset before another bone is added.
  const Vector3& At(int i) const { return bones[static_cast<size_t>(i)].world; }
};

// ---------------------------------------------------------------- meshes
enum Material { kBody, kJoints, kHair, kAccent, kEyeWhite, kIris, kDark, kMaterialCount };

// The vertex arrays run in parallel, with one entry per vertex in each; `idx` holds triangles that
// index into them.
struct Prim {
  int material = 0;
  std::vector<Vector3> pos, nrm;
  std::vector<Vector2> uv;
  std::vector<uint16_t> joint;  // skin joint number
  std::vector<int> part;        // face part, -1 for none
  std::vector<uint32_t> idx;
};

// A surface p(theta, phi) on theta in [0, theta_max], phi in [0, 2 pi),
// oriented so that d/dphi x d/dtheta points out.
using Surface = std::function<Vector3(float theta, float phi)>;

// Samples the surface on a grid of (rings + 1) by (segs + 1) vertices and appends it to `pr`. The
// first and last columns coincide in space but differ in uv, so the texture does not run backwards
// across the seam. 8 rings and 12 segments give 9 * 13 = 117 vertices.
void AddSurface(Prim& pr, const Surface& f, float theta_max, int rings, int segs, uint16_t joint, int part) {
  // Blobs pass pi here and the scarf's ring 2 pi, so 4 lies between the two cases.
  const bool closed = theta_max > 4.0f;  // a torus wraps in theta too
  const uint32_t base = static_cast<uint32_t>(pr.pos.size());
  const float e = 1e-3f;
  for (int i = 0; i <= rings; ++i) {
    float th = theta_max * static_cast<float>(i) / static_cast<float>(rings);
    // At a pole the derivative in phi vanishes and the cross product with it. The normal is
    // therefore taken slightly inside the range, while the vertex itself stays on the pole.
    float th_n = closed ? th : std::clamp(th, 2 * e, theta_max - 2 * e);
    for (int j = 0; j <= segs; ++j) {
      float ph = 2 * kPi * static_cast<float>(j) / static_cast<float>(segs);
      // Central differences in both directions. Dividing by e rather than 2e doubles the slopes,
      // which does not matter once the normal is normalised.
      Vector3 n = glm::cross((f(th_n, ph + e) - f(th_n, ph - e)) / e, (f(th_n + e, ph) - f(th_n - e, ph)) / e);
      float len = glm::length(n);
      pr.pos.push_back(f(th, ph));
      pr.nrm.push_back(len > 0 ? n / len : Vector3(0, 1, 0));
      pr.uv.push_back({static_cast<float>(j) / static_cast<float>(segs), static_cast<float>(i) / static_cast<float>(rings)});
      pr.joint.push_back(joint);
      pr.part.push_back(part);
    }
  }
  const uint32_t row = static_cast<uint32_t>(segs + 1);
  for (int i = 0; i < rings; ++i)
    for (int j = 0; j < segs; ++j) {
      uint32_t a = base + static_cast<uint32_t>(i) * row + static_cast<uint32_t>(j);
      uint32_t b = a + 1, c = a + row + 1, d = a + row;
      // On an open surface the first ring shrinks to a point, where a and b coincide, and the last
      // one too, where c and d do. The flat triangles there are left out: 8 rings of 12 segments
      // keep 192 - 24 = 168. A torus has no poles and keeps them all.
      if (closed || i > 0) pr.idx.insert(pr.idx.end(), {a, b, c});
      if (closed || i < rings - 1) pr.idx.insert(pr.idx.end(), {a, c, d});
    }
}

// A rounded segment: centre, long axis w with half-length `len`, radii a
// along u and b along v (u x v = w), radius scaled from t0 at -w to t1 at +w.
// `round` 1 gives an ellipsoid; below 1 the shape gets boxier, like a capsule.
struct Blob {
  Vector3 c{0.0f};
  Vector3 w{0, 1, 0};
  Vector3 hint{0, 0, 1};  // direction of u
  float a = 0.05f, b = 0.05f, len = 0.1f;
  float t0 = 1, t1 = 1;
  float round = 0.75f;
};

void AddBlob(Prim& pr, const Blob& bl, uint16_t joint, int part = -1, int rings = 8, int segs = 12) {
  Vector3 w = Vec3::Normalize(bl.w);
  // Takes the part along w out of the hint, so u is at right angles to the axis. A hint parallel
  // to w would leave nothing to normalise; Segment swaps such a hint.
  Vector3 u = Vec3::Normalize(bl.hint - w * glm::dot(w, bl.hint));
  Vector3 v = glm::cross(w, u);
  // A power that keeps the sign, since pow of a negative number with a fractional exponent is not
  // a number. At 45 degrees both sine and cosine are 0.707; with `round` 0.75 they become 0.771,
  // which pushes the surface out towards the corner of a box.
  auto spow = [](float x, float p) { return std::copysign(std::pow(std::fabs(x), p), x); };
  AddSurface(
      pr,
      [=](float th, float ph) {
        float t = spow(-std::cos(th), bl.round), r = spow(std::sin(th), bl.round);
        // t runs from -1 to 1 along the axis, so k is t0 at one end, t1 at the other and their
        // mean in the middle.
        float k = bl.t0 + (bl.t1 - bl.t0) * (t + 1) * 0.5f;
        return bl.c + u * (r * std::cos(ph) * bl.a * k) + v * (r * std::sin(ph) * bl.b * k) + w * (t * bl.len);
      },
      kPi, rings, segs, joint, part);
}

// A round segment from p to q with radii ra at p and rb at q, reaching
// `over` past both ends.
Blob Segment(Vector3 p, Vector3 q, float ra, float rb, float over, Vector3 hint = {0, 0, 1}) {
  Blob b;
  b.c = (p + q) * 0.5f;
  b.w = q - p;
  // A hint within about 25 degrees of the axis gives a poor cross direction, so X replaces it.
  // This serves the default Z hint, as an axis close to Z is far from X.
  if (std::fabs(glm::dot(Vec3::Normalize(b.w), Vec3::Normalize(hint))) > 0.9f) hint = {1, 0, 0};
  b.hint = hint;
  float avg = (ra + rb) * 0.5f;
  b.a = b.b = avg;
  // The taper is relative to the mean radius: 0.072 and 0.055 give a mean of 0.0635 and factors of
  // about 1.134 and 0.866. Callers that want an oval section pass 1 and 1, which makes both
  // factors 1, and set a and b themselves.
  b.t0 = ra / avg;
  b.t1 = rb / avg;
  b.len = glm::length(q - p) * 0.5f + over;
  return b;
}

// An exact sphere, because `round` is 1. Some callers change one half-axis afterwards to flatten
// it.
Blob Ball(Vector3 c, float r) {
  Blob b;
  b.c = c;
  b.a = b.b = b.len = r;
  b.round = 1;
  return b;
}

// ---------------------------------------------------------------- face
enum class PartKind { EyeWhite, Pupil, Brow, Mouth };

// What Morph needs to know about the shape a vertex belongs to. An eye and its pupil share the
// same centre and radii, so both deform as one.
struct FacePart {
  PartKind kind;
  int side;      // +1 left (+X), -1 right, 0 middle
  Vector3 c;     // eye centre (for pupils too), mouth centre
  Vector3 r;     // eye or mouth radii
  Vector3 inner{0.0f}, outer{0.0f};  // brow ends
};

// The morph targets in file order, with the expression each one plays.
const char* const kMorphs[] = {"happy", "angry", "sad",  "relaxed", "surprised", "aa",        "ih",
                               "ou",    "ee",    "oh",   "blink",   "blinkLeft", "blinkRight"};
constexpr int kMorphCount = sizeof(kMorphs) / sizeof(kMorphs[0]);

// The moved position of a face vertex at rest position p under morph `m`.
Vector3 Morph(const std::string& m, const FacePart& fp, Vector3 p, float eye_h) {
  Vector3 d = p - fp.c;
  auto squash = [&](float k, float level) { d.y = d.y * k + level; };
  switch (fp.kind) {
    case PartKind::EyeWhite:
    case PartKind::Pupil: {
      const float ey = fp.r.y;
      const float nx = std::clamp(d.x / fp.r.x, -1.0f, 1.0f);
      // The side factor mirrors the two eyes. The left eye sits at +X with the nose towards -X, so
      // nx = -1 with side +1 gives inner = 1, and the right eye gets the same at nx = +1.
      const float inner = std::max(0.0f, -nx * static_cast<float>(fp.side));  // towards the nose
      const float outer = std::max(0.0f, nx * static_cast<float>(fp.side));
      if (m == "blink" || (m == "blinkLeft" && fp.side > 0) || (m == "blinkRight" && fp.side < 0)) {
        // Flattens to a thin line a little below the centre: the top at +ey moves to -0.12 ey and
        // the bottom at -ey to -0.28 ey.
        squash(0.08f, -0.2f * ey);
      } else if (m == "happy") {
        // The squashed eye is bent into an arch. The middle is raised by 0.20 ey, while the
        // corners, where nx * nx is 1, drop by 0.12 ey.
        squash(0.22f, ey * (0.32f * (1 - nx * nx) - 0.12f));
      } else if (m == "relaxed") {
        squash(0.45f, -0.22f * ey);
      } else if (m == "angry") {
        // Moves the upper half alone, so the lid comes down and the lower edge stays. The height
        // factor is 0.55 from the middle outwards and falls towards 0.25 at the nose. "sad" does
        // the same towards the outer corner, from 0.8 to 0.45.
        if (d.y > 0) d.y = d.y * 0.55f - 0.3f * ey * inner * d.y / ey;
      } else if (m == "sad") {
        if (d.y > 0) d.y = d.y * 0.8f - 0.35f * ey * outer * d.y / ey;
      } else if (m == "surprised") {
        d *= 1.22f;
      }
      break;
    }
    case PartKind::Brow: {
      Vector3 io = fp.inner - fp.outer;
      // Position along the brow, 0 at the outer end and 1 at the end near the nose. "angry" thus
      // lowers the inner end by 0.65 h and the outer by 0.1 h, while "sad" raises the inner by 0.5
      // h and lowers the outer by 0.1 h.
      const float u = std::clamp(glm::dot(p - fp.outer, io) / glm::dot(io, io), 0.0f, 1.0f);
      const float h = eye_h;
      if (m == "happy") d.y += 0.25f * h;
      else if (m == "angry") d.y += -0.55f * h * u - 0.1f * h;
      else if (m == "sad") d.y += 0.5f * h * u - 0.1f * h * (1 - u);
      else if (m == "surprised") d.y += 0.6f * h;
      else if (m == "relaxed") d.y -= 0.1f * h;
      break;
    }
    case PartKind::Mouth: {
      const float my = fp.r.y;
      const float nx = std::clamp(d.x / fp.r.x, -1.0f, 1.0f);
      // kx and ky scale the mouth, lift moves the whole of it, and corners moves the ends, growing
      // with the square of nx. For "happy" the middle sinks by 0.4 my while the ends rise by 2.2 -
      // 0.4 = 1.8 my. nx was taken before d.x is scaled, so the bend does not depend on kx.
      auto shape = [&](float kx, float ky, float lift, float corners) {
        d.x *= kx;
        d.y = d.y * ky + lift * my + corners * my * nx * nx;
      };
      // The mouth opens mostly downwards: with height 4.2 and lift -1.5 the top edge goes to +2.7
      // my and the bottom to -5.7 my.
      if (m == "aa") shape(1.05f, 4.2f, -1.5f, 0);
      else if (m == "ih") shape(1.15f, 2.0f, -0.3f, 0);
      else if (m == "ou") shape(0.5f, 2.6f, -0.6f, 0), d.z += 0.3f * fp.r.z;
      else if (m == "ee") shape(1.3f, 1.8f, -0.3f, 0);
      else if (m == "oh") shape(0.7f, 3.6f, -1.2f, 0);
      else if (m == "happy") shape(1.2f, 1.8f, -0.4f, 2.2f);
      else if (m == "angry") shape(0.85f, 1.0f, 0.5f, -1.4f);
      else if (m == "sad") shape(0.9f, 1.2f, 0.8f, -1.8f);
      else if (m == "relaxed") shape(1.05f, 1.0f, -0.2f, 1.1f);
      else if (m == "surprised") shape(0.55f, 3.2f, -1.0f, 0);
      break;
    }
  }
  return fp.c + d;
}

// ---------------------------------------------------------------- thumbnail
struct Tri {
  Vector3 p[3], n[3];
  Vector3 base, shade;
};

// A toon-shaded front three-quarter view of the upper body, drawn in software.
Image DrawThumbnail(const std::vector<Tri>& tris, const MannequinStyle& style, float bottom, float top) {
  const int size = 256, ss = 3, big = size * ss;
  const Quaternion turn = Quat::AngleAxis(-22.0f, Vector3(0, 1, 0));
  const Vector3 light = Vec3::Normalize(Vector3(-0.45f, 0.6f, 0.65f));
  // The square covers the requested height plus 12 percent, so bottom to top fills about 686 of
  // the 768 rows.
  const float side = (top - bottom) * 1.12f;
  const float cx = 0, cy = (top + bottom) * 0.5f;
  std::vector<float> depth(static_cast<size_t>(big * big), -1e9f);
  std::vector<Vector3> color(static_cast<size_t>(big * big));
  for (int y = 0; y < big; ++y) {
    float t = static_cast<float>(y) / static_cast<float>(big);
    Vector3 bg = style.backdrop * (1.0f - 0.18f * t);
    for (int x = 0; x < big; ++x) color[static_cast<size_t>(y * big + x)] = bg;
  }
  // Flips y, as image rows count downwards, and leaves z unscaled for the depth test.
  auto to_px = [&](const Vector3& p) {
    return Vector3((p.x - cx) / side * static_cast<float>(big) + static_cast<float>(big) * 0.5f,
                   (cy - p.y) / side * static_cast<float>(big) + static_cast<float>(big) * 0.5f, p.z);
  };
  for (const Tri& tri : tris) {
    Vector3 s[3], n[3];
    for (int k = 0; k < 3; ++k) {
      s[k] = to_px(turn * tri.p[k]);
      n[k] = turn * tri.n[k];
    }
    float area = (s[1].x - s[0].x) * (s[2].y - s[0].y) - (s[2].x - s[0].x) * (s[1].y - s[0].y);
    // A triangle seen edge-on has no area to divide by. The sign is kept for the rest: dividing by
    // the signed area makes the weights positive inside for either winding, so back faces are
    // drawn too and the depth test hides them.
    if (std::fabs(area) < 1e-9f) continue;
    int x0 = std::max(0, static_cast<int>(std::floor(std::min({s[0].x, s[1].x, s[2].x}))));
    int x1 = std::min(big - 1, static_cast<int>(std::ceil(std::max({s[0].x, s[1].x, s[2].x}))));
    int y0 = std::max(0, static_cast<int>(std::floor(std::min({s[0].y, s[1].y, s[2].y}))));
    int y1 = std::min(big - 1, static_cast<int>(std::ceil(std::max({s[0].y, s[1].y, s[2].y}))));
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
        float w0 = ((s[1].x - px) * (s[2].y - py) - (s[2].x - px) * (s[1].y - py)) / area;
        float w1 = ((s[2].x - px) * (s[0].y - py) - (s[0].x - px) * (s[2].y - py)) / area;
        float w2 = 1 - w0 - w1;
        if (w0 < 0 || w1 < 0 || w2 < 0) continue;
        float z = w0 * s[0].z + w1 * s[1].z + w2 * s[2].z;
        size_t i = static_cast<size_t>(y * big + x);
        // The viewer is on the +Z side, so the greater z is nearer and wins. The buffer starts at
        // -1e9, behind everything drawn.
        if (z <= depth[i]) continue;
        depth[i] = z;
        Vector3 nn = Vec3::Normalize(w0 * n[0] + w1 * n[1] + w2 * n[2]);
        // A soft step between light and shade: full shade where the cosine to the light is -0.05,
        // full colour from 0.15.
        float lit = Mathf::SmoothStep(0.0f, 1.0f, (glm::dot(nn, light) + 0.05f) / 0.2f);
        color[i] = tri.shade + (tri.base - tri.shade) * lit;
      }
  }
  Image img(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      Vector3 sum(0.0f);
      for (int j = 0; j < ss; ++j)
        for (int i = 0; i < ss; ++i) sum += color[static_cast<size_t>((y * ss + j) * big + x * ss + i)];
      sum /= static_cast<float>(ss * ss);
      auto ch = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
      img.Set(x, y, Rgba8{ch(sum.x), ch(sum.y), ch(sum.z), 255});
    }
  return img;
}

// ---------------------------------------------------------------- the model
struct Builder {
  const MannequinStyle& st;
  Skeleton sk;
  std::array<Prim, kMaterialCount> body;  // static parts per material
  std::array<Prim, kMaterialCount> face;  // morphed parts per material
  std::vector<FacePart> parts;
  std::vector<int> skin_joints;  // node per skin joint number
  std::vector<int> skin_of_node;
  Vector3 colors[kMaterialCount];

  // Chains and colliders, as node indices.
  std::vector<int> chain;
  Vector3 head_c{0.0f}, head_r{0.0f};
  float eye_h = 0;
  float bust_bottom = 0, bust_top = 0;
  int head = -1, chest = -1, upper_chest = -1;

  explicit Builder(const MannequinStyle& s) : st(s) {
    for (int m = 0; m < kMaterialCount; ++m) body[static_cast<size_t>(m)].material = face[static_cast<size_t>(m)].material = m;
  }

  // Turns a node number into a skin joint number. The table is filled at the end of MakeSkeleton,
  // so no shape can be added before that.
  uint16_t J(int node) const { return static_cast<uint16_t>(skin_of_node[static_cast<size_t>(node)]); }
  void B(int mat, const Blob& b, int node, int rings = 8, int segs = 12) {
    AddBlob(body[static_cast<size_t>(mat)], b, J(node), -1, rings, segs);
  }
  void F(int mat, const Blob& b, int node, FacePart fp, int rings = 8, int segs = 12) {
    // The part is stored first, and its index goes onto every vertex of the shape, where Write
    // looks it up to morph them.
    parts.push_back(fp);
    AddBlob(face[static_cast<size_t>(mat)], b, J(node), static_cast<int>(parts.size() - 1), rings, segs);
  }

  // The front of the head's ellipsoid at a given x and y, used to set features onto the face.
  // Outside the head's outline the root is held at 0, and the result is the depth of the head's
  // centre.
  float HeadZ(float x, float y) const {
    float dx = (x - head_c.x) / head_r.x, dy = (y - head_c.y) / head_r.y;
    return head_c.z + head_r.z * std::sqrt(std::max(0.0f, 1 - dx * dx - dy * dy));
  }

  void MakeSkeleton();
  void MakeBody();
  void MakeFace();
  std::vector<uint8_t> Write();
};

// Positions are built from the ground up, so changing the leg length moves everything above and
// leaves the feet on the floor. With scale and legs at 1 the hip joint is at 0.08 + 0.42 + 0.41 =
// 0.91 and the hips at 0.96. Besides the bones it sets the head ellipsoid, the eye height and the
// thumbnail's limits.
void Builder::MakeSkeleton() {
  const float s = st.scale, hs = s * st.head, fs = s * st.arms;
  const float ankle_y = 0.08f * s;
  const float upper_leg = 0.41f * s * st.legs, lower_leg = 0.42f * s * st.legs;
  const float hip_joint_y = ankle_y + lower_leg + upper_leg;
  const float hips_y = hip_joint_y + 0.05f * s;
  const float hx = 0.085f * s * st.hips;

  int root = sk.Add("Root", "", -1, {0, 0, 0});
  int hips = sk.Add("Hips", "hips", root, {0, hips_y, 0});
  int spine = sk.Add("Spine", "spine", hips, {0, hips_y + 0.1f * s, 0});
  chest = sk.Add("Chest", "chest", spine, sk.At(spine) + Vector3(0, 0.12f * s, 0));
  upper_chest = sk.Add("UpperChest", "upperChest", chest, sk.At(chest) + Vector3(0, 0.12f * s, 0));
  int neck = sk.Add("Neck", "neck", upper_chest, sk.At(upper_chest) + Vector3(0, 0.13f * s, -0.005f * s));
  head = sk.Add("Head", "head", neck, sk.At(neck) + Vector3(0, 0.085f * s, 0.005f * s));

  head_r = Vector3(0.092f, 0.112f, 0.1f) * hs;
  // The centre is 0.85 of the head's half-height above the head bone, so the lower end of the
  // ellipsoid reaches a little below the bone and into the neck.
  head_c = sk.At(head) + Vector3(0, 0.85f * head_r.y, 0.01f * hs);
  eye_h = 0.021f * hs;
  for (int side : {1, -1}) {
    float x = 0.37f * head_r.x * static_cast<float>(side), y = head_c.y - 0.02f * hs;
    // 0.012 * hs is the eye's half-depth, as set again in MakeFace. The centre sits 0.55 of that
    // behind the face, so 0.45 of it shows in front. Change both places together.
    Vector3 c(x, y, HeadZ(x, y) - 0.55f * 0.012f * hs);
    sk.Add(side > 0 ? "LeftEye" : "RightEye", side > 0 ? "leftEye" : "rightEye", head, c);
  }
  sk.Add("Jaw", "jaw", head, {0, sk.At(head).y + 0.01f * hs, head_c.z + 0.35f * head_r.z});

  const float shoulder_y = sk.At(upper_chest).y + 0.085f * s;
  for (int side : {1, -1}) {
    const float sg = static_cast<float>(side);
    const std::string S = side > 0 ? "Left" : "Right", s_ = side > 0 ? "left" : "right";
    int ul = sk.Add(S + "UpperLeg", s_ + "UpperLeg", hips, {sg * hx, hip_joint_y, 0});
    int ll = sk.Add(S + "LowerLeg", s_ + "LowerLeg", ul, {sg * hx, ankle_y + lower_leg, 0.005f * s});
    int ft = sk.Add(S + "Foot", s_ + "Foot", ll, {sg * hx, ankle_y, -0.005f * s});
    sk.Add(S + "Toes", s_ + "Toes", ft, {sg * hx, 0.03f * s, 0.12f * s});
  }
  for (int side : {1, -1}) {
    const float sg = static_cast<float>(side);
    const std::string S = side > 0 ? "Left" : "Right", s_ = side > 0 ? "left" : "right";
    int sh = sk.Add(S + "Shoulder", s_ + "Shoulder", upper_chest, {sg * 0.025f * s, shoulder_y, -0.005f * s});
    int ua = sk.Add(S + "UpperArm", s_ + "UpperArm", sh, {sg * 0.16f * s * st.shoulders, shoulder_y, -0.005f * s});
    int la = sk.Add(S + "LowerArm", s_ + "LowerArm", ua, sk.At(ua) + Vector3(sg * 0.26f * fs, 0, -0.004f * s));
    int hand = sk.Add(S + "Hand", s_ + "Hand", la, sk.At(la) + Vector3(sg * 0.245f * fs, 0, 0.002f * s));
    // Mirrors x for the right hand and scales with the arms; y and z are the same on both sides.
    auto local = [&](float x, float y, float z) { return Vector3(sg * x, y, z) * fs; };
    // Thumb: metacarpal, proximal, distal; the others: proximal,
    // intermediate, distal, each with the lengths of its three bones.
    struct Finger {
      const char* name;
      Vector3 base;
      Vector3 dirs[3];
    };
    const Finger fingers[] = {
        {"Thumb", {0.02f, -0.012f, 0.022f}, {{0.035f, -0.006f, 0.028f}, {0.028f, -0.003f, 0.018f}, {0.024f, -0.002f, 0.012f}}},
        {"Index", {0.085f, 0, 0.026f}, {{0.042f, 0, 0.002f}, {0.026f, 0, 0}, {0.022f, 0, 0}}},
        {"Middle", {0.087f, 0, 0.008f}, {{0.046f, 0, 0}, {0.029f, 0, 0}, {0.023f, 0, 0}}},
        {"Ring", {0.083f, 0, -0.01f}, {{0.043f, 0, -0.001f}, {0.027f, 0, 0}, {0.022f, 0, 0}}},
        {"Little", {0.076f, 0, -0.027f}, {{0.034f, 0, -0.003f}, {0.02f, 0, 0}, {0.019f, 0, 0}}},
    };
    for (const Finger& f : fingers) {
      const bool thumb = std::string(f.name) == "Thumb";
      const char* seg[3] = {thumb ? "Metacarpal" : "Proximal", thumb ? "Proximal" : "Intermediate", "Distal"};
      int parent = hand;
      Vector3 at = sk.At(hand) + local(f.base.x, f.base.y, f.base.z);
      for (int k = 0; k < 3; ++k) {
        parent = sk.Add(S + f.name + seg[k], s_ + f.name + seg[k], parent, at);
        // Each entry leads from one joint to the next. For the index finger the joints lie at
        // 0.085, 0.127 and 0.153 from the wrist and the tip at 0.175, times fs.
        at += local(f.dirs[k].x, f.dirs[k].y, f.dirs[k].z);
      }
      // The fingertip, a plain node so that the last segment has a length.
      sk.Add(S + f.name + "Tip", "", parent, at);
    }
  }

  // The spring chain: ponytail from the back of the head or a scarf tail
  // hanging in front of the chest.
  if (st.accessory == MannequinAccessory::Ponytail) {
    Vector3 p = head_c + Vector3(0, 0.3f * head_r.y, -1.08f * head_r.z);
    const Vector3 steps[] = {{0, -0.07f, -0.045f}, {0, -0.1f, -0.02f}, {0, -0.1f, -0.005f}, {0, -0.09f, 0}};
    int parent = head;
    // Five bones joined by four steps. The last bone only marks the end of the tail: it gets no
    // shape in MakeBody and no spring settings in Write. The test on k keeps steps from being read
    // past its end.
    for (int k = 0; k <= 4; ++k) {
      parent = sk.Add("Ponytail" + std::to_string(k + 1), "", parent, p);
      chain.push_back(parent);
      if (k < 4) p += steps[k] * s;
    }
  } else {
    // The same radius as the scarf's ring in MakeBody, so the tail starts at the ring. The two
    // formulas have to stay equal.
    const float ring_r = 0.042f * s * st.girth + 0.03f * s;
    Vector3 p = Vector3(0.04f * s, sk.At(neck).y - 0.005f * s, -0.005f * s + 0.92f * ring_r);
    const Vector3 steps[] = {{0.01f, -0.07f, 0.045f}, {0, -0.09f, 0.02f}, {0, -0.09f, 0.004f}, {0, -0.08f, 0}};
    int parent = upper_chest;
    for (int k = 0; k <= 4; ++k) {
      parent = sk.Add("Scarf" + std::to_string(k + 1), "", parent, p);
      chain.push_back(parent);
      if (k < 4) p += steps[k] * s;
    }
  }
  // Mesh nodes sit under the root at the origin, beside the bones. They are no skin joints, and
  // the loop below leaves them out by name.
  sk.Add("Body", "", root, {0, 0, 0});
  sk.Add("Face", "", root, {0, 0, 0});

  skin_of_node.assign(sk.bones.size(), 0);
  // Starts at 1 to leave out the root, which makes the hips joint 0. Nodes that are no joints keep
  // the value 0 in skin_of_node, so J must not be asked about them.
  for (size_t i = 1; i < sk.bones.size(); ++i) {
    const std::string& n = sk.bones[i].name;
    if (n == "Body" || n == "Face") continue;
    skin_of_node[i] = static_cast<int>(skin_joints.size());
    skin_joints.push_back(static_cast<int>(i));
  }
  // The height range the thumbnail shows, from just below the upper chest bone to a margin above
  // the head for the hair.
  bust_bottom = sk.At(upper_chest).y - 0.06f * s;
  bust_top = head_c.y + head_r.y * 1.2f;
}

// Returns -1 for an unknown name. Most callers pass the result straight on to At, so the name has
// to be one that MakeSkeleton added.
int FindBone(const Skeleton& sk, const std::string& name) {
  for (size_t i = 0; i < sk.bones.size(); ++i)
    if (sk.bones[i].name == name) return static_cast<int>(i);
  return -1;
}

// Each shape follows a single bone, as Write gives its vertices one joint at full weight. Nothing
// blends across a bend, so neighbouring pieces overlap and the balls at the joints cover the gaps.
void Builder::MakeBody() {
  const float s = st.scale, g = st.girth, hs = s * st.head, fs = s * st.arms;
  auto at = [&](const std::string& n) { return sk.At(FindBone(sk, n)); };
  auto id = [&](const std::string& n) { return FindBone(sk, n); };
  const Vector3 Y(0, 1, 0), Z(0, 0, 1), X(1, 0, 0);

  // Torso: u along Z (depth a), v along X (width b).
  auto torso = [&](float y0, float y1, float width, float depth, float t0, float t1, int node) {
    Blob b;
    b.c = Vector3(0, (y0 + y1) * 0.5f, 0);
    b.w = Y;
    b.hint = Z;
    b.a = depth;
    b.b = width;
    b.len = (y1 - y0) * 0.5f;
    b.t0 = t0;
    b.t1 = t1;
    b.round = 0.6f;
    B(kBody, b, node, 10, 16);
  };
  const float hips_y = at("Hips").y, hx = std::fabs(at("LeftUpperLeg").x);
  torso(hips_y - 0.11f * s, hips_y + 0.06f * s, hx + 0.07f * s * g, 0.095f * s * g, 0.9f, 1.0f, id("Hips"));
  torso(at("Spine").y - 0.01f * s, at("Chest").y + 0.02f * s, 0.115f * s * g, 0.082f * s * g, 1, 1.05f, id("Spine"));
  torso(at("Chest").y - 0.01f * s, at("UpperChest").y + 0.02f * s, 0.135f * s * g, 0.09f * s * g, 1, 1.08f, id("Chest"));
  float shoulder_y = at("LeftShoulder").y;
  torso(at("UpperChest").y - 0.02f * s, shoulder_y + 0.035f * s, 0.155f * s * g, 0.095f * s * g, 1, 0.8f, id("UpperChest"));
  B(kJoints, [&] {
    Blob b = Ball(at("Spine"), 0.1f * s * g);
    b.hint = Z;
    b.a = 0.075f * s * g;
    b.len = 0.05f * s;
    return b;
  }(), id("Spine"));
  B(kBody, Segment(at("Neck") - Vector3(0, 0.02f * s, 0), at("Head") + Vector3(0, 0.02f * s, 0), 0.045f * s * g, 0.04f * s * g, 0.01f * s),
    id("Neck"));

  // Head, nose and hair.
  {
    Blob h;
    h.c = head_c;
    h.w = Y;
    h.hint = Z;
    h.a = head_r.z;
    h.b = head_r.x;
    h.len = head_r.y;
    h.round = 1;
    B(kBody, h, head, 16, 24);
    // The ball has a radius of 0.012 hs and its centre lies 0.004 hs under the face, so 0.008 hs
    // of the nose stands out.
    Vector3 nose(0, head_c.y - 0.25f * head_r.y, 0);
    nose.z = HeadZ(0, nose.y) - 0.004f * hs;
    B(kBody, Ball(nose, 0.012f * hs), head);
    // The hair is a slightly larger copy of the head moved backwards, so the face stays clear of
    // it. With the ponytail its front reaches 1.05 - 0.09 = 0.96 of the head's depth, and with the
    // scarf 1.1 - 0.16 = 0.94, while the back stands out behind the head.
    Blob cap = h;
    if (st.accessory == MannequinAccessory::Ponytail) {
      cap.c = head_c + Vector3(0, 0.06f * head_r.y, -0.09f * head_r.z);
      cap.a *= 1.05f, cap.b *= 1.07f, cap.len *= 1.02f;
    } else {
      cap.c = head_c + Vector3(0, 0.04f * head_r.y, -0.16f * head_r.z);
      cap.a *= 1.1f, cap.b *= 1.08f, cap.len *= 1.05f;
    }
    B(kHair, cap, head, 16, 24);
  }

  for (int side : {1, -1}) {
    const std::string S = side > 0 ? "Left" : "Right";
    const float sg = static_cast<float>(side);
    // Legs.
    B(kBody, Segment(at(S + "UpperLeg"), at(S + "LowerLeg"), 0.072f * s * g, 0.055f * s * g, 0.0f), id(S + "UpperLeg"));
    B(kBody, Segment(at(S + "LowerLeg"), at(S + "Foot"), 0.052f * s * g, 0.036f * s * g, 0.0f), id(S + "LowerLeg"));
    B(kJoints, Ball(at(S + "UpperLeg"), 0.066f * s * g), id(S + "UpperLeg"));
    B(kJoints, Ball(at(S + "LowerLeg"), 0.05f * s * g), id(S + "LowerLeg"));
    B(kJoints, Ball(at(S + "Foot"), 0.038f * s * g), id(S + "Foot"));
    {
      float fx = at(S + "Foot").x;
      // The foot's axis runs forwards, so the hint is Y and a becomes the half-height and b the
      // half-width. The radii passed as 1 are replaced on the next line.
      Blob f = Segment({fx, 0.045f * s, -0.05f * s}, {fx, 0.035f * s, 0.12f * s}, 1, 1, 0.0f, Y);
      f.a = 0.034f * s, f.b = 0.045f * s * g;
      f.t0 = 0.9f, f.t1 = 1.0f;
      f.round = 0.6f;
      B(kBody, f, id(S + "Foot"));
      Blob t = Segment({fx, 0.03f * s, 0.11f * s}, {fx, 0.028f * s, 0.18f * s}, 1, 1, 0.0f, Y);
      t.a = 0.025f * s, t.b = 0.044f * s * g;
      t.t1 = 0.8f;
      t.round = 0.6f;
      B(kBody, t, id(S + "Toes"));
    }
    // Arms.
    B(kBody, Segment(at(S + "Shoulder"), at(S + "UpperArm"), 0.045f * s * g, 0.045f * s * g, 0.0f), id(S + "Shoulder"));
    B(kBody, Segment(at(S + "UpperArm"), at(S + "LowerArm"), 0.047f * s * g, 0.04f * s * g, 0.0f), id(S + "UpperArm"));
    B(kBody, Segment(at(S + "LowerArm"), at(S + "Hand"), 0.038f * s * g, 0.03f * s * g, 0.0f), id(S + "LowerArm"));
    B(kJoints, Ball(at(S + "UpperArm"), 0.05f * s * g), id(S + "UpperArm"));
    B(kJoints, Ball(at(S + "LowerArm"), 0.04f * s * g), id(S + "LowerArm"));
    B(kJoints, Ball(at(S + "Hand"), 0.03f * s * g), id(S + "Hand"));
    {
      Vector3 h = at(S + "Hand");
      // As for the foot, Y is the hint: a is the palm's half-thickness and b its half-width. The
      // axis points away from the body on either side through sg.
      Blob palm = Segment(h, h + Vector3(sg * 0.085f * fs, 0, 0.0f), 1, 1, 0.01f * fs, Y);
      palm.a = 0.017f * fs * g, palm.b = 0.045f * fs * g;
      palm.t0 = 0.85f;
      palm.round = 0.55f;
      B(kBody, palm, id(S + "Hand"));
    }
    for (const char* f : {"Thumb", "Index", "Middle", "Ring", "Little"}) {
      const bool thumb = std::string(f) == "Thumb";
      const char* seg[4] = {thumb ? "Metacarpal" : "Proximal", thumb ? "Proximal" : "Intermediate", "Distal", "Tip"};
      float r = (thumb ? 0.012f : 0.0095f) * fs * g;
      for (int k = 0; k < 3; ++k) {
        int n = id(S + f + seg[k]);
        Vector3 p = sk.At(n), q = at(S + f + seg[k + 1]);
        // Each segment ends at 0.9 of its radius and the next one starts there, so the finger
        // narrows without a step. The ring and segment counts are low because there are thirty of
        // these.
        B(kBody, Segment(p, q, r, r * 0.9f, 0.004f * fs), n, 6, 8);
        r *= 0.9f;
      }
    }
  }

  // Accessory.
  const int n = static_cast<int>(chain.size());
  if (st.accessory == MannequinAccessory::Ponytail) {
    B(kAccent, Ball(sk.At(chain[0]), 0.024f * hs), chain[0]);
    // One radius per chain bone; neighbouring segments share a value, so the ponytail's thickness
    // runs on from one to the next.
    const float radii[] = {0.028f, 0.034f, 0.03f, 0.022f, 0.008f};
    for (int k = 0; k + 1 < n; ++k)
      B(kHair, Segment(sk.At(chain[k]), sk.At(chain[k + 1]), radii[k] * hs, radii[k + 1] * hs, 0.015f * s), chain[k], 8, 12);
  } else {
    const float ring_r = 0.042f * s * g + 0.03f * s, tube = 0.022f * s;
    const Vector3 c = Vector3(0, at("Neck").y - 0.005f * s, -0.005f * s);
    AddSurface(
        body[kAccent],
        [=](float th, float ph) {
          float rr = ring_r + tube * std::cos(th);
          // The minus on z keeps d/dphi x d/dtheta pointing outwards, as Surface requires. With a
          // plus the ring would be inside out.
          return c + Vector3(std::cos(ph) * rr, tube * 1.3f * std::sin(th), -std::sin(ph) * rr);
        },
        2 * kPi, 10, 24, J(upper_chest), -1);
    for (int k = 0; k + 1 < n; ++k) {
      Blob b = Segment(sk.At(chain[k]), sk.At(chain[k + 1]), 1, 1, 0.012f * s, X);
      // The hint X makes a the half-width and b the half-thickness, which gives a flat band. The
      // first piece starts narrower, at 0.8, where it leaves the ring.
      b.a = 0.042f * s, b.b = 0.009f * s;
      b.t0 = k == 0 ? 0.8f : 1.0f;
      b.t1 = 1.0f;
      b.round = 0.5f;
      B(kAccent, b, chain[k]);
    }
  }
}

void Builder::MakeFace() {
  const float hs = st.scale * st.head;
  const Vector3 Y(0, 1, 0), Z(0, 0, 1), X(1, 0, 0);
  for (int side : {1, -1}) {
    // The eyeball and pupil hang on the eye bone, so they turn with the look-at. The brow goes on
    // the head bone and stays in place when the eyes move.
    int eye = FindBone(sk, side > 0 ? "LeftEye" : "RightEye");
    Vector3 c = sk.At(eye);
    Vector3 r(0.017f * hs, eye_h, 0.012f * hs);
    FacePart fp{PartKind::EyeWhite, side, c, r};
    Blob w;
    // With the axis along Z and the hint X, v comes out as Y, so a, b and len are the half-width,
    // half-height and half-depth.
    w.c = c, w.w = Z, w.hint = X, w.a = r.x, w.b = r.y, w.len = r.z, w.round = 1;
    F(kEyeWhite, w, eye, fp, 8, 14);
    fp.kind = PartKind::Pupil;
    Blob p = w;
    // The pupil's front reaches 0.72 + 0.35 = 1.07 of the eye's half-depth, just far enough to
    // show through the white.
    p.c = c + Vector3(0, -0.1f * r.y, 0.72f * r.z);
    p.a = 0.55f * r.x, p.b = 0.62f * r.y, p.len = 0.35f * r.z;
    F(kIris, p, eye, fp, 6, 12);

    FacePart brow{PartKind::Brow, side, c, r};
    float y = c.y + 1.55f * eye_h;
    brow.inner = Vector3(static_cast<float>(side) * 0.15f * head_r.x, y + 0.004f * hs, 0);
    brow.outer = Vector3(static_cast<float>(side) * 0.6f * head_r.x, y - 0.002f * hs, 0);
    // z depends on x and y, so it is filled in after them and before the segment is made. The
    // small offset lifts the brow off the skin.
    brow.inner.z = HeadZ(brow.inner.x, brow.inner.y) + 0.002f * hs;
    brow.outer.z = HeadZ(brow.outer.x, brow.outer.y) + 0.002f * hs;
    Blob b = Segment(brow.inner, brow.outer, 0.0045f * hs, 0.0035f * hs, 0.002f * hs, Y);
    F(kDark, b, head, brow, 4, 8);
  }
  Vector3 m(0, head_c.y - 0.55f * head_r.y, 0);
  Vector3 mr(0.026f * hs, 0.0055f * hs, 0.006f * hs);
  m.z = HeadZ(0, m.y) - 0.35f * mr.z;
  FacePart mouth{PartKind::Mouth, 0, m, mr};
  Blob b;
  b.c = m, b.w = Z, b.hint = X, b.a = mr.x, b.b = mr.y, b.len = mr.z, b.round = 1;
  // The mouth hangs on the jaw bone, placed in MakeSkeleton, so moving that bone carries it along.
  F(kDark, b, FindBone(sk, "Jaw"), mouth, 6, 16);
}

// The file refers to things by number, so the order of the pushes matters. Nodes follow the bone
// table, materials follow the enum, and skin 0 and image 0 are the first and only ones made here.
std::vector<uint8_t> Builder::Write() {
  GlbWriter w;
  Json& doc = w.Doc();
  doc["asset"]["generator"] = "Tolvane character_assets";
  const float s = st.scale, hs = s * st.head;

  // Meshes: the body (no morphs) and the face (the expression morphs).
  auto add_mesh = [&](const char* name, std::array<Prim, kMaterialCount>& prims, bool morphs) {
    Json list = Json::array();
    for (Prim& pr : prims) {
      // The body has nothing in the feature materials and the face nothing in the others; such
      // empty primitives are not written.
      if (pr.idx.empty()) continue;
      std::vector<glm::u16vec4> joints;
      std::vector<Vector4> weights;
      // glTF has four joint slots per vertex. The first takes the full weight, and the other three
      // are zero.
      for (uint16_t j : pr.joint) joints.push_back({j, 0, 0, 0}), weights.push_back({1, 0, 0, 0});
      Json prim = {{"attributes",
                    {{"POSITION", w.AddVec3(pr.pos, true)},
                     {"NORMAL", w.AddVec3(pr.nrm)},
                     {"TEXCOORD_0", w.AddVec2(pr.uv)},
                     {"JOINTS_0", w.AddJoints(joints)},
                     {"WEIGHTS_0", w.AddVec4(weights)}}},
                   {"indices", w.AddIndices(pr.idx)},
                   {"material", pr.material}};
      if (morphs) {
        Json targets = Json::array();
        // Each face primitive gets a target for each name, even when its deltas are zero, because
        // glTF requires the primitives of a mesh to have the same targets in the same order.
        for (const char* m : kMorphs) {
          std::vector<Vector3> delta(pr.pos.size(), Vector3(0.0f));
          for (size_t i = 0; i < pr.pos.size(); ++i)
            if (pr.part[i] >= 0) delta[i] = Morph(m, parts[static_cast<size_t>(pr.part[i])], pr.pos[i], eye_h) - pr.pos[i];
          targets.push_back({{"POSITION", w.AddVec3(delta, true)}});
        }
        prim["targets"] = targets;
      }
      list.push_back(std::move(prim));
    }
    Json mesh = {{"name", name}, {"primitives", list}};
    if (morphs) {
      Json names = Json::array();
      for (const char* m : kMorphs) names.push_back(m);
      mesh["extras"] = {{"targetNames", names}};
      mesh["weights"] = std::vector<int>(kMorphCount, 0);
    }
    return w.Push("meshes", std::move(mesh));
  };
  const int body_mesh = add_mesh("Body", body, false);
  const int face_mesh = add_mesh("Face", face, true);

  // Nodes, with translations relative to the parent; no rotations at rest.
  const int body_node = FindBone(sk, "Body"), face_node = FindBone(sk, "Face");
  for (size_t i = 0; i < sk.bones.size(); ++i) {
    const BoneDef& b = sk.bones[i];
    Json n = {{"name", b.name}};
    // No node is rotated or scaled at rest, so the local translation is simply the difference of
    // the two world positions.
    Vector3 t = b.world - (b.parent >= 0 ? sk.At(b.parent) : Vector3(0.0f));
    if (t != Vector3(0.0f)) n["translation"] = J3(t);
    Json children = Json::array();
    for (size_t c = 0; c < sk.bones.size(); ++c)
      if (sk.bones[c].parent == static_cast<int>(i)) children.push_back(c);
    if (!children.empty()) n["children"] = children;
    if (static_cast<int>(i) == body_node) n["mesh"] = body_mesh, n["skin"] = 0;
    if (static_cast<int>(i) == face_node) n["mesh"] = face_mesh, n["skin"] = 0;
    w.Push("nodes", std::move(n));
  }
  doc["scenes"] = Json::array({{{"nodes", {0}}}});
  doc["scene"] = 0;
  std::vector<Matrix4x4> ibm;
  // For the same reason the inverse bind matrix is a plain shift by minus the world position. The
  // order has to be that of skin_joints, as the two lists are matched by index.
  for (int j : skin_joints) ibm.push_back(Mat4::Translate(-sk.At(j)));
  w.Push("skins", {{"joints", skin_joints}, {"inverseBindMatrices", w.AddMat4(ibm)}, {"skeleton", FindBone(sk, "Hips")}});

  // Materials on the toon shader.
  colors[kBody] = st.body;
  colors[kJoints] = st.joints;
  colors[kHair] = st.hair;
  colors[kAccent] = st.accent;
  colors[kEyeWhite] = {0.97f, 0.97f, 0.96f};
  colors[kIris] = st.iris;
  colors[kDark] = {0.16f, 0.12f, 0.14f};
  const char* names[kMaterialCount] = {"Body", "Joints", "Hair", "Accent", "EyeWhite", "Iris", "Features"};
  std::array<Vector3, kMaterialCount> shades;
  for (int m = 0; m < kMaterialCount; ++m) {
    const Vector3 c = colors[m];
    const bool feature = m >= kEyeWhite;
    // The shade is made from the sRGB colour and converted afterwards. Blue is kept most, at 0.8,
    // so shadows on the body turn cooler, whereas facial features are darkened evenly.
    shades[static_cast<size_t>(m)] = feature ? c * 0.85f : c * Vector3(0.72f, 0.68f, 0.8f);
    Vector3 lin = Linear(c);
    Json mtoon = {{"specVersion", "1.0"},
                  {"shadeColorFactor", J3(Linear(shades[static_cast<size_t>(m)]))},
                  {"shadingToonyFactor", JsonFromFloat(0.9f)},
                  {"shadingShiftFactor", JsonFromFloat(feature ? -0.5f : -0.05f)},
                  {"giEqualizationFactor", JsonFromFloat(0.9f)},
                  {"parametricRimColorFactor", J3(feature ? Vector3(0.0f) : Linear(c) * 0.25f)},
                  {"parametricRimFresnelPowerFactor", JsonFromFloat(4.0f)},
                  {"rimLightingMixFactor", JsonFromFloat(1.0f)}};
    if (!feature) {
      mtoon["outlineWidthMode"] = "worldCoordinates";
      // The width is in world units, so it is scaled with the character: at a scale of 0.84 it is
      // about 0.00185. A fixed width would look heavier on a smaller figure.
      mtoon["outlineWidthFactor"] = JsonFromFloat(0.0022f * s);
      mtoon["outlineColorFactor"] = J3(Linear(c * 0.3f));
      mtoon["outlineLightingMixFactor"] = JsonFromFloat(1.0f);
    }
    w.Push("materials", {{"name", names[m]},
                         {"pbrMetallicRoughness",
                          {{"baseColorFactor", {JsonFromFloat(lin.x), JsonFromFloat(lin.y), JsonFromFloat(lin.z), 1}},
                           {"metallicFactor", 0},
                           {"roughnessFactor", JsonFromFloat(0.9f)}}},
                         {"extensions", {{"VRMC_materials_mtoon", mtoon}}}});
  }

  // The thumbnail, drawn from the meshes at rest.
  std::vector<Tri> tris;
  // Uses the rest positions and the sRGB colours kept in `colors` and `shades`, not the linear
  // factors written to the materials above.
  for (auto* prims : {&body, &face})
    for (const Prim& pr : *prims)
      for (size_t i = 0; i + 2 < pr.idx.size(); i += 3) {
        Tri t;
        for (int k = 0; k < 3; ++k) t.p[k] = pr.pos[pr.idx[i + k]], t.n[k] = pr.nrm[pr.idx[i + k]];
        t.base = colors[pr.material];
        t.shade = shades[static_cast<size_t>(pr.material)];
        tris.push_back(t);
      }
  // The first image in the file, which is why the meta block below refers to it as 0.
  w.AddImage(EncodePng(DrawThumbnail(tris, st, bust_bottom, bust_top), false), "image/png", "Thumbnail");

  // VRMC_vrm.
  Json bones = Json::object();
  // Bones with an empty VRM name, such as the root, fingertips, chain and mesh nodes, are not part
  // of the humanoid.
  for (size_t i = 0; i < sk.bones.size(); ++i)
    if (!sk.bones[i].vrm.empty()) bones[sk.bones[i].vrm] = {{"node", i}};
  Json presets = Json::object();
  for (int k = 0; k < kMorphCount; ++k) {
    std::string name = kMorphs[k];
    Json e = {{"morphTargetBinds", Json::array({{{"node", face_node}, {"index", k}, {"weight", 1}}})}, {"isBinary", false}};
    bool emotion = name == "happy" || name == "angry" || name == "sad" || name == "relaxed" || name == "surprised";
    // The five emotions reshape the eyes and mouth themselves, so they lower blinking and lip
    // movement as they come in. Without that the offsets would add up and distort the face.
    e["overrideBlink"] = emotion ? "blend" : "none";
    e["overrideLookAt"] = "none";
    e["overrideMouth"] = emotion ? "blend" : "none";
    presets[name] = e;
  }
  // Maps a look angle of up to 90 degrees linearly to an eye rotation: with an output of 10,
  // looking 45 degrees aside turns the eye by 5.
  auto range = [](float out) { return Json{{"inputMaxValue", 90}, {"outputScale", JsonFromFloat(out)}}; };
  const Vector3 eye_mid = (sk.At(FindBone(sk, "LeftEye")) + sk.At(FindBone(sk, "RightEye"))) * 0.5f;
  Json vrm = {
      {"specVersion", "1.0"},
      {"meta",
       {{"name", st.name},
        {"version", "1.0"},
        {"authors", {"Tolvane"}},
        {"copyrightInformation", "Tolvane"},
        {"licenseUrl", "https://vrm.dev/licenses/1.0/"},
        {"thumbnailImage", 0},
        {"avatarPermission", "everyone"},
        {"allowExcessivelyViolentUsage", false},
        {"allowExcessivelySexualUsage", false},
        {"commercialUsage", "corporation"},
        {"allowPoliticalOrReligiousUsage", false},
        {"allowAntisocialOrHateUsage", false},
        {"creditNotation", "unnecessary"},
        {"allowRedistribution", true},
        {"modification", "allowModificationRedistribution"}}},
      {"humanoid", {{"humanBones", bones}}},
      {"firstPerson",
       {{"meshAnnotations",
         {{{"node", body_node}, {"type", "auto"}}, {{"node", face_node}, {"type", "thirdPersonOnly"}}}}}},
      {"lookAt",
       {{"type", "bone"},
        {"offsetFromHeadBone", J3(eye_mid - sk.At(head))},
        {"rangeMapHorizontalInner", range(10)},
        {"rangeMapHorizontalOuter", range(14)},
        {"rangeMapVerticalDown", range(10)},
        {"rangeMapVerticalUp", range(12)}}},
      {"expressions", {{"preset", presets}, {"custom", Json::object()}}}};

  // VRMC_springBone: the chain with the head and chest colliders.
  const float g = st.girth;
  // The colliders' order is fixed by the groups below, which refer to them by number: 0 is the
  // head, 1 the upper chest and 2 the chest. Offsets are relative to each collider's node.
  Json colliders = Json::array();
  colliders.push_back({{"node", head},
                       {"shape", {{"sphere", {{"offset", J3(head_c - sk.At(head))}, {"radius", JsonFromFloat(0.95f * head_r.z)}}}}}});
  colliders.push_back({{"node", upper_chest},
                       {"shape",
                        {{"capsule",
                          {{"offset", J3({0, 0, -0.01f * s})}, {"radius", JsonFromFloat(0.09f * s * g)}, {"tail", J3({0, 0.1f * s, -0.01f * s})}}}}}});
  colliders.push_back(
      {{"node", chest}, {"shape", {{"sphere", {{"offset", J3({0, 0.05f * s, 0})}, {"radius", JsonFromFloat(0.095f * s * g)}}}}}});
  Json joints = Json::array();
  const bool pony = st.accessory == MannequinAccessory::Ponytail;
  for (size_t k = 0; k < chain.size(); ++k) {
    Json j = {{"node", chain[k]}};
    // The last joint carries the node alone. It closes the chain, and the settings of the joint
    // before it govern the last segment.
    if (k + 1 < chain.size()) {
      j["hitRadius"] = JsonFromFloat(pony ? 0.025f * hs : 0.012f * s);
      j["stiffness"] = JsonFromFloat(pony ? 0.9f : 0.6f);
      j["gravityPower"] = JsonFromFloat(pony ? 0.35f : 0.5f);
      j["gravityDir"] = J3({0, -1, 0});
      j["dragForce"] = JsonFromFloat(pony ? 0.35f : 0.45f);
    }
    joints.push_back(std::move(j));
  }
  // The ponytail is tested against both groups because it hangs behind the head and back. The
  // scarf's tail starts below the head and uses the body group alone.
  Json spring = {{"specVersion", "1.0"},
                 {"colliders", colliders},
                 {"colliderGroups", {{{"name", "Head"}, {"colliders", {0}}}, {{"name", "Body"}, {"colliders", {1, 2}}}}},
                 {"springs",
                  {{{"name", pony ? "Ponytail" : "Scarf"},
                    {"joints", joints},
                    {"colliderGroups", pony ? Json::array({0, 1}) : Json::array({1})}}}}};

  doc["extensionsUsed"] = {"VRMC_vrm", "VRMC_springBone", "VRMC_materials_mtoon"};
  doc["extensions"] = {{"VRMC_vrm", vrm}, {"VRMC_springBone", spring}};
  return w.Bytes();
}

}  // namespace

// MakeBody and MakeFace fill separate primitives from the finished skeleton and do not depend on
// each other. What matters is that both run after MakeSkeleton and before Write.
std::vector<uint8_t> MakeMannequinVrm(const MannequinStyle& style) {
  Builder b(style);
  b.MakeSkeleton();
  b.MakeBody();
  b.MakeFace();
  return b.Write();
}

}  // namespace tv
