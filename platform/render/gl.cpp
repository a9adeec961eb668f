/*
 * Batches immediate-mode vertices, matrices and text into commands for the current render device.
 * BeginCamera captures a camera's matrices and pixel rectangle in one shared state and EndCamera
 * closes it; drawing calls outside that window return without drawing. Begin, the vertex calls and
 * End collect a primitive list, which End expands to plain lines or triangles. Text ignores the
 * caller's matrices: world points are projected with the camera's own, and glyph quads are laid
 * out in its pixel rectangle.
 */
#include "platform/render/gl.h"

#include <vector>

#include "platform/render/camera.h"
#include "platform/render/device.h"
#include "platform/render/font.h"

namespace tv {

namespace detail {
// One process-wide instance, reached through Imm(), holds this state for the static GL and
// Graphics functions. There is no locking, so they belong on one thread.
struct ImmediateState {
  bool in_camera = false;
  ViewState camera_view;
  Rect pixel_rect;
  Matrix4x4 modelview{1.0f};
  Matrix4x4 projection{1.0f};
  // Whether the matrices applied since the camera's view flip handedness. It travels with the
  // commands so the device can turn the front-face winding.
  bool modelview_mirrored = false;
  struct Saved {
    Matrix4x4 mv, proj;
    bool mirrored;
  };
  std::vector<Saved> stack;
  const Material* material = nullptr;
  // Lets CurrentMaterial notice that the raw pointer above has outlived its material.
  std::shared_ptr<detail::Life> material_life;
  // Negative means outside Begin and End; Vertex3 then drops its vertices.
  int mode = -1;
  std::vector<ImmediateVertex> verts;
  // Scratch list shared by End and DrawTextQuads; each clears it first, and its capacity is kept
  // between draws.
  std::vector<ImmediateVertex> batch;
  ImmediateVertex cur;
};
ImmediateState& Imm() {
  static ImmediateState s;
  return s;
}
// A vertex-coloured material for draws with no material made current.
const Material& DefaultImmediateMaterial() {
  static Material m(Shaders::kGxSimpleColor);
  return m;
}
}  // namespace detail

using detail::Imm;

void GL::BeginCamera(Camera& cam) {
  auto& s = Imm();
  s.in_camera = true;
  Transform* t = cam.GetTransform();
  s.camera_view.view = cam.WorldToCameraMatrix();
  s.camera_view.projection = cam.ProjectionMatrix();
  s.camera_view.camera_position = t ? t->Position() : Vector3(0.0f);
  s.camera_view.camera_forward = t ? t->Forward() : Vector3(0, 0, 1);
  s.camera_view.orthographic = cam.Orthographic();
  s.camera_view.camera_id = cam.InstanceId();
  s.pixel_rect = cam.PixelRect();
  s.modelview = s.camera_view.view;
  s.projection = s.camera_view.projection;
  // Mirroring is counted relative to the camera's view, so it starts false even if that view
  // itself mirrors.
  s.modelview_mirrored = false;
  s.stack.clear();
  s.mode = -1;
  s.verts.clear();
}

void GL::EndCamera() {
  auto& s = Imm();
  s.in_camera = false;
  s.stack.clear();
  s.mode = -1;
  s.verts.clear();
}

bool GL::InCameraPass() { return Imm().in_camera; }

const Material* GL::CurrentMaterial() {
  auto& s = Imm();
  // The life token is checked before the pointer is handed out; a destroyed material is forgotten,
  // and callers then use the default one.
  if (s.material && s.material_life && !s.material_life->alive) {
    s.material = nullptr;
    s.material_life.reset();
  }
  return s.material;
}

void GL::SetCurrentMaterial(const Material* m) {
  auto& s = Imm();
  s.material = m;
  s.material_life = m ? m->LifeToken() : nullptr;
}

void GL::Begin(int mode) {
  auto& s = Imm();
  s.mode = mode;
  s.verts.clear();
}

void GL::Color(const tv::Color& c) { Imm().cur.color = c; }
void GL::TexCoord2(float u, float v) { Imm().cur.uv = Vector2(u, v); }
void GL::Normal(const Vector3& n) { Imm().cur.normal = n; }

void GL::Vertex3(float x, float y, float z) {
  auto& s = Imm();
  if (s.mode < 0) return;
  // Colour, UV and normal come from the last values set. Begin does not reset them, so they carry
  // over into the next list.
  ImmediateVertex v = s.cur;
  v.position = Vector3(x, y, z);
  s.verts.push_back(v);
}

namespace {
ViewState CurrentView() {
  // Takes position, direction and the other fields from the camera, but the matrices as the caller
  // has changed them.
  auto& s = Imm();
  ViewState v = s.camera_view;
  v.view = s.modelview;
  v.projection = s.projection;
  return v;
}
}  // namespace

void GL::End() {
  auto& s = Imm();
  int mode = s.mode;
  // Reset before the early return, so an ignored list still ends properly.
  s.mode = -1;
  RenderDevice* dev = RenderDevice::Current();
  if (!s.in_camera || !dev || s.verts.empty()) {
    s.verts.clear();
    return;
  }
  auto& v = s.verts;
  auto& out = s.batch;
  out.clear();
  PrimitiveType prim = PrimitiveType::Triangles;
  switch (mode) {
    case LINES:
      prim = PrimitiveType::Lines;
      // Rounds down to whole pairs: 5 vertices draw 2 lines.
      out.assign(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2 * 2));
      break;
    case LINE_STRIP:
      prim = PrimitiveType::Lines;
      for (size_t i = 0; i + 1 < v.size(); ++i) {
        out.push_back(v[i]);
        out.push_back(v[i + 1]);
      }
      break;
    case TRIANGLES:
      out.assign(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 3 * 3));
      break;
    case TRIANGLE_STRIP:
      for (size_t i = 0; i + 2 < v.size(); ++i) {
        // Odd triangles swap their first two vertices to keep one winding: four vertices give (0,
        // 1, 2) and (2, 1, 3).
        if (i % 2 == 0) out.insert(out.end(), {v[i], v[i + 1], v[i + 2]});
        else out.insert(out.end(), {v[i + 1], v[i], v[i + 2]});
      }
      break;
    case QUADS:
      for (size_t i = 0; i + 3 < v.size(); i += 4) out.insert(out.end(), {v[i], v[i + 1], v[i + 2], v[i + 2], v[i + 3], v[i]});
      break;
    default:
      break;
  }
  v.clear();
  if (out.empty()) return;
  ImmediateCommand cmd;
  cmd.primitive = prim;
  cmd.vertices = out;
  cmd.material = CurrentMaterial() ? CurrentMaterial() : &detail::DefaultImmediateMaterial();
  cmd.mirrored = s.modelview_mirrored;
  cmd.view = CurrentView();
  dev->DrawImmediate(cmd);
}

