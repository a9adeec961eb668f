/*
 * Sends lines, fans and quads to the immediate-mode GL as begin, vertices, end. The public
 * functions are thin: they choose a point mapping and whether a strip is closed, and pass the
 * points to a few shared templates. 2D drawing goes through a scope object that sets up the
 * viewport projection and undoes it when the function returns, while 3D drawing issues begin and
 * end itself. Lists that are too short are rejected before anything is begun, so no empty batch is
 * sent and no matrix is left pushed.
 */
#include "gizmo/geometry/render/gl_renderer.h"

#include "gizmo/geometry/maths/outline_points.h"
#include "gizmo/geometry/helpers/rect_ex.h"
#include "platform/render/camera.h"
#include "platform/render/gl.h"

namespace tv::GLRenderer {

namespace {

// Screen points to the camera's unit viewport square.
class Screen2D {
public:
  // The projection has to be loaded before Begin, since matrix state must not change between Begin
  // and End. Everything sent through Vertex while this object lives belongs to one batch of the
  // given mode.
  explicit Screen2D(const Camera& camera, int mode) : camera_(camera) {
    GL::PushMatrix();
    GL::LoadOrtho();
    GL::Begin(mode);
  }
  // Undoes the constructor in reverse: the batch is ended under the projection it was begun with,
  // then the caller's matrix comes back.
  ~Screen2D() {
    GL::End();
    GL::PopMatrix();
  }
  // A copy would end the batch and pop the matrix a second time.
  Screen2D(const Screen2D&) = delete;
  Screen2D& operator=(const Screen2D&) = delete;
  void Vertex(const Vector2& p) const {
    // For a camera that covers 800 x 600 pixels from the origin, the point (400, 150) becomes
    // (0.5, 0.25).
    Vector3 v = camera_.ScreenToViewportPoint(Vector3(p, 0.0f));
    GL::Vertex3(v.x, v.y, 0.0f);
  }

private:
  // Held by reference, so the camera must outlive this object; here it lives only inside a single
  // draw call.
  const Camera& camera_;
};

// Scales per component about the origin, then translates, all in pixels. With t = (10, 20) and s =
// (2, 3), the point (1, 1) maps to (12, 23). The defaults leave points unchanged.
struct Map2D {
  Vector2 t{0.0f}, s{1.0f};
  Vector2 operator()(const Vector2& p) const { return t + s * p; }
};

// Sends each segment as its own pair of vertices, so inner points are mapped and sent twice. The
// map runs before the conversion to viewport space.
template <typename Map>
void Strip2D(const std::vector<Vector2>& p, Map map, bool closed, const Camera& camera) {
  size_t n = p.size();
  if (n < 2) return;
  Screen2D out(camera, GL::LINES);
  // Four points give 4 segments when closed and 3 when open. The modulo below matters only for the
  // closing segment, where i = 3 leads back to point 0.
  size_t segments = closed ? n : n - 1;
  for (size_t i = 0; i < segments; ++i) {
    out.Vertex(map(p[i]));
    out.Vertex(map(p[(i + 1) % n]));
  }
}

// Makes n - 1 triangles from n points. A caller that wants a full turn must repeat the first point
// at the end of the list.
template <typename Map>
void Fan2D(const Vector2& origin, const std::vector<Vector2>& p, Map map, const Camera& camera) {
  if (p.size() < 2) return;
  Screen2D out(camera, GL::TRIANGLES);
  // The origin goes through the same map as the points, so the fan keeps its shape; it is mapped
  // once and reused.
  Vector2 o = map(origin);
  for (size_t i = 1; i < p.size(); ++i) {
    out.Vertex(o);
    out.Vertex(map(p[i - 1]));
    out.Vertex(map(p[i]));
  }
}

// World-space counterpart of Strip2D: the points go out under whatever matrices are current, so
// nothing is pushed or popped.
template <typename Map>
void Strip3D(const std::vector<Vector3>& p, Map map, bool closed) {
  size_t n = p.size();
  if (n < 2) return;
  GL::Begin(GL::LINES);
  size_t segments = closed ? n : n - 1;
  for (size_t i = 0; i < segments; ++i) {
    GL::Vertex(map(p[i]));
    GL::Vertex(map(p[(i + 1) % n]));
  }
  GL::End();
}

template <typename Map>
void Fan3D(const Vector3& origin, const std::vector<Vector3>& p, Map map) {
  if (p.size() < 2) return;
  GL::Begin(GL::TRIANGLES);
  Vector3 o = map(origin);
  for (size_t i = 1; i < p.size(); ++i) {
    GL::Vertex(o);
    GL::Vertex(map(p[i - 1]));
    GL::Vertex(map(p[i]));
  }
  GL::End();
}

// Identity maps, which let the plain and the transformed overloads share one template.
const auto kSame2 = [](const Vector2& p) { return p; };
const auto kSame3 = [](const Vector3& p) { return p; };

}  // namespace

void DrawLine2D(const Vector2& startPoint, const Vector2& endPoint, const Camera& camera) {
  Screen2D out(camera, GL::LINES);
  out.Vertex(startPoint);
  out.Vertex(endPoint);
}

void DrawLines2D(const std::vector<Vector2>& linePoints, const Camera& camera) {
  Strip2D(linePoints, kSame2, false, camera);
}

void DrawLines2D(const std::vector<Vector2>& linePoints, const Vector2& translation, const Vector2& scale,
                 const Camera& camera) {
  Strip2D(linePoints, Map2D{translation, scale}, false, camera);
}

void DrawLineLoop2D(const std::vector<Vector2>& linePoints, const Camera& camera) {
  Strip2D(linePoints, kSame2, true, camera);
}

void DrawLineLoop2D(const std::vector<Vector2>& linePoints, const Vector2& translation, const Vector2& scale,
                    const Camera& camera) {
  Strip2D(linePoints, Map2D{translation, scale}, true, camera);
}

void DrawTriangleFan2D(const Vector2& origin, const std::vector<Vector2>& points, const Camera& camera) {
  Fan2D(origin, points, kSame2, camera);
}

void DrawTriangleFan2D(const Vector2& origin, const std::vector<Vector2>& points, const Vector2& translation,
                       const Vector2& scale, const Camera& camera) {
  Fan2D(origin, points, Map2D{translation, scale}, camera);
}

void DrawQuads2D(const std::vector<Vector2>& quadPoints, const Camera& camera) {
  // Integer division rounds down to whole quads: 10 points give 10 / 4 * 4 = 8, so the last 2 are
  // not sent.
  size_t whole = quadPoints.size() / 4 * 4;
  if (whole == 0) return;
  Screen2D out(camera, GL::QUADS);
  for (size_t i = 0; i < whole; ++i) out.Vertex(quadPoints[i]);
}

// The quad and the border loop both join the corners in the order given, so they rely on
// GetCornerPoints walking around the rectangle.
void DrawRect2D(const Rect& rect, const Camera& camera) { DrawQuads2D(RectEx::GetCornerPoints(rect), camera); }

void DrawRectBorder2D(const Rect& rect, const Camera& camera) {
  DrawLineLoop2D(RectEx::GetCornerPoints(rect), camera);
}

void DrawCircle2D(const Vector2& circleCenter, float circleRadius, int numPoints, const Camera& camera) {
  DrawTriangleFan2D(circleCenter,
                    PrimitiveFactory::Generate2DCircleBorderPointsCW(circleCenter, circleRadius, numPoints), camera);
}

// Needs no repeated end point, as the loop joins the last outline point to the first itself.
void DrawCircleBorder2D(const Vector2& circleCenter, float circleRadius, int numPoints, const Camera& camera) {
  DrawLineLoop2D(PrimitiveFactory::Generate2DCircleBorderPointsCW(circleCenter, circleRadius, numPoints), camera);
}

void DrawLine3D(const Vector3& startPoint, const Vector3& endPoint) {
  GL::Begin(GL::LINES);
  GL::Vertex(startPoint);
  GL::Vertex(endPoint);
  GL::End();
}

// This and DrawLineStrip3D draw the same connected strip; separate segments are the job of
// DrawLinePairs3D.
void DrawLines3D(const std::vector<Vector3>& linePoints) { Strip3D(linePoints, kSame3, false); }
void DrawLineStrip3D(const std::vector<Vector3>& linePoints) { Strip3D(linePoints, kSame3, false); }
void DrawLineLoop3D(const std::vector<Vector3>& linePoints) { Strip3D(linePoints, kSame3, true); }

// The offset is captured by reference, which is fine because Strip3D uses the map only before it
// returns.
void DrawLineLoop3D(const std::vector<Vector3>& linePoints, const Vector3& pointOffset) {
  Strip3D(linePoints, [&](const Vector3& p) { return p + pointOffset; }, true);
}

void DrawLinePairs3D(const std::vector<Vector3>& pairPoints) {
  // An odd count drops the whole list, unlike DrawQuads2D, which still draws its complete groups.
  if (pairPoints.size() < 2 || pairPoints.size() % 2 != 0) return;
  GL::Begin(GL::LINES);
  for (const Vector3& p : pairPoints) GL::Vertex(p);
  GL::End();
}

void DrawTriangleFan3D(const Vector3& origin, const std::vector<Vector3>& points) { Fan3D(origin, points, kSame3); }

void DrawTriangleFan3D(const Vector3& origin, const std::vector<Vector3>& points, const Vector3& translation,
                       const Vector3& scale) {
  // The origin is scaled and moved along with the points, so pass it in the same untransformed
  // space.
  Fan3D(origin, points, [&](const Vector3& p) { return translation + scale * p; });
}

void DrawCircleBorder3D(const Vector3& circleCenter, float circleRadius, const Vector3& circleRight,
                        const Vector3& circleUp, int numPoints) {
  DrawLineLoop3D(
      PrimitiveFactory::Generate3DCircleBorderPoints(circleCenter, circleRadius, circleRight, circleUp, numPoints));
}

void DrawCircle3D(const Vector3& circleCenter, float circleRadius, const Vector3& circleRight,
                  const Vector3& circleUp, int numPoints) {
  DrawTriangleFan3D(circleCenter, PrimitiveFactory::Generate3DCircleBorderPoints(circleCenter, circleRadius,
                                                                                 circleRight, circleUp, numPoints));
}

// The silhouette depends on where the camera is, so the points are generated anew on each call.
void DrawSphereBorder(const Camera& camera, const Vector3& sphereCenter, float sphereRadius, int numPoints) {
  DrawLineLoop3D(PrimitiveFactory::GenerateSphereBorderPoints(camera, sphereCenter, sphereRadius, numPoints));
}

}  // namespace tv::GLRenderer
