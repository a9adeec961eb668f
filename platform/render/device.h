#pragma once
// The device interface the scene renderer and immediate mode draw through.
// GlDevice (gl_device.h) draws with OpenGL; RecordingDevice
// (recording_device.h) keeps the calls for tests of drawing code.
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/image.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/post_process.h"
#include "platform/render/render_types.h"
#include "platform/render/texture.h"

namespace tv {

// The camera a draw is seen through.
struct ViewState {
  Matrix4x4 view{1.0f};        // world to view (right-handed, looking down -Z)
  Matrix4x4 projection{1.0f};  // view to clip (OpenGL style)
  Vector3 camera_position{0.0f};
  Vector3 camera_forward{0, 0, 1};
  bool orthographic = false;
  float time = 0.0f;           // seconds, for UV animation
  uint64_t camera_id = 0;
};

// A point light, or a spot light when `spot_cos` is above -1.
struct PointLightState {
  Vector3 position{0.0f};
  Color color;  // colour x intensity
  float range = 10.0f;
  Vector3 spot_direction{0, 0, 1};  // the way a spot light shines
  float spot_cos = -1.0f;           // cosine of half the spot angle
};

// Lights of the scene pass.
struct LightingState {
  bool has_directional = false;
  Vector3 light_direction{0, -1, 0};  // the way the light travels
  Color light_color{1, 1, 1, 1};      // colour x intensity
  std::vector<PointLightState> point_lights;  // at most kMaxPointLights are used
  Color ambient{0.2f, 0.2f, 0.2f, 1};         // ambient colour x intensity
  // Directional shadow.
  bool shadows = false;
  Matrix4x4 shadow_matrix{1.0f};  // world to the shadow map's clip space
  float shadow_strength = 1.0f;
  float shadow_bias = 0.002f;
  static constexpr int kMaxPointLights = 8;
};

// One mesh draw of one submesh.
struct DrawCommand {
  const Mesh* mesh = nullptr;
  int submesh = 0;
  // Deformed vertices replacing the mesh's positions and normals (skinned and
  // morphed meshes); `deform_serial` changes whenever they do.
  const std::vector<Vector3>* positions = nullptr;
  const std::vector<Vector3>* normals = nullptr;
  uint64_t deform_key = 0;     // identifies the deformed buffer (the renderer)
  uint64_t deform_serial = 0;
  Matrix4x4 model{1.0f};
  const Material* material = nullptr;
  RenderPass pass = RenderPass::Main;
  bool receive_shadows = true;
  Color tint{1, 1, 1, 1};      // multiplies vertex colours (sprite colour)
  // Replaces the material's "_MainTex" (the sprite's picture).
  const Texture* main_texture = nullptr;
  // Front faces are clockwise on screen; a mirrored model matrix (negative
  // determinant) turns them counter-clockwise.
  bool mirrored = false;
  ViewState view;
  uint64_t renderer_id = 0;
};

struct ImmediateVertex {
  Vector3 position{0.0f};
  Color color{1, 1, 1, 1};
  Vector2 uv{0.0f};
  Vector3 normal{0, 0, -1};
};

// A batch of immediate-mode primitives (quads already split into triangles).
struct ImmediateCommand {
  PrimitiveType primitive = PrimitiveType::Lines;  // Lines or Triangles
  std::span<const ImmediateVertex> vertices;
  Matrix4x4 model{1.0f};          // past view.view (the current model-view)
  const Material* material = nullptr;
  bool mirrored = false;          // as DrawCommand::mirrored
  ViewState view;
  std::string text;               // for text labels, the text drawn
};

// Directional shadow-map pass.
struct ShadowSetup {
  Matrix4x4 light_view_projection{1.0f};
  int size = 2048;
};

// One full-screen post-processing pass: `source` drawn through `pass` into
// the current target's viewport.
struct PostPassCommand {
  const PostProcessPass* pass = nullptr;
  RenderTexture* source = nullptr;
  float time = 0.0f;
  // After drawing, copy the source's depth into the viewport (the last
  // pass, so after-camera drawing is still hidden by the scene).
  bool copy_depth = false;
};

// Per-frame counts.
struct FrameStats {
  int draw_calls = 0;
  int64_t triangles = 0;
  int cameras = 0;
  int shadow_casters = 0;
  double cpu_ms = 0;    // time spent in the scene renderer
  double frame_ms = 0;  // including the device finishing its work
};

class RenderDevice {
public:
  virtual ~RenderDevice();

  virtual std::string Name() const = 0;
  virtual int MaxTextureSize() const = 0;

  // Starts drawing into `target` (none = the screen). The viewport is the whole
  // target until SetViewport.
  virtual void BeginTarget(RenderTexture* target) = 0;
  // Size of the current target in pixels.
  virtual int TargetWidth() const = 0;
  virtual int TargetHeight() const = 0;
  // Limits drawing and clearing to `r` (pixels of the target).
  virtual void SetViewport(const RectInt& r) = 0;
  virtual void Clear(bool color, bool depth, const Color& c) = 0;
  virtual void SetLighting(const LightingState& l) = 0;
  virtual void DrawSky(const Material& sky, const ViewState& view) = 0;
  virtual void DrawMesh(const DrawCommand& c) = 0;
  virtual void DrawImmediate(const ImmediateCommand& c) = 0;
  virtual void BeginShadowMap(const ShadowSetup& s) = 0;
  virtual void EndShadowMap() = 0;
  virtual void DrawPostPass(const PostPassCommand& c) = 0;
  // Copies the current viewport's colour and depth into the bottom-left of
  // `dst` (a camera that does not clear, drawn over others and then
  // post-processed, starts from what is there). Devices that cannot leave
  // `dst` as it was.
  virtual void CopyViewportTo(RenderTexture& dst) { (void)dst; }
  // Anti-aliasing samples of the screen (1 = off); devices round down to
  // what they support.
  virtual void SetScreenSamples(int samples) { (void)samples; }
  virtual int ScreenSamples() const { return 1; }
  // Pixels of `source` (none = the screen) in `r`, as RGBA8 with rows from
  // the top (rows from the bottom when `bottom_up`). Without alpha, alpha
  // reads 255.
  virtual Image ReadPixels(RenderTexture* source, const RectInt& r, bool with_alpha, bool bottom_up = false) = 0;
  // The same into `out`, which takes the rectangle's size and keeps its
  // buffer when that is large enough (a frame read back every frame).
  virtual void ReadPixelsInto(RenderTexture* source, const RectInt& r, bool with_alpha, bool bottom_up, Image& out) {
    out = ReadPixels(source, r, with_alpha, bottom_up);
  }
  // Counts the shadow maps drawn on the device (0: the device does not keep
  // its shadow map from one frame to the next, so it is drawn every frame).
  virtual uint64_t ShadowMapSerial() const { return 0; }
  // Waits until the drawing so far is done.
  virtual void Finish() {}
  virtual void EndFrame() {}

  FrameStats& Stats() { return stats_; }

  // The device immediate mode, Camera::Render and read-backs use.
  static RenderDevice* Current();
  static void SetCurrent(RenderDevice* d);

protected:
  FrameStats stats_;
};

}  // namespace tv
