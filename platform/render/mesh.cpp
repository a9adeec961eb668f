/*
 * Holds a mesh's vertex streams, submeshes and blend shapes, derives bounds, normals and tangents
 * from them, and builds the cube, quad, plane and sphere. Vertices come first: the other
 * per-vertex streams, the indices and the blend shape deltas are checked against the current
 * vertex count and rejected with a RenderError when they do not fit. Normals and tangents both
 * work on the flat triangle list from GetTriangles, and tangents also need UVs and normals. Front
 * faces are clockwise in a left-handed space throughout.
 */
#include "platform/render/mesh.h"

#include <cmath>
#include <string>

namespace tv {

Mesh::~Mesh() = default;

namespace {
template <typename T>
void CheckStream(const std::vector<T>& s, size_t n, const char* what) {
  // An empty stream is accepted and means the mesh has none, so passing an empty vector to a
  // setter removes that stream.
  if (!s.empty() && s.size() != n)
    throw RenderError(std::string("mesh ") + what + " count " + std::to_string(s.size()) + " differs from the vertex count " +
                      std::to_string(n));
}
}  // namespace

void Mesh::SetVertices(std::vector<Vector3> v) {
  vertices_ = std::move(v);
  Touch();
}
void Mesh::SetNormals(std::vector<Vector3> n) {
  CheckStream(n, vertices_.size(), "normal");
  normals_ = std::move(n);
  Touch();
}
void Mesh::SetTangents(std::vector<Vector4> t) {
  CheckStream(t, vertices_.size(), "tangent");
  tangents_ = std::move(t);
  Touch();
}
void Mesh::SetUV(std::vector<Vector2> uv) {
  CheckStream(uv, vertices_.size(), "uv");
  uv_ = std::move(uv);
  Touch();
}
void Mesh::SetUV2(std::vector<Vector2> uv) {
  CheckStream(uv, vertices_.size(), "uv2");
  uv2_ = std::move(uv);
  Touch();
}
void Mesh::SetColors(std::vector<Color> c) {
  CheckStream(c, vertices_.size(), "colour");
  colors_ = std::move(c);
  Touch();
}

// Shrinking drops the last submeshes with their indices, growing appends empty ones, and a
// negative count is taken as 0.
void Mesh::SetSubMeshCount(int n) {
  submeshes_.resize(static_cast<size_t>(std::max(0, n)));
  Touch();
}

const SubMesh& Mesh::GetSubMesh(int i) const {
  if (i < 0 || i >= SubMeshCount())
    throw RenderError("submesh " + std::to_string(i) + " out of range (mesh has " + std::to_string(SubMeshCount()) + ")");
  return submeshes_[static_cast<size_t>(i)];
}

void Mesh::SetIndices(std::vector<uint32_t> indices, MeshTopology topology, int submesh, bool calculate_bounds) {
  if (submesh < 0) throw RenderError("negative submesh index");
  // Checked before anything is stored, so a rejected call leaves the mesh as it was.
  for (uint32_t i : indices)
    if (i >= vertices_.size())
      throw RenderError("mesh index " + std::to_string(i) + " is past the vertex count " + std::to_string(vertices_.size()));
  // Grows the list to reach the index. Setting submesh 2 on a mesh without submeshes makes three,
  // with 0 and 1 empty.
  if (static_cast<size_t>(submesh) >= submeshes_.size()) submeshes_.resize(static_cast<size_t>(submesh) + 1);
  submeshes_[static_cast<size_t>(submesh)] = SubMesh{topology, std::move(indices)};
  // The bounds cover all the vertices of the mesh, not just those this submesh uses.
  if (calculate_bounds) RecalculateBounds();
  Touch();
}

// A negative submesh gathers all of them in order; otherwise an index out of range throws from
// GetSubMesh. Topologies other than triangles and quads add nothing.
std::vector<uint32_t> Mesh::GetTriangles(int submesh) const {
  std::vector<uint32_t> out;
  auto add = [&](const SubMesh& s) {
    if (s.topology == MeshTopology::Triangles) {
      // Integer division drops an unfinished last triangle: 8 indices give 8 / 3 * 3 = 6.
      size_t n = s.indices.size() / 3 * 3;
      out.insert(out.end(), s.indices.begin(), s.indices.begin() + static_cast<std::ptrdiff_t>(n));
    } else if (s.topology == MeshTopology::Quads) {
      // Writing the test as q + 3 < size avoids subtracting from an unsigned size, which would
      // wrap for fewer than 3 indices. A quad 0 1 2 3 becomes 0 1 2 and 2 3 0, keeping its
      // winding.
      for (size_t q = 0; q + 3 < s.indices.size(); q += 4) {
        const uint32_t* i = &s.indices[q];
        out.insert(out.end(), {i[0], i[1], i[2], i[2], i[3], i[0]});
      }
    }
  };
  if (submesh < 0) {
    for (auto& s : submeshes_) add(s);
  } else {
    add(GetSubMesh(submesh));
  }
  return out;
}

// Must round as GetTriangles does, so that it equals a third of that list's length: 10 quad
// indices give 10 / 4 * 2 = 4 triangles.
int Mesh::TriangleCount() const {
  size_t n = 0;
  for (auto& s : submeshes_) {
    if (s.topology == MeshTopology::Triangles) n += s.indices.size() / 3;
    else if (s.topology == MeshTopology::Quads) n += s.indices.size() / 4 * 2;
  }
  return static_cast<int>(n);
}

void Mesh::SetBoneWeights(std::vector<BoneWeight> w) {
  CheckStream(w, vertices_.size(), "bone weight");
  bone_weights_ = std::move(w);
  Touch();
}

// Bind poses are not per vertex, so their number is not compared with the vertex count.
void Mesh::SetBindPoses(std::vector<Matrix4x4> b) {
  bind_poses_ = std::move(b);
  Touch();
}

std::string Mesh::GetBlendShapeName(int index) const {
  if (index < 0 || index >= BlendShapeCount()) return "";
  return blend_shapes_[static_cast<size_t>(index)].name;
}

int Mesh::GetBlendShapeIndex(std::string_view name) const {
  for (size_t i = 0; i < blend_shapes_.size(); ++i)
    if (blend_shapes_[i].name == name) return static_cast<int>(i);
  return -1;
}

int Mesh::GetBlendShapeFrameCount(int index) const {
  if (index < 0 || index >= BlendShapeCount()) return 0;
  return static_cast<int>(blend_shapes_[static_cast<size_t>(index)].frames.size());
}

float Mesh::GetBlendShapeFrameWeight(int index, int frame) const {
  // The frame count is 0 for a bad shape index, so this one test covers both arguments.
  if (frame < 0 || frame >= GetBlendShapeFrameCount(index)) return 0.0f;
  return blend_shapes_[static_cast<size_t>(index)].frames[static_cast<size_t>(frame)].weight;
}

// Adds a frame to the shape of that name, creating the shape on its first frame. Position deltas
// are required for every vertex; normal and tangent deltas may be left empty.
void Mesh::AddBlendShapeFrame(std::string_view name, float weight, std::vector<Vector3> dv, std::vector<Vector3> dn,
                              std::vector<Vector3> dt) {
  size_t n = vertices_.size();
  if (dv.size() != n) throw RenderError("blend shape '" + std::string(name) + "': delta count differs from the vertex count");
  if (!dn.empty() && dn.size() != n) throw RenderError("blend shape '" + std::string(name) + "': normal delta count differs");
  if (!dt.empty() && dt.size() != n) throw RenderError("blend shape '" + std::string(name) + "': tangent delta count differs");
  // NaN compares false with everything and would slip past the rising test below, so it is refused
  // here.
  if (!std::isfinite(weight)) throw RenderError("blend shape '" + std::string(name) + "': frame weight is not finite");
  int idx = GetBlendShapeIndex(name);
  if (idx < 0) {
    blend_shapes_.push_back(BlendShape{std::string(name), {}});
    idx = BlendShapeCount() - 1;
  }
  auto& frames = blend_shapes_[static_cast<size_t>(idx)].frames;
  // Weights must rise strictly: 50 then 100 is accepted, a second 50 is not. A newly made shape
  // has no frames and cannot fail here, so a throw never leaves an empty shape behind.
  if (!frames.empty() && weight <= frames.back().weight)
    throw RenderError("blend shape '" + std::string(name) + "': frame weights must rise");
  frames.push_back(BlendShapeFrame{weight, std::move(dv), std::move(dn), std::move(dt)});
  Touch();
}

void Mesh::ClearBlendShapes() {
  blend_shapes_.clear();
  Touch();
}

void Mesh::RecalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = Bounds();
    return;
  }
  // Starting from a real vertex, not from zero, keeps the origin out of the box when the mesh lies
  // away from it.
  Vector3 mn = vertices_[0], mx = vertices_[0];
  for (const Vector3& v : vertices_) {
    mn = glm::min(mn, v);
    mx = glm::max(mx, v);
  }
  bounds_.SetMinMax(mn, mx);
}

