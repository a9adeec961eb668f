#pragma once
// Helpers over a camera: the gizmo screen size (zoom factor), frustum
// conversions, the view-volume box, near-plane and facing tests and
// world-to-screen lists; and the camera-dependent helpers of the vector and
// plane families.
//
// A camera without pixels (zero viewport height) gives a zoom factor and a
// screen-to-world size of 0 rather than a division by zero.
#include <vector>

#include "gizmo/geometry/maths/aabb.h"
#include "gizmo/geometry/maths/sphere.h"
#include "platform/math.h"

namespace tv {

class Camera;
class SceneObject;
class CameraViewVolume;

namespace CameraEx {

// World size of one gizmo size unit at the point. Orthographic:
// 2 orthoSize / (pixelHeight 0.071); perspective:
// depth / (pixelHeight 0.046 90 / fov). Negative behind the camera.
float EstimateZoomFactor(const Camera& camera, const Vector3& worldPos);
// The same with the straight distance to the camera instead of the depth.
float EstimateZoomFactorSpherical(const Camera& camera, const Vector3& worldPos);
// World length that screenSize pixels cover at the point.
float ScreenToEstimatedWorldSize(const Camera& camera, const Vector3& worldPos, float screenSize);

float GetFrustumHeightFromDistance(const Camera& camera, float distance);
float GetFrustumWidthFromDistance(const Camera& camera, float distance);
float GetFrustumDistanceFromHeight(const Camera& camera, float frustumHeight);
// Degrees.
float GetFOVFromDistanceAndHeight(const Camera& camera, float frustumHeight, float distance);

AABB CalculateVolumeAABB(const Camera& camera);
// The camera position and the four corners of the far rectangle.
AABB CalculateFrustumAABB(const Camera& camera);
// The corners of the near and far rectangles of an orthographic view.
AABB CalculateOrthoAABB(const Camera& camera);

// Normal = forward, through position + forward near.
Plane GetNearPlaneForward(const Camera& camera);
bool IsPointInFrontNearPlane(const Camera& camera, const Vector3& position);
Vector3 GetFarMidPoint(const Camera& camera);
Vector3 GetFarMidOrthoTop(const Camera& camera);
// Twice the angle (degrees) under which the orthographic half height is seen
// from the camera at the far distance; 0 for a degenerate camera.
float GetOrthoFOV(const Camera& camera);
bool IsPointFacingCamera(const Camera& camera, const Vector3& point, const Vector3& pointNormal);
// dot(point - position, forward): negative behind the camera.
float GetPointZDistance(const Camera& camera, const Vector3& point);
// The sphere's right/up extent points; for a perspective camera moved onto
// the silhouette seen from the camera.
std::vector<Vector3> GetVisibleSphereExtents(const Camera& camera, const Sphere& sphere);
// Screen x, y of each point, same order.
std::vector<Vector2> ConvertWorldToScreenPoints(const Camera& camera, const std::vector<Vector3>& worldPoints);
// The scene objects inside the view volume, found through the scene index
// and checked by their world boxes. Defined in the runtime beside the view
// volume (gizmo/runtime/camera/), since it asks the scene index.
void GetVisibleObjects(const Camera& camera, const CameraViewVolume& viewVolume,
                       std::vector<SceneObject*>& visibleObjects);
// The camera the engine is drawing now.
bool IsCurrent(const Camera& camera);

}  // namespace CameraEx

namespace Vector2Ex {
// World vector between two screen points, both unprojected at the depth of
// zPos in front of the camera.
Vector3 ConvertDirTo3D(const Vector2& start, const Vector2& end, const Vector3& zPos, const Camera& camera);
// From screen point (0, 0) to screen point dir.
Vector3 ConvertDirTo3D(const Vector2& dir, const Vector3& zPos, const Camera& camera);
}  // namespace Vector2Ex

namespace Vector3Ex {
// Screen vector from the screen position of start to that of end.
Vector2 ConvertDirTo2D(const Vector3& start, const Vector3& end, const Camera& camera);
}  // namespace Vector3Ex

namespace PlaneEx {
// The plane holding the axis line that faces the camera as far as it can;
// the empty plane when there is none.
Plane GetCameraFacingAxisSlicePlane(const Vector3& axisOrigin, const Vector3& axis, const Camera& camera);
}  // namespace PlaneEx

}  // namespace tv
