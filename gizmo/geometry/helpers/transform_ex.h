#pragma once
// Helpers over scene transforms: world scale, scaling and rotating about a
// pivot, aligning an axis, local axes and planes.
#include <vector>

#include "gizmo/geometry/base/axis.h"
#include "gizmo/geometry/base/plane_id.h"
#include "platform/scene.h"

namespace tv {

enum class TransformAxis { PositiveX = 0, NegativeX = 1, PositiveY = 2, NegativeY = 3, PositiveZ = 4, NegativeZ = 5 };

namespace TransformEx {

// Sets the local scale that gives this world scale under the parents' scale.
// An axis on which the parents' scale is zero takes the value as given.
void SetWorldScale(Transform& transform, const Vector3& worldScale);
// Multiplies the world scale by the factors and moves the transform so the
// pivot stays in place (the offset is scaled along the transform's own axes).
void ScaleFromPivot(Transform& transform, const Vector3& scaleFactor, const Vector3& pivot);
void RotateAroundPivot(Transform& transform, const Quaternion& rotation, const Vector3& pivot);
// Turns the transform so that its signed local axis points along the unit
// vector; returns the rotation applied (the identity when already aligned).
Quaternion Align(Transform& transform, const Vector3& normAlignVector, TransformAxis alignmentAxis);
// Right, up or forward for index 0, 1 or 2 (other indices forward), negated
// for a negative descriptor.
Vector3 GetLocalAxis(const Transform& transform, const AxisDescriptor& axisDesc);
// Through the position, normal normalised cross(first axis, second axis).
Plane GetLocalPlane(const Transform& transform, const PlaneDescriptor& planeDesc);
void TransformPoints(const Transform& transform, std::vector<Vector3>& points);
std::vector<Transform*> GetSceneObjectTransformCollection(const std::vector<SceneObject*>& objects);
// The transforms that are not below another transform of the collection,
// in input order.
std::vector<Transform*> FilterParentsOnly(const std::vector<Transform*>& transforms);

}  // namespace TransformEx
}  // namespace tv