void GL::PushMatrix() {
  auto& s = Imm();
  s.stack.push_back({s.modelview, s.projection, s.modelview_mirrored});
}

void GL::PopMatrix() {
  auto& s = Imm();
  // A pop without a matching push is ignored.
  if (s.stack.empty()) return;
  s.modelview = s.stack.back().mv;
  s.projection = s.stack.back().proj;
  s.modelview_mirrored = s.stack.back().mirrored;
  s.stack.pop_back();
}

void GL::LoadOrtho() {
  auto& s = Imm();
  s.projection = Mat4::Ortho(0, 1, 0, 1, -1, 1);
  s.modelview = Matrix4x4(1.0f);
  s.modelview_mirrored = false;
}

void GL::LoadPixelMatrix() {
  auto& s = Imm();
  s.projection = Mat4::Ortho(0, s.pixel_rect.width, 0, s.pixel_rect.height, -1, 1);
  s.modelview = Matrix4x4(1.0f);
  s.modelview_mirrored = false;
}

void GL::LoadIdentity() {
  auto& s = Imm();
  s.modelview = Matrix4x4(1.0f);
  s.modelview_mirrored = false;
}

void GL::MultMatrix(const Matrix4x4& m) {
  auto& s = Imm();
  s.modelview = s.modelview * m;
  // A negative determinant flips handedness, so two mirroring matrices in a row cancel out.
  if (Mat4::Determinant(m) < 0) s.modelview_mirrored = !s.modelview_mirrored;
}

void GL::LoadProjectionMatrix(const Matrix4x4& m) { Imm().projection = m; }
Matrix4x4 GL::Modelview() { return Imm().modelview; }
Matrix4x4 GL::Projection() { return Imm().projection; }

void GL::SetModelview(const Matrix4x4& m) {
  auto& s = Imm();
  s.modelview = m;
  // Relative to the camera's own (mirroring) view matrix.
  s.modelview_mirrored = Mat4::Determinant(m) * Mat4::Determinant(s.camera_view.view) < 0;
}

void GL::Clear(bool clear_depth, bool clear_color, const tv::Color& c) {
  auto& s = Imm();
  RenderDevice* dev = RenderDevice::Current();
  if (!s.in_camera || !dev) return;
  dev->Clear(clear_color, clear_depth, c);
}

void Graphics::DrawMeshNow(const Mesh& mesh, const Matrix4x4& matrix, int submesh) {
  auto& s = Imm();
  RenderDevice* dev = RenderDevice::Current();
  if (!s.in_camera || !dev || !mesh.IsAlive()) return;
  DrawCommand cmd;
  cmd.mesh = &mesh;
  cmd.model = matrix;
  cmd.material = GL::CurrentMaterial() ? GL::CurrentMaterial() : &detail::DefaultImmediateMaterial();
  // Two flips cancel: a mirrored mesh matrix under a mirrored model-view counts as not mirrored.
  cmd.mirrored = (Mat4::Determinant(matrix) < 0) != s.modelview_mirrored;
  cmd.receive_shadows = false;
  cmd.view = CurrentView();
  // A negative submesh selects the range 0 to count - 1, which is empty for a mesh without
  // submeshes.
  int first = submesh < 0 ? 0 : submesh, last = submesh < 0 ? mesh.SubMeshCount() - 1 : submesh;
  if (submesh >= mesh.SubMeshCount()) return;
  for (int i = first; i <= last; ++i) {
    cmd.submesh = i;
    dev->DrawMesh(cmd);
  }
}

