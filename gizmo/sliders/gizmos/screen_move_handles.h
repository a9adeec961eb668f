#pragma once
// The screen-space move handles of the move and universal gizmos' 2D mode:
// four arrows along the screen's +X, +Y, -X and -Y and a square in the
// camera plane. Their drags move the gizmo in the camera plane through the
// drag origin given when they are shown. The square wins the 2D hover over
// the arrows.
#include <array>
#include <memory>

#include "gizmo/geometry/base/axis.h"
#include "gizmo/sliders/gizmos/move_gizmo_look_and_feel_2d.h"
#include "gizmo/sliders/gizmos/move_gizmo_settings_2d.h"
#include "gizmo/sliders/slider2d/gizmo_line_slider_2d_collection.h"
#include "gizmo/sliders/slider2d/gizmo_plane_slider_2d.h"

namespace tv {

class ScreenMoveHandles {
public:
  // Makes the handles on the gizmo, hidden.
  void Create(tv::Gizmo& gizmo);
  void Destroy();
  bool Exists() const { return _square != nullptr; }

  // By screen axis (0 x, 1 y) and sign; none for another axis or before
  // Create.
  GizmoLineSlider2D* Slider(int axisIndex, AxisSign sign) const;
  GizmoPlaneSlider2D* Square() const { return _square.get(); }
  GizmoLineSlider2DCollection& Sliders() { return _sliders; }
  static bool IsHandle(int handleId);

  void Connect(MoveGizmoLookAndFeel2D& look);
  void Connect(MoveGizmoSettings2D& settings);
  void SetSnapEnabled(bool enabled);

  // Every arrow with its cap and the square with its border.
  void Show(const Vector3& dragOrigin);
  void Hide();
  // Visibility from the look's flags; the arrows are placed again when the
  // square has just come into view.
  void ApplyLook(const MoveGizmoLookAndFeel2D& look, const Vector2& center);
  // The arrows start at the square's sides while the look shows the square,
  // else all at the center (the gizmo's screen point).
  void PlaceSliders(const MoveGizmoLookAndFeel2D& look, const Vector2& center);
  void Render(const Camera& camera);

private:
  // +X, +Y, -X, -Y.
  std::array<std::unique_ptr<GizmoLineSlider2D>, 4> _parts;
  GizmoLineSlider2DCollection _sliders;
  std::unique_ptr<GizmoPlaneSlider2D> _square;
};

}  // namespace tv
