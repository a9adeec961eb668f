#pragma once
// A device that draws nothing and keeps every call, for tests of drawing code.
#include <memory>
#include <string>
#include <vector>

#include "platform/render/device.h"

namespace tv {

struct RecordedCall {
  enum class Kind { Target, Viewport, Clear, Sky, Mesh, Immediate, ShadowBegin, ShadowEnd, PostPass };
  Kind kind = Kind::Mesh;
  // Mesh draws.
  uint64_t mesh_id = 0;
  std::string mesh_name;
  int submesh = 0;
  RenderPass pass = RenderPass::Main;
  bool deformed = false;
  std::vector<Vector3> positions;  // deformed positions (mesh draws) or immediate vertices
  // Immediate draws.
  PrimitiveType primitive = PrimitiveType::Lines;
  std::vector<ImmediateVertex> vertices;
  std::string text;
  // Post-processing passes: the pass's name.
  std::string pass_name;
  // Both.
  bool mirrored = false;  // the front-face winding is flipped
  Matrix4x4 model{1.0f};
  Matrix4x4 view{1.0f};
  Matrix4x4 projection{1.0f};
  uint64_t camera_id = 0;
  std::string shader;
  std::shared_ptr<Material> material;  // a copy of the material as it was
  uint64_t material_id = 0;
  uint64_t renderer_id = 0;
  // Targets, viewports, clears.
  const RenderTexture* target = nullptr;
  RectInt viewport;
  bool clear_color = false, clear_depth = false;
  Color color;

  // Property of the recorded material (0 / black when absent).
  float Float(std::string_view name) const { return material ? material->GetFloat(name) : 0.0f; }
  Color ColorOf(std::string_view name) const { return material ? material->GetColor(name) : Color(); }
};

class RecordingDevice final : public RenderDevice {
public:
  RecordingDevice(int screen_width = 0, int screen_height = 0);

  std::string Name() const override { return "recording"; }
  int MaxTextureSize() const override { return 16384; }
  void BeginTarget(RenderTexture* target) override;
  int TargetWidth() const override;
  int TargetHeight() const override;
  void SetViewport(const RectInt& r) override;
  void Clear(bool color, bool depth, const Color& c) override;
  void SetLighting(const LightingState& l) override { lighting_ = l; }
  void DrawSky(const Material& sky, const ViewState& view) override;
  void DrawMesh(const DrawCommand& c) override;
  void DrawImmediate(const ImmediateCommand& c) override;
  void BeginShadowMap(const ShadowSetup& s) override;
  void EndShadowMap() override;
  void DrawPostPass(const PostPassCommand& c) override;
  // An image of the size asked for, filled with the last clear colour.
  Image ReadPixels(RenderTexture* source, const RectInt& r, bool with_alpha, bool bottom_up = false) override;

  const std::vector<RecordedCall>& Calls() const { return calls_; }
  std::vector<const RecordedCall*> CallsOf(RecordedCall::Kind k) const;
  // Main-pass mesh draws of a mesh (by id).
  std::vector<const RecordedCall*> MeshDraws(uint64_t mesh_id) const;
  const LightingState& Lighting() const { return lighting_; }
  void ClearCalls() { calls_.clear(); }

private:
  std::vector<RecordedCall> calls_;
  LightingState lighting_;
  RenderTexture* target_ = nullptr;
  int screen_w_, screen_h_;
  Color last_clear_;
  bool in_shadow_ = false;
};

}  // namespace tv
