#pragma once
// Placing whole hierarchies: a copy spawned in front of a camera and set on
// the mesh behind it, hierarchies moved onto a world plane, and where a
// root must stand so that its bounds land at a given centre.
#include <vector>

#include "gizmo/geometry/base/axis.h"
#include "platform/math.h"
#include "platform/scene.h"

namespace tv {

class Camera;

namespace ObjectSpawnUtil {
// A copy of the source whose bounding sphere's centre lies in front of the
// camera (far enough that the sphere fills `objectSize` of the view; an
// object size of 0 or less just clears the near plane), then sat on the
// mesh the camera sees behind it. None when the source has no bounds.
SceneObject* SpawnInFrontOfCamera(SceneObject* sourceObject, const Camera& camera, float objectSize);
}  // namespace ObjectSpawnUtil

namespace ObjectAlign {
enum class Result { Err_NoObjects = 0, Success = 1 };
// Moves the parent-most objects so that their hierarchy box centres lie on
// the plane.
Result AlignToWorldPlane(const std::vector<SceneObject*>& objects, const Plane& plane);
// The plane through the origin point whose normal is the world axis.
Result AlignToWorldAxis(const std::vector<SceneObject*>& objects, Axis axis, const Vector3& planeOrigin);
}  // namespace ObjectAlign

namespace ObjectPositionCalculator {
// The position that, with the desired rotation and scale, puts the root's
// hierarchy box centre at the desired centre.
Vector3 CalculateRootPosition(const SceneObject& root, const Vector3& desiredOBBCenter,
                              const Vector3& desiredWorldScale, const Quaternion& desiredWorldRotation);
}  // namespace ObjectPositionCalculator

}  // namespace tv
