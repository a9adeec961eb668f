#pragma once
// A world box: centre, size along its own axes and a (normalised) rotation.
#include <memory>

#include "gizmo/geometry/base/box_face.h"
#include "gizmo/geometry/maths/obb.h"
#include "gizmo/geometry/shapes/shape_3d.h"
#include "gizmo/geometry/maths/tolerance.h"

namespace tv {

class BoxShape3D final : public RotatedShape3D {
public:
  enum class WireRenderMode { Wire = 0, WireCorners = 1 };
  class WireRenderDescriptor {
  public:
    float CornerLinePercentage() const { return _cornerLinePercentage; }
    // Clamped to [0, 1].
    void SetCornerLinePercentage(float p) { _cornerLinePercentage = Mathf::Clamp01(p); }
    WireRenderMode WireMode() const { return _wireMode; }
    void SetWireMode(WireRenderMode m) { _wireMode = m; }

  private:
    float _cornerLinePercentage = 0.2f;
    WireRenderMode _wireMode = WireRenderMode::Wire;
  };

  void RenderSolid() override;
  // The 12 edges, or short strokes at the corners.
  void RenderWire() override;
  bool Raycast(const Ray& ray, float& t) override;
  // The world box around the turned box.
  AABB GetAABB() override;
  using Shape3D::Raycast;
  using Shape3D::RaycastWire;

  const std::shared_ptr<WireRenderDescriptor>& WireRenderDesc() const { return _wireRenderDesc; }
  Vector3 Size() const { return _size; }
  void SetSize(const Vector3& s) { _size = glm::abs(s); }
  float Width() const { return _size.x; }
  void SetWidth(float v) { _size.x = std::fabs(v); }
  float Height() const { return _size.y; }
  void SetHeight(float v) { _size.y = std::fabs(v); }
  float Depth() const { return _size.z; }
  void SetDepth(float v) { _size.z = std::fabs(v); }
  Vector3 Extents() const { return _size * 0.5f; }
  Vector3 Center() const { return _center; }
  void SetCenter(const Vector3& c) { _center = c; }
  // Stores the normalised quaternion.
  void SetRotation(const Quaternion& r) override;
  Vector3 ModelCenter() const { return Vector3(0.0f); }
  // Along the world axes, the rotation left out. The setters keep the other
  // corner and store the difference as it comes (a corner past the other
  // gives a negative size).
  Vector3 Min() const { return _center - _size * 0.5f; }
  Vector3 Max() const { return _center + _size * 0.5f; }
  void SetMin(const Vector3& v);
  void SetMax(const Vector3& v);

  const BoxEpsilon& Epsilon() const { return _epsilon; }
  void SetEpsilon(const BoxEpsilon& e) { _epsilon = e; }
  Vector3 SizeEps() const { return _epsilon.SizeEps(); }
  void SetSizeEps(const Vector3& v) { _epsilon.SetSizeEps(v); }
  float WidthEps() const { return _epsilon.WidthEps(); }
  void SetWidthEps(float v) { _epsilon.SetWidthEps(v); }
  float HeightEps() const { return _epsilon.HeightEps(); }
  void SetHeightEps(float v) { _epsilon.SetHeightEps(v); }
  float DepthEps() const { return _epsilon.DepthEps(); }
  void SetDepthEps(float v) { _epsilon.SetDepthEps(v); }

  void FromOBB(const OBB& obb);
  OBB GetOBB() const;
  float GetSizeAlongDirection(const Vector3& direction) const;
  void AlignWidth(const Vector3& axis);
  void AlignHeight(const Vector3& axis);
  void AlignDepth(const Vector3& axis);
  Vector3 GetFaceCenter(BoxFace face) const;
  // Moves the box so that the face's centre lands on the point.
  void SetFaceCenter(BoxFace face, const Vector3& newCenter);
  bool ContainsPoint(const Vector3& point) const;

private:
  std::shared_ptr<WireRenderDescriptor> _wireRenderDesc = std::make_shared<WireRenderDescriptor>();
  Vector3 _size{1.0f};
  Vector3 _center{0.0f};
  BoxEpsilon _epsilon;
};

}  // namespace tv
