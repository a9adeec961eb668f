#pragma once
// The camera component: projection, viewport, clear settings, culling mask,
// target texture and the conversions between world, viewport and screen.
//
// Screen points are pixels of the whole screen (or of the target texture)
// from the bottom-left corner, y up; z is the distance in front of the camera
// in world units. Viewport points are 0..1 over the camera's own rectangle.
#include <array>
#include <memory>
#include <vector>

#include "platform/render/post_process.h"
#include "platform/render/render_types.h"
#include "platform/render/texture.h"
#include "platform/scene.h"

namespace tv {

class Camera final : public Component {
public:
  Camera() = default;
  Camera(const Camera&) = default;

  // Projection.
  float FieldOfView() const { return fov_; }  // vertical, degrees
  void SetFieldOfView(float deg) { fov_ = Mathf::Clamp(deg, 1e-3f, 179.0f); }
  bool Orthographic() const { return ortho_; }
  void SetOrthographic(bool o) { ortho_ = o; }
  float OrthographicSize() const { return ortho_size_; }  // half the view height
  void SetOrthographicSize(float s) { ortho_size_ = s; }
  float NearClipPlane() const { return near_; }
  void SetNearClipPlane(float n) { near_ = n; }
  float FarClipPlane() const { return far_; }
  void SetFarClipPlane(float f) { far_ = f; }
  // Width / height of the pixel rectangle unless set explicitly.
  float Aspect() const;
  void SetAspect(float a) { aspect_ = a; }
  void ResetAspect() { aspect_ = 0; }

  // Viewport: the normalised rectangle on the target (origin bottom-left).
  Rect GetRect() const { return rect_; }
  void SetRect(const Rect& r) { rect_ = r; }
  // The viewport in pixels of the target (the screen or the target texture),
  // the normalised rectangle clipped to 0..1.
  Rect PixelRect() const;
  void SetPixelRect(const Rect& px);
  int PixelWidth() const;
  int PixelHeight() const;
  // The target's full size in pixels.
  int TargetWidth() const;
  int TargetHeight() const;

  // Drawing order and content.
  float Depth() const { return depth_; }
  void SetDepth(float d) { depth_ = d; }
  uint32_t CullingMask() const { return culling_mask_; }
  void SetCullingMask(uint32_t m) { culling_mask_ = m; }
  CameraClearFlags ClearFlags() const { return clear_; }
  void SetClearFlags(CameraClearFlags f) { clear_ = f; }
  Color BackgroundColor() const { return background_; }
  void SetBackgroundColor(const Color& c) { background_ = c; }
  const std::shared_ptr<RenderTexture>& TargetTexture() const { return target_; }
  void SetTargetTexture(std::shared_ptr<RenderTexture> t) { target_ = std::move(t); }
  bool AllowHDR() const { return hdr_; }
  void SetAllowHDR(bool h) { hdr_ = h; }

  // Full-screen passes run over this camera's picture after its scene pass.
  PostProcessChain& PostProcess() { return post_; }
  const PostProcessChain& PostProcess() const { return post_; }

  // Where the camera's picture (its centred frustum) lies on its viewport,
  // in fractions of the viewport from its bottom-left corner; the whole
  // viewport by default. A smaller rectangle widens what the viewport shows
  // around the picture and moves the picture's centre off the viewport's
  // (an off-centre projection); keep its aspect that of the viewport for an
  // undistorted picture. It applies on the screen only: into a target
  // texture the camera draws its centred picture.
  Rect PictureRect() const { return picture_; }
  void SetPictureRect(const Rect& r) { picture_ = r.width > 0 && r.height > 0 ? r : Rect(0, 0, 1, 1); }

  // Matrices. The projection is OpenGL-style (clip z -1..1) for a view space
  // looking down -Z; WorldToCameraMatrix maps the world into that view space.
  // The computed projection (not one set with SetProjectionMatrix) places
  // the picture on PictureRect.
  Matrix4x4 ProjectionMatrix() const;
  void SetProjectionMatrix(const Matrix4x4& m) { custom_proj_ = true; proj_ = m; }
  void ResetProjectionMatrix() { custom_proj_ = false; }
  Matrix4x4 WorldToCameraMatrix() const;
  Matrix4x4 CameraToWorldMatrix() const { return Mat4::Inverse(WorldToCameraMatrix()); }
  Matrix4x4 ViewProjectionMatrix() const { return ProjectionMatrix() * WorldToCameraMatrix(); }

  // Conversions.
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Vector3 WorldToViewportPoint(const Vector3& world) const;
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
  Vector3 ScreenToViewportPoint(const Vector3& screen) const;
  Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
  Ray ScreenPointToRay(const Vector3& screen) const;
  Ray ViewportPointToRay(const Vector3& viewport) const;
  Ray ScreenPointToRay(const Vector2& screen) const { return ScreenPointToRay(Vector3(screen, 0.0f)); }

  // World frustum planes in the order left, right, bottom, top, near, far,
  // normals pointing inside.
  std::array<Plane, 6> FrustumPlanes() const;
  static std::array<Plane, 6> FrustumPlanes(const Matrix4x4& view_projection);
  // False only when the box lies wholly outside one plane.
  static bool TestPlanesAABB(const std::array<Plane, 6>& planes, const Bounds& b);

  // Draws this camera now (into its target texture or the screen) through
  // the current scene renderer; RenderError when there is none.
  void Render();

  // The first enabled camera tagged "MainCamera" in the current scene.
  static Camera* Main();
  // Enabled cameras of the current scene in depth order (equal depths in
  // creation order).
  static std::vector<Camera*> AllCameras();
  // The camera being drawn now (during its scene pass and after-camera
  // steps), else none.
  static Camera* Current();
  static void SetCurrent(Camera* c);

private:
  float fov_ = 60.0f;
  bool ortho_ = false;
  float ortho_size_ = 5.0f;
  float near_ = 0.3f;
  float far_ = 1000.0f;
  float aspect_ = 0.0f;
  Rect rect_{0, 0, 1, 1};
  Rect picture_{0, 0, 1, 1};
  float depth_ = 0.0f;
  uint32_t culling_mask_ = 0xffffffffu;
  CameraClearFlags clear_ = CameraClearFlags::Skybox;
  Color background_{0.19f, 0.30f, 0.47f, 0.0f};
  std::shared_ptr<RenderTexture> target_;
  bool hdr_ = false;
  PostProcessChain post_;
  bool custom_proj_ = false;
  Matrix4x4 proj_{1.0f};
};

}  // namespace tv