void Mesh::RecalculateNormals() {
  std::vector<Vector3> n(vertices_.size(), Vector3(0.0f));
  std::vector<uint32_t> tris = GetTriangles(-1);
  for (size_t i = 0; i + 2 < tris.size(); i += 3) {
    const Vector3 &a = vertices_[tris[i]], &b = vertices_[tris[i + 1]], &c = vertices_[tris[i + 2]];
    // Left-handed winding: clockwise as seen from the front.
    Vector3 f = glm::cross(b - a, c - a);
    n[tris[i]] += f;
    n[tris[i + 1]] += f;
    n[tris[i + 2]] += f;
  }
  // A vertex no face reaches keeps its normal (or gets none when it had none).
  for (size_t i = 0; i < n.size(); ++i) {
    if (glm::length2(n[i]) > 1e-24f) n[i] = Vec3::Normalize(n[i]);
    else if (i < normals_.size()) n[i] = normals_[i];
  }
  normals_ = std::move(n);
  Touch();
}

// Without a UV and a normal for each vertex it returns early and leaves the existing tangents
// alone.
void Mesh::RecalculateTangents() {
  size_t nv = vertices_.size();
  if (uv_.size() != nv || normals_.size() != nv) return;
  std::vector<Vector3> t(nv, Vector3(0.0f)), b(nv, Vector3(0.0f));
  std::vector<uint32_t> tris = GetTriangles(-1);
  for (size_t i = 0; i + 2 < tris.size(); i += 3) {
    uint32_t i0 = tris[i], i1 = tris[i + 1], i2 = tris[i + 2];
    Vector3 e1 = vertices_[i1] - vertices_[i0], e2 = vertices_[i2] - vertices_[i0];
    Vector2 d1 = uv_[i1] - uv_[i0], d2 = uv_[i2] - uv_[i0];
    // Solves e1 = d1.x * T + d1.y * B and e2 = d2.x * T + d2.y * B for the directions in which u
    // and v grow. CreateQuad's first triangle has d1 = (0, 1) and d2 = (1, 1), so det = -1, T =
    // (1, 0, 0) and B = (0, 1, 0).
    float det = d1.x * d2.y - d2.x * d1.y;
    // A triangle with no area in UV space has no such directions, and dividing by its det would
    // blow up.
    if (std::fabs(det) < 1e-12f) continue;
    float r = 1.0f / det;
    Vector3 sd = (e1 * d2.y - e2 * d1.y) * r;
    Vector3 td = (e2 * d1.x - e1 * d2.x) * r;
    for (uint32_t k : {i0, i1, i2}) {
      t[k] += sd;
      b[k] += td;
    }
  }
  // The fallback for vertices that no usable triangle reaches.
  tangents_.assign(nv, Vector4(1, 0, 0, 1));
  for (size_t i = 0; i < nv; ++i) {
    const Vector3& n = normals_[i];
    // Removes the part along the normal, so the tangent lies in the surface.
    Vector3 tt = Vec3::Normalize(t[i] - n * glm::dot(n, t[i]));
    // A normalised vector has squared length 1, so a value under 0.5 means no direction was found.
    if (glm::length2(tt) < 0.5f) continue;
    // w records which side the bitangent lies on. For the quad, cross(n, tt) = (0, -1, 0) opposes
    // B = (0, 1, 0), which gives -1.
    float w = glm::dot(glm::cross(n, tt), b[i]) < 0.0f ? -1.0f : 1.0f;
    tangents_[i] = Vector4(tt, w);
  }
  Touch();
}

