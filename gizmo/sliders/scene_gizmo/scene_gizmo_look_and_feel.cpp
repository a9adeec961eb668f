/*
 * Turns one number, the viewport's side in pixels, into the cap sizes of the orientation gizmo,
 * and hands out the colours, types and label pictures used to draw it. The sizes are written into
 * the looks of the caps, so whatever is connected to those looks reads the new values without
 * being told. Setters for the cones loop over the six looks to keep them alike.
 */
#include "gizmo/sliders/scene_gizmo/scene_gizmo_look_and_feel.h"

#include <set>
#include <string>

#include "gizmo/geometry/helpers/camera_ex.h"
#include "gizmo/geometry/render/gx_system_values.h"
#include "gizmo/geometry/render/texture_pool.h"
#include "platform/log.h"

namespace tv {

SceneGizmoLookAndFeel::SceneGizmoLookAndFeel() {
  _midCapLookAndFeel.SetColor(GxSystemValues::CenterAxisColor());
  _midCapLookAndFeel.SetCapType(GizmoCap3DType::Box);
  const Color positive[3] = {GxSystemValues::XAxisColor(), GxSystemValues::YAxisColor(),
                             GxSystemValues::ZAxisColor()};
  for (int axis = 0; axis < 3; ++axis) {
    GetAxisCapLookAndFeel(axis, AxisSign::Positive).SetColor(positive[axis]);
    GetAxisCapLookAndFeel(axis, AxisSign::Negative).SetColor(GxSystemValues::CenterAxisColor());
  }
  for (GizmoCap3DLookAndFeel& look : _axesCapsLookAndFeel) look.SetCapType(GizmoCap3DType::Cone);
  // Passing the member to its own setter is not a no-op: the initializer sets just the number, and
  // this call pushes the sizes derived from it into the caps.
  SetScreenSize(_screenSize);
}

void SceneGizmoLookAndFeel::SetScreenSize(float size) {
  // Stored first, because the size getters below divide this member by 90. A side of 180 gives a
  // ratio of 2 and a box edge of 2.02; a side of 0 is raised to 2.
  _screenSize = size < 2.0f ? 2.0f : size;
  float box = MidCapBoxSize();
  _midCapLookAndFeel.SetBoxWidth(box);
  _midCapLookAndFeel.SetBoxHeight(box);
  _midCapLookAndFeel.SetBoxDepth(box);
  // Set along with the box sizes, so switching the cube to a sphere later needs no resizing.
  _midCapLookAndFeel.SetSphereRadius(MidCapSphereRadius());
  for (GizmoCap3DLookAndFeel& look : _axesCapsLookAndFeel) {
    look.SetConeHeight(AxisConeHeight());
    look.SetConeRadius(AxisConeRadius());
  }
}

void SceneGizmoLookAndFeel::SetHoveredColor(const Color& color) {
  for (GizmoCap3DLookAndFeel& look : _axesCapsLookAndFeel) look.SetHoveredColor(color);
  _midCapLookAndFeel.SetHoveredColor(color);
}

void SceneGizmoLookAndFeel::SetAxisCapFillMode(GizmoFillMode3D mode) {
  for (GizmoCap3DLookAndFeel& look : _axesCapsLookAndFeel) look.SetFillMode(mode);
}

void SceneGizmoLookAndFeel::SetAxisCapShadeMode(GizmoShadeMode mode) {
  for (GizmoCap3DLookAndFeel& look : _axesCapsLookAndFeel) look.SetShadeMode(mode);
}

void SceneGizmoLookAndFeel::SetMidCapType(GizmoCap3DType type) {
  // A refused type leaves the current one in place.
  if (IsMidCapTypeAllowed(type)) _midCapLookAndFeel.SetCapType(type);
}

bool SceneGizmoLookAndFeel::IsMidCapTypeAllowed(GizmoCap3DType type) {
  return type == GizmoCap3DType::Box || type == GizmoCap3DType::Sphere;
}

std::vector<GizmoCap3DType> SceneGizmoLookAndFeel::GetAllowedMidCapTypes() {
  return {GizmoCap3DType::Box, GizmoCap3DType::Sphere};
}

void SceneGizmoLookAndFeel::SetAxisCapType(GizmoCap3DType type) {
  for (GizmoCap3DLookAndFeel& look : _axesCapsLookAndFeel) look.SetCapType(type);
}

bool SceneGizmoLookAndFeel::IsAxisCapTypeAllowed(GizmoCap3DType type) {
  return type == GizmoCap3DType::Cone || type == GizmoCap3DType::Pyramid;
}

std::vector<GizmoCap3DType> SceneGizmoLookAndFeel::GetAllowedAxesCapTypes() {
  return {GizmoCap3DType::Cone, GizmoCap3DType::Pyramid};
}

float SceneGizmoLookAndFeel::GetAxesLabelWorldSize(const Camera& gizmoCamera, const Vector3& labelWorldPos) const {
  return CameraEx::ScreenToEstimatedWorldSize(gizmoCamera, labelWorldPos, AxisLabelScreenSize());
}

std::shared_ptr<Texture2D> SceneGizmoLabelTexture(const std::shared_ptr<Texture2D>& texture, const char* name) {
  static std::set<std::string> reported;
  if (texture) return texture;
  // The set lives as long as the program and is keyed by name, so a label asked for repeatedly
  // while missing is logged on the first request.
  if (reported.insert(name).second) Log::Error(std::string("Pelmo: the label texture ") + name + " is missing.");
  return nullptr;
}

std::shared_ptr<Texture2D> SceneGizmoLookAndFeel::CamPerspModeLabelTexture() {
  return SceneGizmoLabelTexture(TexturePool::Get().CamPerspMode(), "CamPerspMode");
}

std::shared_ptr<Texture2D> SceneGizmoLookAndFeel::CamOrthoModeLabelTexture() {
  return SceneGizmoLabelTexture(TexturePool::Get().CamOrthoMode(), "CamOrthoMode");
}

Vector2 SceneGizmoLookAndFeel::CalculateMaxPrjSwitchLabelRectSize() {
  Vector2 size(0.0f);
  // Width and height are maximised separately: labels of 64 x 16 and 48 x 20 give 64 x 20, a size
  // neither has.
  for (const auto& texture : {CamPerspModeLabelTexture(), CamOrthoModeLabelTexture()}) {
    if (!texture) continue;
    size.x = std::max(size.x, static_cast<float>(texture->Width()));
    size.y = std::max(size.y, static_cast<float>(texture->Height()));
  }
  return size;
}

}  // namespace tv
