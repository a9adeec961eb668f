#pragma once
// The look of the scene orientation gizmo: its cube and six cones, where on
// the screen its square viewport goes and how big it is, and the tints of
// its axis letters and projection label. The cap sizes follow the viewport's
// side (90 pixels being the base size).
#include <array>
#include <stdexcept>
#include <vector>

#include "gizmo/geometry/base/axis.h"
#include "gizmo/geometry/base/settings.h"
#include "gizmo/runtime/caps/gizmo_cap_3d.h"
#include "platform/render/texture.h"

namespace tv {

class Camera;

enum class SceneGizmoScreenCorner { TopLeft = 0, TopRight = 1, BottomRight = 2, BottomLeft = 3 };

class SceneGizmoLookAndFeel : public Settings {
public:
  static constexpr float BaseScreenSize = 90.0f;
  // Cones fade out while their axis is this close to the view direction
  // (|dot| above it).
  static constexpr float AxisCamAlignFadeOutThreshold = 0.91f;
  static constexpr float AxisCamAlignFadeOutDuration = 0.2f;
  static constexpr float AxisCamAlignFadeOutAlpha = 0.0f;

  SceneGizmoLookAndFeel();

  SceneGizmoScreenCorner ScreenCorner() const { return _screenCorner; }
  void SetScreenCorner(SceneGizmoScreenCorner corner) { _screenCorner = corner; }
  Vector2 ScreenOffset() const { return _screenOffset; }
  void SetScreenOffset(const Vector2& offset) { _screenOffset = offset; }
  // The viewport's side in pixels; at least 2. Resizes the cube and cones.
  float ScreenSize() const { return _screenSize; }
  void SetScreenSize(float size);
  Color AxesLabelTint() const { return _axesLabelTint; }
  void SetAxesLabelTint(const Color& tint) { _axesLabelTint = tint; }
  Color CamPrjSwitchLabelTint() const { return _camPrjSwitchLabelTint; }
  void SetCamPrjSwitchLabelTint(const Color& tint) { _camPrjSwitchLabelTint = tint; }
  bool IsCamPrjSwitchLabelVisible() const { return _isCamPrjSwitchLabelVisible; }
  void SetCamPrjSwitchLabelVisible(bool visible) { _isCamPrjSwitchLabelVisible = visible; }

  // Sizes before the zoom factor, scaled by ScreenSize / 90.
  float MidCapBoxSize() const { return 1.01f * Ratio(); }
  float MidCapSphereRadius() const { return 0.73f * Ratio(); }
  float AxisConeHeight() const { return GizmoCap3DLookAndFeel::DefaultConeHeight * Ratio(); }
  float AxisConeRadius() const { return GizmoCap3DLookAndFeel::DefaultConeRadius * Ratio(); }
  float AxisPyramidWidth() const { return GizmoCap3DLookAndFeel::DefaultPyramidWidth * Ratio(); }
  float AxisPyramidHeight() const { return GizmoCap3DLookAndFeel::DefaultPyramidHeight * Ratio(); }
  float AxisPyramidDepth() const { return GizmoCap3DLookAndFeel::DefaultPyramidDepth * Ratio(); }
  // Pixels.
  float AxisLabelScreenSize() const { return 10.0f * Ratio(); }

  GizmoCap3DLookAndFeel& MidCapLookAndFeel() { return _midCapLookAndFeel; }
  const GizmoCap3DLookAndFeel& MidCapLookAndFeel() const { return _midCapLookAndFeel; }
  // The +X cone's look, and a cone's look by axis (0..2) and sign
  // (std::out_of_range for another axis).
  const GizmoCap3DLookAndFeel& AxisCapLookAndFeel() const { return _axesCapsLookAndFeel[0]; }
  GizmoCap3DLookAndFeel& GetAxisCapLookAndFeel(int axisIndex, AxisSign sign) {
    return _axesCapsLookAndFeel.at(Slot(axisIndex, sign));
  }
  const GizmoCap3DLookAndFeel& GetAxisCapLookAndFeel(int axisIndex, AxisSign sign) const {
    return _axesCapsLookAndFeel.at(Slot(axisIndex, sign));
  }
  Color HoveredColor() const { return _axesCapsLookAndFeel[0].HoveredColor(); }
  GizmoCap3DType AxesCapType() const { return _axesCapsLookAndFeel[0].CapType(); }
  GizmoCap3DType MidCapType() const { return _midCapLookAndFeel.CapType(); }

