#pragma once
// The look of the move gizmo's 2D mode: one plane slider (the camera-plane
// square) and four line sliders along the screen's +X, +Y, -X and -Y. The
// record holds one look per slider; each getter reads one of them (the +X
// slider's, its cap's or the plane slider's) and each setter writes every
// look it concerns. The move gizmo makes the per-slider looks its sliders'
// shared looks, so a change reaches them at their next update.
//
// The record must be owned by a std::shared_ptr before it is connected to a
// slider (the sliders then keep it alive); connecting a record that is not
// throws std::bad_weak_ptr.
#include <array>
#include <memory>
#include <vector>

#include "gizmo/geometry/base/axis.h"
#include "gizmo/geometry/base/settings.h"
#include "gizmo/sliders/slider2d/gizmo_line_slider_2d_records.h"
#include "gizmo/sliders/slider2d/gizmo_plane_slider_2d_records.h"

namespace tv {

class GizmoLineSlider2D;
class GizmoPlaneSlider2D;

class MoveGizmoLookAndFeel2D : public Settings, public std::enable_shared_from_this<MoveGizmoLookAndFeel2D> {
public:
  // Line sliders in the axis colours, arrow caps, all filled; the plane a
  // white border-only square; +X and +Y with their caps shown.
  MoveGizmoLookAndFeel2D();

  // Scale of every line look, its cap look and the plane look.
  float Scale() const { return PositiveX().Scale(); }
  void SetScale(float scale);
  float SliderLength() const { return PositiveX().Length(); }
  void SetSliderLength(float length);
  float BoxSliderThickness() const { return PositiveX().BoxThickness(); }
  void SetBoxSliderThickness(float thickness);
  float SliderArrowCapHeight() const { return PositiveXCap().ArrowHeight(); }
  void SetSliderArrowCapHeight(float height);
  float SliderArrowCapBaseRadius() const { return PositiveXCap().ArrowBaseRadius(); }
  void SetSliderArrowCapBaseRadius(float radius);
  float SliderQuadCapWidth() const { return PositiveXCap().QuadWidth(); }
  void SetSliderQuadCapWidth(float width);
  float SliderQuadCapHeight() const { return PositiveXCap().QuadHeight(); }
  void SetSliderQuadCapHeight(float height);
  // Stored as given.
  float SliderCircleCapRadius() const { return PositiveXCap().CircleRadius(); }
  void SetSliderCircleCapRadius(float radius);
  GizmoLine2DType SliderLineType() const { return PositiveX().LineType(); }
  void SetSliderLineType(GizmoLine2DType type);
  GizmoFillMode2D SliderFillMode() const { return PositiveX().FillMode(); }
  void SetSliderFillMode(GizmoFillMode2D mode);
  GizmoFillMode2D SliderCapFillMode() const { return PositiveXCap().FillMode(); }
  void SetSliderCapFillMode(GizmoFillMode2D mode);
  GizmoCap2DType SliderCapType() const { return PositiveXCap().CapType(); }
  void SetSliderCapType(GizmoCap2DType type);
  // The hovered colours of every line look and its cap look.
  Color SliderHoveredColor() const { return PositiveX().HoveredColor(); }
  void SetSliderHoveredFillColor(const Color& color);
  Color SliderHoveredBorderColor() const { return PositiveX().HoveredBorderColor(); }
  void SetSliderHoveredBorderColor(const Color& color);
  // Both sliders of the axis (0 screen X, 1 screen Y) and their caps; other
  // axis indices are ignored.
  Color XColor() const { return PositiveX().Color(); }
  Color YColor() const { return _sglSliderLookAndFeel[1].Color(); }
  void SetAxisColor(int axisIndex, const Color& color);
  Color XBorderColor() const { return PositiveX().BorderColor(); }
  Color YBorderColor() const { return _sglSliderLookAndFeel[1].BorderColor(); }
  void SetAxisBorderColor(int axisIndex, const Color& color);

