#pragma once
// Meshes: vertex streams, submeshes with one index list and topology each,
// bone weights and bind poses for skinning, and blend shapes (morph targets).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/render_types.h"
#include "platform/scene.h"

namespace tv {

// Up to four bone influences per vertex; unused slots have weight 0.
struct BoneWeight {
  int boneIndex[4] = {0, 0, 0, 0};
  float weight[4] = {0, 0, 0, 0};
  bool operator==(const BoneWeight&) const = default;
};

// One frame of a blend shape: per-vertex offsets at `weight` (0..100 scale).
struct BlendShapeFrame {
  float weight = 100.0f;
  std::vector<Vector3> deltaVertices;
  std::vector<Vector3> deltaNormals;   // empty or one per vertex
  std::vector<Vector3> deltaTangents;  // empty or one per vertex
};

struct BlendShape {
  std::string name;
  std::vector<BlendShapeFrame> frames;  // ascending weights
};

struct SubMesh {
  MeshTopology topology = MeshTopology::Triangles;
  std::vector<uint32_t> indices;
};

class Mesh final : public Object {
public:
  Mesh() = default;
  explicit Mesh(std::string name) : name_(std::move(name)) {}
  // A copy with a new identity.
  Mesh(const Mesh& o) = default;
  Mesh& operator=(const Mesh&) = delete;
  ~Mesh() override;

  const std::string& Name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  // A stable identity, usable as a map key (the instance id).
  uint64_t Id() const { return InstanceId(); }

  // Vertex streams. Streams other than positions are empty or one per vertex.
  const std::vector<Vector3>& Vertices() const { return vertices_; }
  const std::vector<Vector3>& Normals() const { return normals_; }
  const std::vector<Vector4>& Tangents() const { return tangents_; }
  const std::vector<Vector2>& UV() const { return uv_; }
  const std::vector<Vector2>& UV2() const { return uv2_; }
  const std::vector<Color>& Colors() const { return colors_; }
  int VertexCount() const { return static_cast<int>(vertices_.size()); }
  void SetVertices(std::vector<Vector3> v);
  void SetNormals(std::vector<Vector3> n);
  void SetTangents(std::vector<Vector4> t);
  void SetUV(std::vector<Vector2> uv);
  void SetUV2(std::vector<Vector2> uv);
  void SetColors(std::vector<Color> c);
  // Same colour on every vertex.
  void SetColors(const Color& c) { SetColors(std::vector<Color>(vertices_.size(), c)); }

  // Submeshes.
  int SubMeshCount() const { return static_cast<int>(submeshes_.size()); }
  void SetSubMeshCount(int n);
  const SubMesh& GetSubMesh(int i) const;
  // Indices must be below VertexCount(); RenderError otherwise. The submesh
  // list grows to hold `submesh`.
  void SetIndices(std::vector<uint32_t> indices, MeshTopology topology, int submesh = 0, bool calculate_bounds = true);
  void SetTriangles(std::vector<uint32_t> indices, int submesh = 0, bool calculate_bounds = true) {
    SetIndices(std::move(indices), MeshTopology::Triangles, submesh, calculate_bounds);
  }
  const std::vector<uint32_t>& GetIndices(int submesh) const { return GetSubMesh(submesh).indices; }
  MeshTopology GetTopology(int submesh) const { return GetSubMesh(submesh).topology; }
  // Triangle indices of one submesh, or of every triangle submesh for -1
  // (quads split into two triangles each).
  std::vector<uint32_t> GetTriangles(int submesh = -1) const;
  int TriangleCount() const;

  // Skinning.
  const std::vector<BoneWeight>& BoneWeights() const { return bone_weights_; }
  void SetBoneWeights(std::vector<BoneWeight> w);
  // Per bone, the world-to-bone matrix at bind time (mesh space to bone space).
  const std::vector<Matrix4x4>& BindPoses() const { return bind_poses_; }
  void SetBindPoses(std::vector<Matrix4x4> b);

  // Blend shapes.
  int BlendShapeCount() const { return static_cast<int>(blend_shapes_.size()); }
  const std::vector<BlendShape>& BlendShapes() const { return blend_shapes_; }
  std::string GetBlendShapeName(int index) const;
  int GetBlendShapeIndex(std::string_view name) const;  // -1 when absent
  int GetBlendShapeFrameCount(int index) const;
  float GetBlendShapeFrameWeight(int index, int frame) const;
  // Adds a frame to the shape `name` (made when absent). Frame weights must
  // rise; the delta lists must have one entry per vertex (normals and tangents
  // may be empty). RenderError otherwise.
  void AddBlendShapeFrame(std::string_view name, float weight, std::vector<Vector3> delta_vertices,
                          std::vector<Vector3> delta_normals = {}, std::vector<Vector3> delta_tangents = {});
  void ClearBlendShapes();

  // Bounds in mesh space.
  const Bounds& GetBounds() const { return bounds_; }
  void SetBounds(const Bounds& b) { bounds_ = b; }
  void RecalculateBounds();
  // Smooth normals: area-weighted average of the faces around each vertex;
  // a vertex no face uses keeps its normal.
  void RecalculateNormals();
  // Tangents from the first UV set (w = handedness); needs normals and UVs.
  void RecalculateTangents();

  // Meshes are readable unless uploaded with `mark_no_longer_readable`. The
  // CPU copy is still kept (the renderer deforms skinned meshes on the CPU),
  // but code that honours the flag must not read it.
  bool IsReadable() const { return readable_; }
  void UploadMeshData(bool mark_no_longer_readable);
  // Empties every stream, submesh and blend shape.
  void Clear();

  // Bumped on every change; devices re-upload when it differs.
  uint64_t Version() const { return version_; }
  // Releases the mesh now (IsAlive() false afterwards).
  void Destroy();

  // The built-in primitives (one unit in size, centred).
  static std::shared_ptr<Mesh> CreateCube();
  static std::shared_ptr<Mesh> CreateQuad();                   // XY, facing -Z
  static std::shared_ptr<Mesh> CreatePlane(int subdivisions = 10);  // 10 x 10 units in XZ, facing +Y
  static std::shared_ptr<Mesh> CreateSphere(int slices = 24, int stacks = 16);

private:
  void Touch() { ++version_; }
  std::string name_;
  std::vector<Vector3> vertices_;
  std::vector<Vector3> normals_;
  std::vector<Vector4> tangents_;
  std::vector<Vector2> uv_;
  std::vector<Vector2> uv2_;
  std::vector<Color> colors_;
  std::vector<SubMesh> submeshes_;
  std::vector<BoneWeight> bone_weights_;
  std::vector<Matrix4x4> bind_poses_;
  std::vector<BlendShape> blend_shapes_;
  Bounds bounds_;
  bool readable_ = true;
  uint64_t version_ = 1;
};

}  // namespace tv