  void SetMidCapColor(const Color& color) { _midCapLookAndFeel.SetColor(color); }
  void SetAxisCapColor(const Color& color, int axisIndex, AxisSign sign) {
    GetAxisCapLookAndFeel(axisIndex, sign).SetColor(color);
  }
  Color GetAxisCapColor(int axisIndex, AxisSign sign) const { return GetAxisCapLookAndFeel(axisIndex, sign).Color(); }
  // Every cone and the cube.
  void SetHoveredColor(const Color& color);
  void SetMidCapFillMode(GizmoFillMode3D mode) { _midCapLookAndFeel.SetFillMode(mode); }
  void SetAxisCapFillMode(GizmoFillMode3D mode);
  void SetMidCapShadeMode(GizmoShadeMode mode) { _midCapLookAndFeel.SetShadeMode(mode); }
  void SetAxisCapShadeMode(GizmoShadeMode mode);
  // Box or Sphere only; other types are ignored.
  void SetMidCapType(GizmoCap3DType type);
  static bool IsMidCapTypeAllowed(GizmoCap3DType type);
  static std::vector<GizmoCap3DType> GetAllowedMidCapTypes();
  // All six cones.
  void SetAxisCapType(GizmoCap3DType type);
  static bool IsAxisCapTypeAllowed(GizmoCap3DType type);
  static std::vector<GizmoCap3DType> GetAllowedAxesCapTypes();

  // The world size of AxisLabelScreenSize pixels at the point.
  float GetAxesLabelWorldSize(const Camera& gizmoCamera, const Vector3& labelWorldPos) const;
  // The projection labels (none when missing).
  static std::shared_ptr<Texture2D> CamPerspModeLabelTexture();
  static std::shared_ptr<Texture2D> CamOrthoModeLabelTexture();
  // The larger width and the larger height of the two labels; a missing
  // label counts as 0 x 0.
  static Vector2 CalculateMaxPrjSwitchLabelRectSize();

  void ConnectMidCapLookAndFeel(GizmoCap3D& cap) { cap.SetSharedLookAndFeel(&_midCapLookAndFeel); }
  void ConnectAxisCapLookAndFeel(GizmoCap3D& cap, int axisIndex, AxisSign sign) {
    cap.SetSharedLookAndFeel(&GetAxisCapLookAndFeel(axisIndex, sign));
  }

private:
  static size_t Slot(int axisIndex, AxisSign sign) {
    if (axisIndex < 0 || axisIndex > 2) throw std::out_of_range("scene gizmo axis index");
    return static_cast<size_t>(axisIndex + (sign == AxisSign::Negative ? 3 : 0));
  }
  float Ratio() const { return _screenSize / BaseScreenSize; }

  GizmoCap3DLookAndFeel _midCapLookAndFeel;
  std::array<GizmoCap3DLookAndFeel, 6> _axesCapsLookAndFeel;
  SceneGizmoScreenCorner _screenCorner = SceneGizmoScreenCorner::TopRight;
  Vector2 _screenOffset{0.0f};
  float _screenSize = BaseScreenSize;
  Color _axesLabelTint{1.0f, 1.0f, 1.0f, 1.0f};
  Color _camPrjSwitchLabelTint{1.0f, 1.0f, 1.0f, 0.7f};
  bool _isCamPrjSwitchLabelVisible = true;
};

// A label picture of the texture pool, or none; a missing one is logged
// once per name.
std::shared_ptr<Texture2D> SceneGizmoLabelTexture(const std::shared_ptr<Texture2D>& texture, const char* name);

}  // namespace tv
