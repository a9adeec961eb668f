/*
 * Sets the starting look of the 2D mode's four line sliders and its camera-plane square, changes
 * them as groups, and lends them to the sliders that draw with them. The line looks sit in one
 * array by slot: 0 is +X, 1 is +Y, 2 is -X and 3 is -Y. Setters for size, type and hover write all
 * four slots, while the axis colour setters write the two slots of one axis. That is why the
 * header's getters can read slot 0, or slot 1 for Y's colours, on behalf of the rest. The connect
 * methods hand out pointers into the record instead of copies, so later changes made here are seen
 * by the connected sliders.
 */
#include "gizmo/sliders/gizmos/move_gizmo_look_and_feel_2d.h"

#include "gizmo/geometry/helpers/color_ex.h"
#include "gizmo/sliders/slider2d/gizmo_line_slider_2d.h"
#include "gizmo/sliders/slider2d/gizmo_plane_slider_2d.h"

namespace tv {

MoveGizmoLookAndFeel2D::MoveGizmoLookAndFeel2D() {
  for (size_t slot = 0; slot < _sglSliderLookAndFeel.size(); ++slot) {
    GizmoLineSlider2DLookAndFeel& look = _sglSliderLookAndFeel[slot];
    // Even slots belong to X and odd ones to Y, since the negative sign adds 2 to the axis index:
    // slot 2 is 0 + 2, so -X gets the X colour, and slot 3 gets Y's.
    Color axisColor = slot % 2 == 0 ? GxSystemValues::XAxisColor() : GxSystemValues::YAxisColor();
    Color hovered = GxSystemValues::HoveredAxisColor();
    look.SetColor(axisColor);
    look.SetBorderColor(axisColor);
    look.SetHoveredColor(hovered);
    look.SetHoveredBorderColor(hovered);
    look.SetFillMode(GizmoFillMode2D::Filled);
    // The cap look is a separate record inside the line look and takes nothing from the bar's
    // colours set above, so each colour is written again to make bar and arrow match.
    GizmoCap2DLookAndFeel& cap = look.CapLookAndFeel();
    cap.SetColor(axisColor);
    cap.SetBorderColor(axisColor);
    cap.SetHoveredColor(hovered);
    cap.SetHoveredBorderColor(hovered);
    cap.SetCapType(GizmoCap2DType::Arrow);
    cap.SetFillMode(GizmoFillMode2D::Filled);
  }
  GizmoPlaneSlider2DLookAndFeel& plane = _dblSliderLookAndFeel;
  plane.SetFillMode(GizmoFillMode2D::Border);
  // Only the fill colours take the axis alpha; the border colours keep their own. The fill matters
  // once a fill mode other than the border-only one is chosen.
  plane.SetColor(ColorEx::KeepAllButAlpha(Color(1, 1, 1, 1), GxSystemValues::AxisAlpha()));
  plane.SetBorderColor(Color(1, 1, 1, 1));
  plane.SetHoveredColor(ColorEx::KeepAllButAlpha(GxSystemValues::HoveredAxisColor(), GxSystemValues::AxisAlpha()));
  plane.SetHoveredBorderColor(GxSystemValues::HoveredAxisColor());
}

void MoveGizmoLookAndFeel2D::SetScale(float scale) {
  ForEachSlider([scale](GizmoLineSlider2DLookAndFeel& look) {
    // Bar and cap hold their own scale, and the square lies outside the array ForEachSlider walks.
    // All three writes are needed to keep the handles in proportion.
    look.SetScale(scale);
    look.CapLookAndFeel().SetScale(scale);
  });
  _dblSliderLookAndFeel.SetScale(scale);
}

void MoveGizmoLookAndFeel2D::SetSliderLength(float length) {
  // Visibility flags are not consulted, so the negative sliders, hidden by default, already have
  // the same length when they are shown.
  ForEachSlider([length](GizmoLineSlider2DLookAndFeel& look) { look.SetLength(length); });
}

void MoveGizmoLookAndFeel2D::SetBoxSliderThickness(float thickness) {
  ForEachSlider([thickness](GizmoLineSlider2DLookAndFeel& look) { look.SetBoxThickness(thickness); });
}

void MoveGizmoLookAndFeel2D::SetSliderArrowCapHeight(float height) {
  // This does not select the arrow type; SetSliderCapType does. Arrow, quad and circle sizes are
  // separate values.
  ForEachSlider([height](GizmoLineSlider2DLookAndFeel& look) { look.CapLookAndFeel().SetArrowHeight(height); });
}

void MoveGizmoLookAndFeel2D::SetSliderArrowCapBaseRadius(float radius) {
  ForEachSlider([radius](GizmoLineSlider2DLookAndFeel& look) { look.CapLookAndFeel().SetArrowBaseRadius(radius); });
}

void MoveGizmoLookAndFeel2D::SetSliderQuadCapWidth(float width) {
  ForEachSlider([width](GizmoLineSlider2DLookAndFeel& look) { look.CapLookAndFeel().SetQuadWidth(width); });
}

void MoveGizmoLookAndFeel2D::SetSliderQuadCapHeight(float height) {
  ForEachSlider([height](GizmoLineSlider2DLookAndFeel& look) { look.CapLookAndFeel().SetQuadHeight(height); });
}

void MoveGizmoLookAndFeel2D::SetSliderCircleCapRadius(float radius) {
  ForEachSlider([radius](GizmoLineSlider2DLookAndFeel& look) { look.CapLookAndFeel().SetCircleRadius(radius); });
}

void MoveGizmoLookAndFeel2D::SetSliderLineType(GizmoLine2DType type) {
  ForEachSlider([type](GizmoLineSlider2DLookAndFeel& look) { look.SetLineType(type); });
}

void MoveGizmoLookAndFeel2D::SetSliderFillMode(GizmoFillMode2D mode) {
  // Bars only; the caps' fill mode is set through SetSliderCapFillMode.
  ForEachSlider([mode](GizmoLineSlider2DLookAndFeel& look) { look.SetFillMode(mode); });
}

void MoveGizmoLookAndFeel2D::SetSliderCapFillMode(GizmoFillMode2D mode) {
  ForEachSlider([mode](GizmoLineSlider2DLookAndFeel& look) { look.CapLookAndFeel().SetFillMode(mode); });
}

void MoveGizmoLookAndFeel2D::SetSliderCapType(GizmoCap2DType type) {
  ForEachSlider([type](GizmoLineSlider2DLookAndFeel& look) { look.CapLookAndFeel().SetCapType(type); });
}

void MoveGizmoLookAndFeel2D::SetSliderHoveredFillColor(const Color& color) {
  // One hovered colour serves both axes, unlike the resting colours. ForEachSlider runs the lambda
  // before it returns, so capturing the caller's colour by reference is enough.
  ForEachSlider([&color](GizmoLineSlider2DLookAndFeel& look) {
    look.SetHoveredColor(color);
    look.CapLookAndFeel().SetHoveredColor(color);
  });
}

void MoveGizmoLookAndFeel2D::SetSliderHoveredBorderColor(const Color& color) {
  ForEachSlider([&color](GizmoLineSlider2DLookAndFeel& look) {
    look.SetHoveredBorderColor(color);
    look.CapLookAndFeel().SetHoveredBorderColor(color);
  });
}

void MoveGizmoLookAndFeel2D::SetAxisColor(int axisIndex, const Color& color) {
  // The check must come before the look is fetched, because the slot lookup folds other indices
  // onto a real axis: without it, index 2 would recolour Y and -1 would recolour X. For index 1
  // the loop writes slots 1 and 3.
  if (axisIndex < 0 || axisIndex > 1) return;
  for (AxisSign sign : {AxisSign::Positive, AxisSign::Negative}) {
    GizmoLineSlider2DLookAndFeel& look = GetSliderLookAndFeel(axisIndex, sign);
    look.SetColor(color);
    look.CapLookAndFeel().SetColor(color);
  }
}

void MoveGizmoLookAndFeel2D::SetAxisBorderColor(int axisIndex, const Color& color) {
  if (axisIndex < 0 || axisIndex > 1) return;
  for (AxisSign sign : {AxisSign::Positive, AxisSign::Negative}) {
    GizmoLineSlider2DLookAndFeel& look = GetSliderLookAndFeel(axisIndex, sign);
    look.SetBorderColor(color);
    look.CapLookAndFeel().SetBorderColor(color);
  }
}

bool MoveGizmoLookAndFeel2D::IsDblSliderPlaneTypeAllowed(GizmoPlane2DType type) {
  // GetAllowedDblSliderPlaneTypes lists the same types by hand, so a change to one needs the same
  // change in the other.
  return type == GizmoPlane2DType::Quad || type == GizmoPlane2DType::Circle;
}

std::vector<GizmoPlane2DType> MoveGizmoLookAndFeel2D::GetAllowedDblSliderPlaneTypes() {
  return {GizmoPlane2DType::Circle, GizmoPlane2DType::Quad};
}

void MoveGizmoLookAndFeel2D::ConnectSliderLookAndFeel(GizmoLineSlider2D& slider, int axisIndex, AxisSign axisSign) {
  // The pointer shares ownership of the whole record but points at one look inside it. A slider
  // thus keeps all the looks alive, and no look is ever deleted by itself. Axis 0 with the
  // negative sign yields slot 2.
  slider.SetSharedLookAndFeel(
      std::shared_ptr<GizmoLineSlider2DLookAndFeel>(shared_from_this(), &GetSliderLookAndFeel(axisIndex, axisSign)));
}

void MoveGizmoLookAndFeel2D::ConnectDblSliderLookAndFeel(GizmoPlaneSlider2D& slider) {
  // Same shared ownership as for the line sliders. The slider stays tied to this record until it
  // is given another look.
  slider.SetSharedLookAndFeel(std::shared_ptr<GizmoPlaneSlider2DLookAndFeel>(shared_from_this(), &_dblSliderLookAndFeel));
}

}  // namespace tv
