/*
 * Maps points between world space, the viewport (0 to 1 across the camera's rectangle) and target
 * pixels, and builds rays and frustum planes for picking and culling. The forward path applies the
 * view and projection matrices, then the pixel rectangle; the way back inverts the projection and
 * uses the camera-to-world matrix. Matrices and rectangles are worked out on each call from the
 * camera's settings and target size. The rest finds cameras in the current scene and passes
 * rendering to the running SceneRenderer.
 */
#include "platform/render/camera.h"

#include <algorithm>

#include "platform/render/scene_renderer.h"
#include "platform/screen.h"

namespace tv {

namespace {
// Not owned; changed only through SetCurrent.
Camera* g_current_camera = nullptr;
}

int Camera::TargetWidth() const { return target_ ? target_->Width() : Screen::Width(); }
int Camera::TargetHeight() const { return target_ ? target_->Height() : Screen::Height(); }

Rect Camera::PixelRect() const {
  // Clamps the edges, not the size, so a rectangle partly off the target is cut: x -0.25 with
  // width 1 on 800 pixels gives x 0, width 600.
  float x0 = Mathf::Clamp01(rect_.xMin()), x1 = Mathf::Clamp01(rect_.xMax());
  float y0 = Mathf::Clamp01(rect_.yMin()), y1 = Mathf::Clamp01(rect_.yMax());
  float w = static_cast<float>(TargetWidth()), h = static_cast<float>(TargetHeight());
  return Rect(x0 * w, y0 * h, (x1 - x0) * w, (y1 - y0) * h);
}

void Camera::SetPixelRect(const Rect& px) {
  float w = static_cast<float>(TargetWidth()), h = static_cast<float>(TargetHeight());
  // An empty target would mean dividing by zero, so the old rectangle stays.
  if (w <= 0 || h <= 0) return;
  rect_ = Rect(px.x / w, px.y / h, px.width / w, px.height / h);
}

int Camera::PixelWidth() const { return Mathf::RoundToInt(PixelRect().width); }
int Camera::PixelHeight() const { return Mathf::RoundToInt(PixelRect().height); }

float Camera::Aspect() const {
  // An explicit aspect wins; otherwise it follows the pixel rectangle, with 1 for an empty one.
  if (aspect_ > 0) return aspect_;
  Rect pr = PixelRect();
  return pr.height > 0 && pr.width > 0 ? pr.width / pr.height : 1.0f;
}

// A custom matrix is returned as it is, without the picture placement below. ortho_size_ is half
// the view height: size 5 at aspect 2 spans x -10 to 10 and y -5 to 5.
Matrix4x4 Camera::ProjectionMatrix() const {
  if (custom_proj_) return proj_;
  float a = Aspect();
  Matrix4x4 p = ortho_ ? Mat4::Ortho(-ortho_size_ * a, ortho_size_ * a, -ortho_size_, ortho_size_, near_, far_)
                       : Mat4::Perspective(fov_, a, near_, far_);
  if (picture_ == Rect(0, 0, 1, 1) || target_) return p;
  // Normalised device x and y of the picture onto the rectangle.
  Matrix4x4 place(1.0f);
  place[0][0] = picture_.width;
  place[1][1] = picture_.height;
  // Column 3 is the translation, which clip w scales, so the shift holds after the perspective
  // divide. For picture x 0.5 and width 0.5, scale and shift are both 0.5: -1 lands on 0 and 1
  // stays at 1, the right half.
  place[3][0] = 2.0f * picture_.x + picture_.width - 1.0f;
  place[3][1] = 2.0f * picture_.y + picture_.height - 1.0f;
  return place * p;
}

Matrix4x4 Camera::WorldToCameraMatrix() const {
  Transform* t = GetTransform();
  if (!t) return Mat4::Identity();
  return Mat4::CameraView(t->Position(), t->Rotation());
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  Vector4 v = WorldToCameraMatrix() * Vector4(world, 1.0f);
  Vector4 clip = ProjectionMatrix() * v;
  float w = clip.w;
  // In perspective, w is zero for points in the camera's own plane; a tiny divisor of the same
  // sign avoids dividing by zero.
  if (std::fabs(w) < 1e-20f) w = w < 0 ? -1e-20f : 1e-20f;
  // The camera looks down negative z, so the returned z is the depth in front of it. A negative z
  // means the point is behind, where perspective also mirrors x and y.
  return Vector3((clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, -v.z);
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& vp) const {
  Rect pr = PixelRect();
  return Vector3(pr.x + vp.x * pr.width, pr.y + vp.y * pr.height, vp.z);
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& sp) const {
  Rect pr = PixelRect();
  float w = pr.width != 0 ? pr.width : 1.0f, h = pr.height != 0 ? pr.height : 1.0f;
  return Vector3((sp.x - pr.x) / w, (sp.y - pr.y) / h, sp.z);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

namespace {
// View-space points on the near and far planes under a viewport point.
void UnprojectViewport(const Matrix4x4& inv_proj, const Vector3& vp, Vector3& near_p, Vector3& far_p) {
  // Viewport 0 to 1 becomes device -1 to 1, for example 0.75 becomes 0.5; device depth -1 is the
  // near plane and 1 the far plane.
  float nx = vp.x * 2.0f - 1.0f, ny = vp.y * 2.0f - 1.0f;
  Vector4 a = inv_proj * Vector4(nx, ny, -1.0f, 1.0f);
  Vector4 b = inv_proj * Vector4(nx, ny, 1.0f, 1.0f);
  near_p = Vector3(a) / a.w;
  far_p = Vector3(b) / b.w;
}
}  // namespace

Vector3 Camera::ViewportToWorldPoint(const Vector3& vp) const {
  Vector3 n, f;
  UnprojectViewport(Mat4::Inverse(ProjectionMatrix()), vp, n, f);
  // The point of the near-far line at view depth vp.z (view z = -depth).
  Vector3 p;
  float dz = f.z - n.z;
  if (std::fabs(dz) < 1e-12f) {
    p = n;
  } else {
    // With near z -1, far z -101 and depth 11, t is (-11 + 1) / -100 = 0.1. It is not clamped, so
    // depths outside the two planes extrapolate along the line.
    float t = (-vp.z - n.z) / dz;
    p = n + (f - n) * t;
  }
  return Mat4::MultiplyPoint3x4(CameraToWorldMatrix(), p);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& sp) const { return ViewportToWorldPoint(ScreenToViewportPoint(sp)); }

Ray Camera::ViewportPointToRay(const Vector3& vp) const {
  Vector3 n, f;
  UnprojectViewport(Mat4::Inverse(ProjectionMatrix()), vp, n, f);
  Matrix4x4 c2w = CameraToWorldMatrix();
  Vector3 wn = Mat4::MultiplyPoint3x4(c2w, n), wf = Mat4::MultiplyPoint3x4(c2w, f);
  // Starts on the near plane, not at the camera's position, so distances along the ray count from
  // there. This also suits orthographic views, whose rays are parallel.
  return Ray(wn, wf - wn);
}

Ray Camera::ScreenPointToRay(const Vector3& sp) const { return ViewportPointToRay(ScreenToViewportPoint(sp)); }

// A point is inside when -w <= x, y, z <= w in clip space, so each row sum or difference is a
// plane whose normal points inwards. Order: left, right, bottom, top, near, far.
std::array<Plane, 6> Camera::FrustumPlanes(const Matrix4x4& m) {
  auto row = [&](int i) { return Vector4(m[0][i], m[1][i], m[2][i], m[3][i]); };
  Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  Vector4 raw[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
  std::array<Plane, 6> out;
  for (int i = 0; i < 6; ++i) {
    Vector3 n(raw[i]);
    float len = glm::length(n);
    if (len < 1e-20f) len = 1.0f;
    Plane p;
    p.normal = n / len;
    // Scaled by the same length as the normal, so that plane distances come out in world units.
    p.distance = raw[i].w / len;
    out[i] = p;
  }
  return out;
}

std::array<Plane, 6> Camera::FrustumPlanes() const { return FrustumPlanes(ViewProjectionMatrix()); }

// Tests only the corner farthest along each normal: if that one is behind a plane, the whole box
// is. The test is conservative, as a box outside near a frustum edge can still pass.
bool Camera::TestPlanesAABB(const std::array<Plane, 6>& planes, const Bounds& b) {
  for (const Plane& p : planes) {
    Vector3 far_corner = b.center + Vector3(p.normal.x >= 0 ? b.extents.x : -b.extents.x,
                                            p.normal.y >= 0 ? b.extents.y : -b.extents.y,
                                            p.normal.z >= 0 ? b.extents.z : -b.extents.z);
    if (p.GetDistanceToPoint(far_corner) < 0) return false;
  }
  return true;
}

void Camera::Render() {
  SceneRenderer* r = SceneRenderer::Current();
  Scene* s = GetScene();
  if (!r) throw RenderError("Camera::Render: no scene renderer is running");
  if (!s) throw RenderError("Camera::Render: the camera is not in a scene");
  r->RenderCamera(*s, *this);
}

Camera* Camera::Main() {
  Scene* s = Scene::Current();
  if (!s) return nullptr;
  // With several enabled cameras tagged this way, the first one found wins.
  for (Camera* c : s->FindObjectsOfType<Camera>())
    if (c->Enabled() && c->Owner()->CompareTag("MainCamera")) return c;
  return nullptr;
}

std::vector<Camera*> Camera::AllCameras() {
  std::vector<Camera*> out;
  Scene* s = Scene::Current();
  if (!s) return out;
  for (Camera* c : s->FindObjectsOfType<Camera>())
    if (c->Enabled()) out.push_back(c);
  // Lower depth comes first; the stable sort keeps cameras of equal depth in the order they were
  // found.
  std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->Depth() < b->Depth(); });
  return out;
}

Camera* Camera::Current() { return g_current_camera; }
void Camera::SetCurrent(Camera* c) { g_current_camera = c; }

}  // namespace tv