namespace {
// Text quads in the camera's pixel space at NDC depth `ndc_z`.
void DrawTextQuads(const Vector2& local_px, float ndc_z, std::string_view text, const tv::Color& color, float pixel_height,
                   const Vector2& anchor) {
  auto& s = Imm();
  RenderDevice* dev = RenderDevice::Current();
  if (!s.in_camera || !dev || text.empty() || pixel_height <= 0) return;
  Font& font = Font::Default();
  // Kept between calls, so the texture and depth settings are assigned again for each label.
  static Material text_material(Shaders::kText);
  text_material.SetMainTexture(font.Atlas());
  // Depth from the current material (none: test always, write off).
  const Material* cur = GL::CurrentMaterial();
  int ztest = 8, zwrite = 0;
  if (cur && cur->HasProperty("_ZTest")) ztest = cur->GetInt("_ZTest");
  if (cur && cur->HasProperty("_ZWrite")) zwrite = cur->GetInt("_ZWrite");
  text_material.SetInt("_ZTest", ztest);
  text_material.SetInt("_ZWrite", zwrite);
  Vector2 size = font.MeasureText(text, pixel_height);
  float scale = pixel_height / font.LineHeight();
  float left = std::round(local_px.x - anchor.x * size.x);
  // The anchor is measured up from the box's bottom, while layout starts at its top edge. With y =
  // 100, height 26 and anchor 0.5, the top is 113. Rounding puts the box on whole pixels.
  float top = std::round(local_px.y - anchor.y * size.y + size.y);
  float z = -ndc_z;  // the pixel projection maps view z to -NDC z
  auto& out = s.batch;
  out.clear();
  float pen = left;
  for (uint32_t cp : Font::DecodeUtf8(text)) {
    if (cp == '\n') {
      pen = left;
      top -= pixel_height;
      continue;
    }
    const Glyph& g = font.GetGlyph(cp);
    // Glyphs without area, such as a space, add no quad but still move the pen.
    if (g.x1 > g.x0 && g.y1 > g.y0) {
      float x0 = pen + g.x0 * scale, x1 = pen + g.x1 * scale;
      float y0 = top - g.y0 * scale, y1 = top - g.y1 * scale;  // y0 upper, y1 lower
      ImmediateVertex a, b, c, d;
      a.position = {x0, y1, z};
      a.uv = {g.u0, g.v1};
      b.position = {x0, y0, z};
      b.uv = {g.u0, g.v0};
      c.position = {x1, y0, z};
      c.uv = {g.u1, g.v0};
      d.position = {x1, y1, z};
      d.uv = {g.u1, g.v1};
      for (ImmediateVertex* v : {&a, &b, &c, &d}) v->color = color;
      out.insert(out.end(), {a, b, c, c, d, a});
    }
    pen += g.advance * scale;
  }
  if (out.empty()) return;
  ImmediateCommand cmd;
  cmd.primitive = PrimitiveType::Triangles;
  cmd.vertices = out;
  cmd.material = &text_material;
  // The camera's own view is used, not the caller's matrices; the next two lines replace it with a
  // pixel projection whose origin is the rectangle's bottom-left.
  cmd.view = s.camera_view;
  cmd.view.view = Matrix4x4(1.0f);
  cmd.view.projection = Mat4::Ortho(0, s.pixel_rect.width, 0, s.pixel_rect.height, -1, 1);
  cmd.text = std::string(text);
  dev->DrawImmediate(cmd);
}
}  // namespace

void GL::Text(const Vector3& world_point, std::string_view text, const tv::Color& color, float pixel_height,
              const Vector2& anchor) {
  auto& s = Imm();
  if (!s.in_camera) return;
  Vector4 clip = s.camera_view.projection * s.camera_view.view * Vector4(world_point, 1.0f);
  // Dividing by a w near zero or below would mirror the point back onto the screen. An
  // orthographic projection has no such case.
  if (clip.w <= 1e-6f && !s.camera_view.orthographic) return;  // behind the camera
  Vector3 ndc = Vector3(clip) / clip.w;
  Vector2 local((ndc.x * 0.5f + 0.5f) * s.pixel_rect.width, (ndc.y * 0.5f + 0.5f) * s.pixel_rect.height);
  DrawTextQuads(local, ndc.z, text, color, pixel_height, anchor);
}

void GL::Text2D(const Vector2& screen_point, std::string_view text, const tv::Color& color, float pixel_height,
                const Vector2& anchor) {
  auto& s = Imm();
  if (!s.in_camera) return;
  // Screen pixels become pixels inside the camera's rectangle: x = 500 in a rectangle starting at
  // 400 is 100.
  Vector2 local(screen_point.x - s.pixel_rect.x, screen_point.y - s.pixel_rect.y);
  // NDC depth -1 is the near plane, so the label lies in front of the scene if the material tests
  // depth.
  DrawTextQuads(local, -1.0f, text, color, pixel_height, anchor);
}

}  // namespace tv
