/*
 * Stands in for a drawing device by appending a RecordedCall to calls_ where a real one would
 * draw. BeginTarget and the shadow map calls set state that later records pick up, so a record's
 * target and pass depend on call order. CallsOf and MeshDraws filter the log afterwards.
 */
#include "platform/render/recording_device.h"

#include "platform/screen.h"

namespace tv {

RecordingDevice::RecordingDevice(int w, int h) : screen_w_(w), screen_h_(h) {}

void RecordingDevice::BeginTarget(RenderTexture* target) {
  // Set before the size is read, because TargetWidth and TargetHeight measure the current target.
  // Null selects the screen. The pointer is not owned, so the target must outlive its use here.
  target_ = target;
  RecordedCall c;
  c.kind = RecordedCall::Kind::Target;
  c.target = target;
  c.viewport = RectInt(0, 0, TargetWidth(), TargetHeight());
  calls_.push_back(std::move(c));
}

int RecordingDevice::TargetWidth() const {
  if (target_) return target_->Width();
  // Each axis falls back to the real screen separately when its constructor size is zero or
  // negative.
  return screen_w_ > 0 ? screen_w_ : Screen::Width();
}

int RecordingDevice::TargetHeight() const {
  if (target_) return target_->Height();
  return screen_h_ > 0 ? screen_h_ : Screen::Height();
}

void RecordingDevice::SetViewport(const RectInt& r) {
  RecordedCall c;
  c.kind = RecordedCall::Kind::Viewport;
  c.target = target_;
  c.viewport = r;
  calls_.push_back(std::move(c));
}

void RecordingDevice::Clear(bool color, bool depth, const Color& col) {
  RecordedCall c;
  c.kind = RecordedCall::Kind::Clear;
  c.target = target_;
  c.clear_color = color;
  c.clear_depth = depth;
  c.color = col;
  // A depth-only clear leaves the remembered colour alone, since ReadPixels answers with it.
  if (color) last_clear_ = col;
  calls_.push_back(std::move(c));
}

namespace {
void Fill(RecordedCall& c, const Material* m, const ViewState& v) {
  if (m) {
    // A snapshot, so later edits to the caller's material don't alter the record. The id is taken
    // from the caller's object, which lets draws be matched to it. With no material, these fields
    // keep their defaults.
    c.material = std::make_shared<Material>(*m);
    c.material_id = m->InstanceId();
    c.shader = m->GetShader()->Name();
  }
  c.view = v.view;
  c.projection = v.projection;
  c.camera_id = v.camera_id;
}
}  // namespace

void RecordingDevice::DrawSky(const Material& sky, const ViewState& view) {
  RecordedCall c;
  c.kind = RecordedCall::Kind::Sky;
  c.target = target_;
  Fill(c, &sky, view);
  calls_.push_back(std::move(c));
  stats_.draw_calls++;
}

void RecordingDevice::DrawMesh(const DrawCommand& d) {
  RecordedCall c;
  c.kind = RecordedCall::Kind::Mesh;
  c.target = target_;
  c.mesh_id = d.mesh ? d.mesh->Id() : 0;
  c.mesh_name = d.mesh ? d.mesh->Name() : "";
  c.submesh = d.submesh;
  // Between BeginShadowMap and EndShadowMap the command's own pass is overridden, which keeps
  // these draws out of MeshDraws.
  c.pass = in_shadow_ ? RenderPass::ShadowCaster : d.pass;
  c.deformed = d.positions != nullptr;
  // Copied by value, so the caller may reuse its deformation buffer for the next draw.
  if (d.positions) c.positions = *d.positions;
  c.model = d.model;
  c.mirrored = d.mirrored;
  c.renderer_id = d.renderer_id;
  c.color = d.tint;
  Fill(c, d.material, d.view);
  calls_.push_back(std::move(c));
  stats_.draw_calls++;
}

void RecordingDevice::DrawImmediate(const ImmediateCommand& d) {
  RecordedCall c;
  c.kind = RecordedCall::Kind::Immediate;
  c.target = target_;
  c.primitive = d.primitive;
  c.vertices.assign(d.vertices.begin(), d.vertices.end());
  // Positions are also stored separately, so they can be read the same way as those of a deformed
  // mesh.
  for (auto& v : d.vertices) c.positions.push_back(v.position);
  c.text = d.text;
  c.model = d.model;
  c.mirrored = d.mirrored;
  Fill(c, d.material, d.view);
  calls_.push_back(std::move(c));
  stats_.draw_calls++;
}

void RecordingDevice::BeginShadowMap(const ShadowSetup& s) {
  RecordedCall c;
  c.kind = RecordedCall::Kind::ShadowBegin;
  // The light's combined matrix goes in the projection field; the view field is left at its
  // default.
  c.projection = s.light_view_projection;
  c.viewport = RectInt(0, 0, s.size, s.size);
  calls_.push_back(std::move(c));
  // A plain flag, not a counter: shadow maps do not nest, and one EndShadowMap ends the state.
  in_shadow_ = true;
}

void RecordingDevice::EndShadowMap() {
  RecordedCall c;
  c.kind = RecordedCall::Kind::ShadowEnd;
  calls_.push_back(std::move(c));
  in_shadow_ = false;
}

void RecordingDevice::DrawPostPass(const PostPassCommand& d) {
  RecordedCall c;
  c.kind = RecordedCall::Kind::PostPass;
  c.target = target_;
  c.pass_name = d.pass ? d.pass->Name() : "";
  calls_.push_back(std::move(c));
  stats_.draw_calls++;
}

// Returns a flat image in the last colour cleared, whatever was drawn since. The target and the
// rectangle's position are ignored; only its size counts, with negative sizes taken as 0. Channels
// round to nearest, so 0.5 becomes 128, and alpha is 255 unless asked for.
Image RecordingDevice::ReadPixels(RenderTexture*, const RectInt& r, bool with_alpha, bool) {
  auto q = [](float f) { return static_cast<uint8_t>(std::lround(Mathf::Clamp01(f) * 255.0f)); };
  Rgba8 px{q(last_clear_.r), q(last_clear_.g), q(last_clear_.b), with_alpha ? q(last_clear_.a) : uint8_t(255)};
  return Image(std::max(0, r.width), std::max(0, r.height), px);
}

// The pointers refer to entries in calls_ itself, in recording order, and last no longer than
// those entries.
std::vector<const RecordedCall*> RecordingDevice::CallsOf(RecordedCall::Kind k) const {
  std::vector<const RecordedCall*> out;
  for (auto& c : calls_)
    if (c.kind == k) out.push_back(&c);
  return out;
}

// Counts main-pass draws only. Id 0 finds the draws recorded without a mesh.
std::vector<const RecordedCall*> RecordingDevice::MeshDraws(uint64_t mesh_id) const {
  std::vector<const RecordedCall*> out;
  for (auto& c : calls_)
    if (c.kind == RecordedCall::Kind::Mesh && c.mesh_id == mesh_id && c.pass == RenderPass::Main) out.push_back(&c);
  return out;
}

}  // namespace tv