  // The plane look. A Polygon plane type is stored, though not allowed.
  GizmoPlane2DType DblSliderPlaneType() const { return _dblSliderLookAndFeel.PlaneType(); }
  void SetDblSliderPlaneType(GizmoPlane2DType type) { _dblSliderLookAndFeel.SetPlaneType(type); }
  float DblSliderQuadWidth() const { return _dblSliderLookAndFeel.QuadWidth(); }
  void SetDblSliderQuadWidth(float v) { _dblSliderLookAndFeel.SetQuadWidth(v); }
  float DblSliderQuadHeight() const { return _dblSliderLookAndFeel.QuadHeight(); }
  void SetDblSliderQuadHeight(float v) { _dblSliderLookAndFeel.SetQuadHeight(v); }
  float DblSliderCircleRadius() const { return _dblSliderLookAndFeel.CircleRadius(); }
  void SetDblSliderCircleRadius(float v) { _dblSliderLookAndFeel.SetCircleRadius(v); }
  GizmoFillMode2D DblSliderFillMode() const { return _dblSliderLookAndFeel.FillMode(); }
  void SetDblSliderFillMode(GizmoFillMode2D v) { _dblSliderLookAndFeel.SetFillMode(v); }
  Color DblSliderColor() const { return _dblSliderLookAndFeel.Color(); }
  void SetDblSliderColor(const Color& v) { _dblSliderLookAndFeel.SetColor(v); }
  Color DblSliderBorderColor() const { return _dblSliderLookAndFeel.BorderColor(); }
  void SetDblSliderBorderColor(const Color& v) { _dblSliderLookAndFeel.SetBorderColor(v); }
  Color DblSliderHoveredColor() const { return _dblSliderLookAndFeel.HoveredColor(); }
  void SetDblSliderHoveredColor(const Color& v) { _dblSliderLookAndFeel.SetHoveredColor(v); }
  Color DblSliderHoveredBorderColor() const { return _dblSliderLookAndFeel.HoveredBorderColor(); }
  void SetDblSliderHoveredBorderColor(const Color& v) { _dblSliderLookAndFeel.SetHoveredBorderColor(v); }
  static bool IsDblSliderPlaneTypeAllowed(GizmoPlane2DType type);
  // Circle, then Quad.
  static std::vector<GizmoPlane2DType> GetAllowedDblSliderPlaneTypes();

  // Visibility flags the move gizmo reads at each update.
  bool IsDblSliderVisible() const { return _isDblSliderVisible; }
  void SetDblSliderVisible(bool visible) { _isDblSliderVisible = visible; }
  bool IsSliderVisible(int axisIndex, AxisSign axisSign) const { return _sglSliderVis[SlotOf(axisIndex, axisSign)]; }
  bool IsPositiveSliderVisible(int axisIndex) const { return IsSliderVisible(axisIndex, AxisSign::Positive); }
  bool IsNegativeSliderVisible(int axisIndex) const { return IsSliderVisible(axisIndex, AxisSign::Negative); }
  void SetSliderVisible(int axisIndex, AxisSign axisSign, bool visible) {
    _sglSliderVis[SlotOf(axisIndex, axisSign)] = visible;
  }
  bool IsSliderCapVisible(int axisIndex, AxisSign axisSign) const {
    return _sglSliderCapVis[SlotOf(axisIndex, axisSign)];
  }
  bool IsPositiveSliderCapVisible(int axisIndex) const { return IsSliderCapVisible(axisIndex, AxisSign::Positive); }
  bool IsNegativeSliderCapVisible(int axisIndex) const { return IsSliderCapVisible(axisIndex, AxisSign::Negative); }
  void SetSliderCapVisible(int axisIndex, AxisSign axisSign, bool visible) {
    _sglSliderCapVis[SlotOf(axisIndex, axisSign)] = visible;
  }

  // The line look of a slot: axis index (0, 1; others count as 1) + 2 for
  // the negative sign.
  GizmoLineSlider2DLookAndFeel& GetSliderLookAndFeel(int axisIndex, AxisSign axisSign) {
    return _sglSliderLookAndFeel[SlotOf(axisIndex, axisSign)];
  }
  GizmoPlaneSlider2DLookAndFeel& DblSliderLookAndFeel() { return _dblSliderLookAndFeel; }
  // Makes the slot's look the slider's shared look (and so its cap look the
  // cap's).
  void ConnectSliderLookAndFeel(GizmoLineSlider2D& slider, int axisIndex, AxisSign axisSign);
  void ConnectDblSliderLookAndFeel(GizmoPlaneSlider2D& slider);

private:
  static size_t SlotOf(int axisIndex, AxisSign axisSign) {
    return static_cast<size_t>((axisIndex <= 0 ? 0 : 1) + (axisSign == AxisSign::Negative ? 2 : 0));
  }
  const GizmoLineSlider2DLookAndFeel& PositiveX() const { return _sglSliderLookAndFeel[0]; }
  const GizmoCap2DLookAndFeel& PositiveXCap() const { return _sglSliderLookAndFeel[0].CapLookAndFeel(); }
  // Runs `f` on every line look.
  template <typename F>
  void ForEachSlider(F f) {
    for (GizmoLineSlider2DLookAndFeel& look : _sglSliderLookAndFeel) f(look);
  }

  GizmoPlaneSlider2DLookAndFeel _dblSliderLookAndFeel;
  std::array<GizmoLineSlider2DLookAndFeel, 4> _sglSliderLookAndFeel;
  bool _isDblSliderVisible = true;
  std::array<bool, 4> _sglSliderVis{true, true, false, false};
  std::array<bool, 4> _sglSliderCapVis{true, true, false, false};
};

}  // namespace tv
