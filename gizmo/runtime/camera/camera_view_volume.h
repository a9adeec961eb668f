#pragma once
// A camera's view frustum in world space: eight corners, the six planes in
// the order left, right, bottom, top, near, far (normals pointing inside),
// the near and far rectangle sizes, the box of the corners and an oriented
// box around the whole frustum.
#include <array>
#include <vector>

#include "gizmo/geometry/maths/aabb.h"
#include "gizmo/geometry/maths/obb.h"
#include "platform/math.h"

namespace tv {

class Camera;

class CameraViewVolume {
public:
  static constexpr int _numWorldPoints = 8;
  static constexpr int _numWorldPlanes = 6;

  // Empty: corners and sizes zero.
  CameraViewVolume() = default;
  explicit CameraViewVolume(const Camera& camera) { FromCamera(camera); }

  // Fills every field from the camera. A corner whose ray misses its plane
  // (a degenerate camera) falls onto the rectangle's centre, and a missing
  // centre onto the camera position, so every corner is defined.
  void FromCamera(const Camera& camera);

  // False only when the box lies wholly outside one plane.
  bool CheckAABB(const AABB& aabb) const { return CheckAABB(aabb, _worldPlanes); }
  static bool CheckAABB(const Camera& camera, const AABB& aabb);
  static bool CheckAABB(const AABB& aabb, const std::array<Plane, 6>& cameraWorldPlanes);
  static std::array<Plane, 6> GetCameraWorldPlanes(const Camera& camera);

  // The near corners 0 to 3.
  std::vector<Vector3> GetNearPlanePoints() const;

  const AABB& WorldAABB() const { return _worldAABB; }
  const OBB& WorldOBB() const { return _worldOBB; }
  const Vector2& FarPlaneSize() const { return _farPlaneSize; }
  const Vector2& NearPlaneSize() const { return _nearPlaneSize; }
  const std::array<Vector3, 8>& WorldPoints() const { return _worldPoints; }
  const Vector3& NearTopLeft() const { return _worldPoints[0]; }
  const Vector3& NearTopRight() const { return _worldPoints[1]; }
  const Vector3& NearBottomRight() const { return _worldPoints[2]; }
  const Vector3& NearBottomLeft() const { return _worldPoints[3]; }
  const Vector3& FarTopLeft() const { return _worldPoints[4]; }
  const Vector3& FarTopRight() const { return _worldPoints[5]; }
  const Vector3& FarBottomRight() const { return _worldPoints[6]; }
  const Vector3& FarBottomLeft() const { return _worldPoints[7]; }
  const std::array<Plane, 6>& WorldPlanes() const { return _worldPlanes; }
  const Plane& LeftPlane() const { return _worldPlanes[0]; }
  const Plane& RightPlane() const { return _worldPlanes[1]; }
  const Plane& BottomPlane() const { return _worldPlanes[2]; }
  const Plane& TopPlane() const { return _worldPlanes[3]; }
  const Plane& NearPlane() const { return _worldPlanes[4]; }
  const Plane& FarPlane() const { return _worldPlanes[5]; }

private:
  void CalculateWorldPoints(const Camera& camera);

  std::array<Vector3, 8> _worldPoints{};
  std::array<Plane, 6> _worldPlanes{};
  Vector2 _farPlaneSize{0.0f};
  Vector2 _nearPlaneSize{0.0f};
  AABB _worldAABB;
  OBB _worldOBB;
};

}  // namespace tv