// The readable flag can only be turned off here; passing false does not turn it back on.
void Mesh::UploadMeshData(bool mark_no_longer_readable) {
  if (mark_no_longer_readable) readable_ = false;
  Touch();
}

void Mesh::Clear() {
  vertices_.clear();
  normals_.clear();
  tangents_.clear();
  uv_.clear();
  uv2_.clear();
  colors_.clear();
  submeshes_.clear();
  bone_weights_.clear();
  bind_poses_.clear();
  blend_shapes_.clear();
  bounds_ = Bounds();
  Touch();
}

void Mesh::Destroy() {
  MarkDead();
  Clear();
}

// ---------------------------------------------------------------- primitives

std::shared_ptr<Mesh> Mesh::CreateCube() {
  auto m = std::make_shared<Mesh>("Cube");
  std::vector<Vector3> v, n;
  std::vector<Vector2> uv;
  std::vector<uint32_t> idx;
  // Each face: outward normal, and two axes (right, up) as seen from outside.
  struct Face {
    Vector3 n, r, u;
  };
  const Face faces[6] = {
      {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},   // front (-Z), seen from -Z: right is +X in a left-handed world
      {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},   // back
      {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},  // left
      {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},    // right
      {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},  // bottom
      {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},    // top
  };
  // Every face gets its own four corners, 24 in all, because neighbouring faces need different
  // normals and UVs at the same position. `b` is the face's first vertex: the third face starts at
  // 8 and adds 8 9 10, 10 11 8.
  for (const Face& f : faces) {
    uint32_t b = static_cast<uint32_t>(v.size());
    Vector3 c = f.n * 0.5f;
    Vector3 r = f.r * 0.5f, u = f.u * 0.5f;
    v.insert(v.end(), {c - r - u, c - r + u, c + r + u, c + r - u});
    n.insert(n.end(), {f.n, f.n, f.n, f.n});
    uv.insert(uv.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    // Clockwise from outside: bl, tl, tr and tr, br, bl.
    idx.insert(idx.end(), {b, b + 1, b + 2, b + 2, b + 3, b});
  }
  // The normal and UV setters compare with the vertex count, so the vertices go in first; tangents
  // come last because they use everything else.
  m->SetVertices(std::move(v));
  m->SetNormals(std::move(n));
  m->SetUV(std::move(uv));
  m->SetTriangles(std::move(idx));
  m->RecalculateTangents();
  return m;
}

std::shared_ptr<Mesh> Mesh::CreateQuad() {
  auto m = std::make_shared<Mesh>("Quad");
  m->SetVertices({{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}});
  m->SetNormals({{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}});
  m->SetUV({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
  m->SetTriangles({0, 1, 2, 2, 3, 0});
  m->RecalculateTangents();
  return m;
}

std::shared_ptr<Mesh> Mesh::CreatePlane(int sub) {
  sub = std::max(1, sub);
  auto m = std::make_shared<Mesh>("Plane");
  std::vector<Vector3> v, n;
  std::vector<Vector2> uv;
  std::vector<uint32_t> idx;
  // One more vertex than cells along each side. With sub = 2, row is 3, and the cell x = 0, z = 1
  // has a = 3, b = 4, c = 6, d = 7.
  int row = sub + 1;
  for (int z = 0; z <= sub; ++z)
    for (int x = 0; x <= sub; ++x) {
      float fx = static_cast<float>(x) / sub, fz = static_cast<float>(z) / sub;
      // Maps 0..1 to -5..5, so the plane is 10 units wide and centred whatever the subdivision.
      v.emplace_back(fx * 10.0f - 5.0f, 0.0f, fz * 10.0f - 5.0f);
      n.emplace_back(0, 1, 0);
      uv.emplace_back(fx, fz);
    }
  for (int z = 0; z < sub; ++z)
    for (int x = 0; x < sub; ++x) {
      uint32_t a = static_cast<uint32_t>(z * row + x), b = a + 1, c = a + static_cast<uint32_t>(row), d = c + 1;
      // Seen from above (+Y), clockwise: a (near-left), c (far-left), d (far-right).
      idx.insert(idx.end(), {a, c, d, d, b, a});
    }
  m->SetVertices(std::move(v));
  m->SetNormals(std::move(n));
  m->SetUV(std::move(uv));
  m->SetTriangles(std::move(idx));
  m->RecalculateTangents();
  return m;
}

std::shared_ptr<Mesh> Mesh::CreateSphere(int slices, int stacks) {
  slices = std::max(3, slices);
  stacks = std::max(2, stacks);
  auto m = std::make_shared<Mesh>("Sphere");
  std::vector<Vector3> v, n;
  std::vector<Vector2> uv;
  std::vector<uint32_t> idx;
  for (int i = 0; i <= stacks; ++i) {
    float phi = kPi * static_cast<float>(i) / stacks;  // from the top
    // Runs to j == slices inclusive: the last column repeats the first one's position with u = 1,
    // so the texture does not run backwards across the seam.
    for (int j = 0; j <= slices; ++j) {
      float th = 2.0f * kPi * static_cast<float>(j) / slices;
      // Unit direction, used as the normal and halved for the position, which gives a radius of
      // 0.5. th = 0 points to +Z and a quarter turn to +X.
      Vector3 d(std::sin(phi) * std::sin(th), std::cos(phi), std::sin(phi) * std::cos(th));
      v.push_back(d * 0.5f);
      n.push_back(d);
      uv.emplace_back(static_cast<float>(j) / slices, 1.0f - static_cast<float>(i) / stacks);
    }
  }
  uint32_t row = static_cast<uint32_t>(slices + 1);
  for (int i = 0; i < stacks; ++i)
    for (int j = 0; j < slices; ++j) {
      uint32_t a = static_cast<uint32_t>(i) * row + static_cast<uint32_t>(j), b = a + 1, c = a + row, d = c + 1;
      // The rows at the poles have one real triangle per slice.
      if (i != stacks - 1) idx.insert(idx.end(), {a, c, d});
      // In the top row a and b meet at the pole, and in the bottom row c and d do, so the triangle
      // using that pair is left out. The total is 2 * slices * (stacks - 1), or 6 for 3 slices and
      // 2 stacks.
      if (i != 0) idx.insert(idx.end(), {d, b, a});
    }
  m->SetVertices(std::move(v));
  m->SetNormals(std::move(n));
  m->SetUV(std::move(uv));
  m->SetTriangles(std::move(idx));
  m->RecalculateTangents();
  return m;
}

}  // namespace tv
