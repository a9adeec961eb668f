#pragma once
// Immediate-mode drawing for after-camera steps: primitive lists, matrix
// stack, meshes with a matrix and text labels. Everything draws into the
// camera being rendered (Camera::Current()) with the material made current
// by Material::SetPass, honouring its depth test, depth write, culling and
// blending. Outside a camera's pass calls are ignored.
//
// The model-view starts as the camera's world-to-camera matrix and the
// projection as the camera's, so vertices are world points.
#include <string_view>

#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/render_types.h"

namespace tv {

class Camera;

class GL {
public:
  static constexpr int LINES = 1;
  static constexpr int LINE_STRIP = 3;
  static constexpr int TRIANGLES = 4;
  static constexpr int TRIANGLE_STRIP = 5;
  static constexpr int QUADS = 7;

  // Begin(mode) .. Vertex .. End. Quads (every four vertices) are drawn as two
  // triangles each; an incomplete last primitive is dropped.
  static void Begin(int mode);
  static void End();
  static void Vertex3(float x, float y, float z);
  static void Vertex(const Vector3& v) { Vertex3(v.x, v.y, v.z); }
  // Attributes of the next vertices.
  static void Color(const tv::Color& c);
  static void TexCoord2(float u, float v);
  static void TexCoord(const Vector3& uv) { TexCoord2(uv.x, uv.y); }
  static void Normal(const Vector3& n);

  // Matrices.
  static void PushMatrix();
  static void PopMatrix();
  // Projection onto the unit square (0..1 on both axes), identity model-view.
  static void LoadOrtho();
  // Projection onto the camera's pixel rectangle (0..width, 0..height).
  static void LoadPixelMatrix();
  static void LoadIdentity();
  static void MultMatrix(const Matrix4x4& m);
  static void LoadProjectionMatrix(const Matrix4x4& m);
  static Matrix4x4 Modelview();
  static void SetModelview(const Matrix4x4& m);
  static Matrix4x4 Projection();

  // Clears the camera's viewport.
  static void Clear(bool clear_depth, bool clear_color, const tv::Color& c);

  // Text labels with the built-in font, facing the screen. The current
  // material supplies the depth test and write (none current: always, off).
  // `anchor` places the text box on the point: (0, 0) bottom-left, (0.5, 0.5)
  // centred. `pixel_height` is the line height in pixels.
  static void Text(const Vector3& world_point, std::string_view text, const tv::Color& color,
                   float pixel_height = 13.0f, const Vector2& anchor = {0.5f, 0.5f});
  // At a screen point (pixels from the bottom-left of the screen).
  static void Text2D(const Vector2& screen_point, std::string_view text, const tv::Color& color,
                     float pixel_height = 13.0f, const Vector2& anchor = {0.0f, 0.0f});

  // The material made current by Material::SetPass (none before).
  static const Material* CurrentMaterial();
  static void SetCurrentMaterial(const Material* m);
  // Called by the scene renderer around each camera's after-camera steps.
  static void BeginCamera(Camera& cam);
  static void EndCamera();
  static bool InCameraPass();
};

class Graphics {
public:
  // Draws `mesh` now (one submesh, or all for -1) with `matrix` past the
  // current model-view and the current pass material. Mirrored matrices
  // (negative determinant) flip the front-face winding.
  static void DrawMeshNow(const Mesh& mesh, const Matrix4x4& matrix, int submesh = -1);
};

}  // namespace tv
