#pragma once
// Immediate-mode drawing of the kit's lines, loops, triangle fans and quads
// with the material pass the caller has made current.
//
// 2D calls take screen points (pixels from the bottom-left, y up) and draw
// them into the camera's viewport: the matrix is pushed, an orthographic
// projection onto the unit viewport square loaded, every point sent as its
// viewport point with z = 0, and the matrix popped. 3D calls send world
// points as they are.
#include <vector>

#include "platform/math.h"

namespace tv {
class Camera;
}

namespace tv::GLRenderer {

void DrawLine2D(const Vector2& startPoint, const Vector2& endPoint, const Camera& camera);
// Segments p[i] to p[i+1] (an open strip); nothing for fewer than 2 points.
void DrawLines2D(const std::vector<Vector2>& linePoints, const Camera& camera);
// The same with every point p mapped to translation + scale * p.
void DrawLines2D(const std::vector<Vector2>& linePoints, const Vector2& translation, const Vector2& scale,
                 const Camera& camera);
// Segments p[i] to p[(i+1) mod n] (closed); nothing for fewer than 2 points.
void DrawLineLoop2D(const std::vector<Vector2>& linePoints, const Camera& camera);
void DrawLineLoop2D(const std::vector<Vector2>& linePoints, const Vector2& translation, const Vector2& scale,
                    const Camera& camera);
// Triangles (origin, p[i-1], p[i]) for i = 1 .. n-1, not closed back to the
// first point; nothing for fewer than 2 points.
void DrawTriangleFan2D(const Vector2& origin, const std::vector<Vector2>& points, const Camera& camera);
// The same with the origin and the points mapped to translation + scale * p.
void DrawTriangleFan2D(const Vector2& origin, const std::vector<Vector2>& points, const Vector2& translation,
                       const Vector2& scale, const Camera& camera);
// One quad per whole group of 4 points; a trailing group of fewer is dropped.
void DrawQuads2D(const std::vector<Vector2>& quadPoints, const Camera& camera);
void DrawRect2D(const Rect& rect, const Camera& camera);
void DrawRectBorder2D(const Rect& rect, const Camera& camera);
// A fan over the clockwise circle outline of numPoints points.
void DrawCircle2D(const Vector2& circleCenter, float circleRadius, int numPoints, const Camera& camera);
void DrawCircleBorder2D(const Vector2& circleCenter, float circleRadius, int numPoints, const Camera& camera);

void DrawLine3D(const Vector3& startPoint, const Vector3& endPoint);
// Open strip p[i] to p[i+1]; nothing for fewer than 2 points.
void DrawLines3D(const std::vector<Vector3>& linePoints);
void DrawLineStrip3D(const std::vector<Vector3>& linePoints);
// Closed loop; nothing for fewer than 2 points.
void DrawLineLoop3D(const std::vector<Vector3>& linePoints);
void DrawLineLoop3D(const std::vector<Vector3>& linePoints, const Vector3& pointOffset);
// Independent segments (p0, p1), (p2, p3), ...; nothing for a count below 2
// or odd.
void DrawLinePairs3D(const std::vector<Vector3>& pairPoints);
void DrawTriangleFan3D(const Vector3& origin, const std::vector<Vector3>& points);
void DrawTriangleFan3D(const Vector3& origin, const std::vector<Vector3>& points, const Vector3& translation,
                       const Vector3& scale);
// The circle outline in the plane of right and up.
void DrawCircleBorder3D(const Vector3& circleCenter, float circleRadius, const Vector3& circleRight,
                        const Vector3& circleUp, int numPoints);
// A fan from the centre over that outline.
void DrawCircle3D(const Vector3& circleCenter, float circleRadius, const Vector3& circleRight,
                  const Vector3& circleUp, int numPoints);
// The loop of the sphere's silhouette as seen from the camera.
void DrawSphereBorder(const Camera& camera, const Vector3& sphereCenter, float sphereRadius, int numPoints);

}  // namespace tv::GLRenderer
