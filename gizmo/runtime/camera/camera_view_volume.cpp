/*
 * Turns a camera into world-space shapes and tests boxes against them. FromCamera takes the six
 * planes first, casts rays from the camera onto them to find the corners, then derives the sizes
 * and the box of the corners from those. The visible-object query uses the results in two passes:
 * the oriented box picks candidates from the scene index, and the planes reject those outside.
 */
#include "gizmo/runtime/camera/camera_view_volume.h"

#include "gizmo/geometry/helpers/camera_ex.h"
#include "gizmo/runtime/app/kit_systems.h"
#include "gizmo/runtime/objects/object_bounds.h"
#include "platform/render/camera.h"

namespace tv {

namespace {

enum { kLeft = 0, kRight = 1, kBottom = 2, kTop = 3, kNear = 4, kFar = 5 };

// Where the ray meets the plane, or none.
std::optional<Vector3> Hit(const Plane& plane, const Vector3& origin, const Vector3& dir) {
  float t = 0.0f;
  if (!plane.Raycast(Ray(origin, dir), t)) return std::nullopt;
  return origin + Vec3::Normalize(dir) * t;
}

}  // namespace

void CameraViewVolume::FromCamera(const Camera& camera) {
  _worldPlanes = GetCameraWorldPlanes(camera);
  CalculateWorldPoints(camera);
  _farPlaneSize = Vector2(glm::length(FarTopLeft() - FarTopRight()), glm::length(FarTopLeft() - FarBottomLeft()));
  _nearPlaneSize = Vector2(glm::length(NearTopLeft() - NearTopRight()), glm::length(NearTopLeft() - NearBottomLeft()));
  _worldAABB = AABB(std::vector<Vector3>(_worldPoints.begin(), _worldPoints.end()));
  const Transform& t = *camera.GetTransform();
  const float n = camera.NearClipPlane(), f = camera.FarClipPlane();
  // Spans from the near to the far plane with the far rectangle as cross-section, so a perspective
  // frustum fits inside with room to spare near the camera. With near 1 and far 101, the centre
  // lies 51 ahead and the depth is 100.
  _worldOBB = OBB(t.Position() + t.Forward() * (n + (f - n) * 0.5f), Vector3(_farPlaneSize, f - n), t.Rotation());
}

void CameraViewVolume::CalculateWorldPoints(const Camera& camera) {
  const Transform& t = *camera.GetTransform();
  const Vector3 eye = t.Position(), right = t.Right(), up = t.Up();
  // The rectangle on one plane, corners top left, top right, bottom right,
  // bottom left from `first`.
  auto rectangle = [&](const Plane& plane, const Vector3& dir, int first) {
    std::optional<Vector3> c = Hit(plane, eye, dir);
    Vector3 centre = c ? *c : eye;
    float h = 0.0f, w = 0.0f;
    if (c) {
      // Height and width are measured to the top and right planes and mirrored, so the corners
      // assume a frustum symmetric about the view axis.
      if (auto top = Hit(_worldPlanes[kTop], centre, up)) h = glm::length(*top - centre);
      if (auto side = Hit(_worldPlanes[kRight], centre, right)) w = glm::length(*side - centre);
    }
    _worldPoints[first + 0] = centre - right * w + up * h;
    _worldPoints[first + 1] = centre + right * w + up * h;
    _worldPoints[first + 2] = centre + right * w - up * h;
    _worldPoints[first + 3] = centre - right * w - up * h;
  };
  const Plane& nearPlane = _worldPlanes[kNear];
  // Normals point inside, so an eye on the near plane's inner side lies past it and the ray goes
  // back; otherwise it goes forward. The far plane's normal faces the camera, hence the minus in
  // the next call.
  rectangle(nearPlane, nearPlane.GetDistanceToPoint(eye) >= 0.0f ? -nearPlane.normal : nearPlane.normal, 0);
  rectangle(_worldPlanes[kFar], -_worldPlanes[kFar].normal, 4);
}

bool CameraViewVolume::CheckAABB(const Camera& camera, const AABB& aabb) {
  return CheckAABB(aabb, GetCameraWorldPlanes(camera));
}

bool CameraViewVolume::CheckAABB(const AABB& aabb, const std::array<Plane, 6>& cameraWorldPlanes) {
  return Camera::TestPlanesAABB(cameraWorldPlanes, aabb.ToBounds());
}

std::array<Plane, 6> CameraViewVolume::GetCameraWorldPlanes(const Camera& camera) { return camera.FrustumPlanes(); }

std::vector<Vector3> CameraViewVolume::GetNearPlanePoints() const {
  return {_worldPoints[0], _worldPoints[1], _worldPoints[2], _worldPoints[3]};
}

// The camera helpers' visible-object query lives here, beside the scene
// index it asks.
void CameraEx::GetVisibleObjects(const Camera&, const CameraViewVolume& viewVolume,
                                 std::vector<SceneObject*>& visibleObjects) {
  visibleObjects.clear();
  KitSceneIndex* index = KitSceneIndex::Get();
  static std::vector<SceneObject*> candidates;
  // With no scene index or no overlap the result stays empty, as it was cleared first.
  if (!index || !index->OverlapBox(viewVolume.WorldOBB(), candidates)) return;
  ObjectBounds::QueryConfig config;
  config.NoVolumeSize = Vector3(1e-5f);
  for (SceneObject* o : candidates) {
    if (!o) continue;
    // For a perspective camera the oriented box is wider than the frustum, so candidates still
    // need the plane test.
    AABB box = ObjectBounds::CalcWorldAABB(*o, config);
    if (box.IsValid() && viewVolume.CheckAABB(box)) visibleObjects.push_back(o);
  }
}

}  // namespace tv
