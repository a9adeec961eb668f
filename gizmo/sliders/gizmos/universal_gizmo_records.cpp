/*
 * Copies the looks and settings of the separate move, rotation and scale gizmos into the combined
 * records, and guards access by axis. An Inherit call reads the source through its getters and
 * writes the matching part record, so the other parts' values can differ from it. The camera-look
 * ring has look and settings records of its own beside the rotation part, so values that both need
 * are written twice by one setter, and the rotation Inherit goes through those setters to keep the
 * two in step. Methods taking an axis index check it before they touch a part record, and throw
 * std::out_of_range without having changed anything.
 */
#include "gizmo/sliders/gizmos/universal_gizmo_records.h"

#include <array>
#include <stdexcept>

#include "gizmo/geometry/render/gx_system_values.h"

namespace tv {

namespace {

// Accepts 0, 1 and 2 for x, y and z; -1 or 3 throws. Callers run it first, so a bad index never
// reaches the rotation record.
void CheckAxis(int axisIndex) {
  if (axisIndex < 0 || axisIndex > 2) throw std::out_of_range("axis index outside 0..2");
}

// Screen axes of the 2D mode: 0 x, 1 y.
void Check2DAxis(int axisIndex, AxisSign sign) {
  // Only two screen axes exist, so index 2, valid for the 3D parts, is refused here.
  if (axisIndex < 0 || axisIndex > 1) throw std::out_of_range("screen axis index outside 0..1");
  // An enum can hold a value outside its named ones after a cast, so the sign is tested against
  // both names rather than taken on trust.
  if (sign != AxisSign::Positive && sign != AxisSign::Negative) throw std::out_of_range("unknown axis sign");
}

// Lets the copy loops visit both directions of an axis; with three axes that makes six sliders,
// with two screen axes four.
constexpr std::array<AxisSign, 2> kSigns{AxisSign::Positive, AxisSign::Negative};

// What the move and scale looks share: the axis bars with their caps and
// flags, the planes' fill, size and flags, the hovered colour, the scale and
// the zoom switch.
template <typename Look>
void InheritAxisSliders(Look& to, const Look& from) {
  // The source has one colour getter per axis while the destination setter takes an index, so the
  // array order must stay x, y, z: colors[1] is the y colour and goes to axis 1.
  const Color colors[3] = {from.XColor(), from.YColor(), from.ZColor()};
  for (int axis = 0; axis < 3; ++axis) {
    to.SetAxisColor(axis, colors[axis]);
    for (AxisSign sign : kSigns) {
      // The bar and its cap have separate flags, so a source with a hidden bar and a visible cap
      // is reproduced as it is.
      to.SetSliderVisible(axis, sign, from.IsSliderVisible(axis, sign));
      to.SetSliderCapVisible(axis, sign, from.IsSliderCapVisible(axis, sign));
    }
  }
  to.SetBoxSliderDepth(from.BoxSliderDepth());
  to.SetBoxSliderHeight(from.BoxSliderHeight());
  to.SetCylinderSliderRadius(from.CylinderSliderRadius());
  to.SetDblSliderFillAlpha(from.DblSliderFillAlpha());
  to.SetDblSliderSize(from.DblSliderSize());
  // The planes are selected by PlaneId, not by axis index, so they need a loop of their own. A
  // plane left out of this list would keep the destination's old flag.
  for (PlaneId plane : {PlaneId::XY, PlaneId::YZ, PlaneId::ZX}) to.SetDblSliderVisible(plane, from.IsDblSliderVisible(plane));
  to.SetHoveredColor(from.HoveredColor());
  to.SetScale(from.Scale());
  to.SetSliderBoxCapDepth(from.SliderBoxCapDepth());
  to.SetSliderBoxCapHeight(from.SliderBoxCapHeight());
  to.SetSliderBoxCapWidth(from.SliderBoxCapWidth());
  to.SetSliderCapFillMode(from.SliderCapFillMode());
  to.SetSliderCapShadeMode(from.SliderCapShadeMode());
  to.SetSliderCapType(from.SliderCapType());
  to.SetSliderConeCapHeight(from.SliderConeCapHeight());
  to.SetSliderConeCapBaseRadius(from.SliderConeCapBaseRadius());
  to.SetSliderFillMode(from.SliderFillMode());
  to.SetSliderLength(from.SliderLength());
  to.SetSliderLineType(from.SliderLineType());
  to.SetSliderPyramidCapDepth(from.SliderPyramidCapDepth());
  to.SetSliderPyramidCapHeight(from.SliderPyramidCapHeight());
  to.SetSliderPyramidCapWidth(from.SliderPyramidCapWidth());
  to.SetSliderShadeMode(from.SliderShadeMode());
  to.SetSliderSphereCapRadius(from.SliderSphereCapRadius());
  to.SetSliderTriPrismCapDepth(from.SliderTriPrismCapDepth());
  to.SetSliderTriPrismCapHeight(from.SliderTriPrismCapHeight());
  to.SetSliderTriPrismCapWidth(from.SliderTriPrismCapWidth());
  // The scale and the zoom switch belong to the part record being filled, so the move and scale
  // parts can take different values from their sources.
  to.SetUseZoomFactor(from.UseZoomFactor());
}

}  // namespace

// ---------------------------------------------------------------- look

UniversalGizmoLookAndFeel3D::UniversalGizmoLookAndFeel3D()
    : _rtCamLookSliderLookAndFeel(std::make_shared<GizmoPlaneSlider2DLookAndFeel>()) {
  // The ring's look starts as a polygon with an opaque white border of thickness 4. Its hovered
  // border takes the system's hovered axis colour, read here at construction.
  GizmoPlaneSlider2DLookAndFeel& ring = *_rtCamLookSliderLookAndFeel;
  ring.SetPlaneType(GizmoPlane2DType::Polygon);
  ring.SetBorderPolyThickness(4.0f);
  ring.SetBorderColor(Color(1.0f, 1.0f, 1.0f, 1.0f));
  ring.SetHoveredBorderColor(GxSystemValues::HoveredAxisColor());
}

// Fills the move part only: first what it shares with the scale look, then what only the move look
// has, namely the plane borders and the vertex-snap cap. Values are set in place on _mv, so a
// property added to the move look needs its own line here or in the shared helper.
void UniversalGizmoLookAndFeel3D::Inherit(const MoveGizmoLookAndFeel3D& look) {
  InheritAxisSliders(_mv, look);
  _mv.SetDblSliderBorderBoxDepth(look.DblSliderBorderBoxDepth());
  _mv.SetDblSliderBorderBoxHeight(look.DblSliderBorderBoxHeight());
  _mv.SetDblSliderBorderFillMode(look.DblSliderBorderFillMode());
  _mv.SetDblSliderBorderShadeMode(look.DblSliderBorderShadeMode());
  _mv.SetDblSliderBorderType(look.DblSliderBorderType());
  _mv.SetVertSnapCapBorderColor(look.VertSnapCapBorderColor());
  _mv.SetVertSnapCapCircleRadius(look.VertSnapCapCircleRadius());
  _mv.SetVertSnapCapColor(look.VertSnapCapColor());
  _mv.SetVertSnapCapFillMode(look.VertSnapCapFillMode());
  _mv.SetVertSnapCapHoveredBorderColor(look.VertSnapCapHoveredBorderColor());
  _mv.SetVertSnapCapHoveredColor(look.VertSnapCapHoveredColor());
  _mv.SetVertSnapCapQuadHeight(look.VertSnapCapQuadHeight());
  _mv.SetVertSnapCapQuadWidth(look.VertSnapCapQuadWidth());
  _mv.SetVertSnapCapType(look.VertSnapCapType());
}

// Goes through this class's own setters instead of writing _rt directly. The rotation arc values
// have to reach the ring's look as well, and a plain copy into _rt would leave the ring with its
// old arc.
void UniversalGizmoLookAndFeel3D::Inherit(const RotationGizmoLookAndFeel3D& look) {
  // Index order is x, y, z, matching the axis index the setters expect: borders[2] is the z border
  // and goes to axis 2.
  const Color borders[3] = {look.XBorderColor(), look.YBorderColor(), look.ZBorderColor()};
  for (int axis = 0; axis < 3; ++axis) {
    SetRtAxisBorderColor(axis, borders[axis]);
    SetRtAxisVisible(axis, look.IsAxisVisible(axis));
  }
  SetRtAxisBorderCullAlphaScale(look.AxisCullAlphaScale());
  SetRtAxisBorderFillMode(look.AxisBorderFillMode());
  SetRtAxisBorderType(look.AxisBorderType());
  SetRtAxisCylTorusHeight(look.AxisCylTorusHeight());
  SetRtAxisCylTorusWidth(look.AxisCylTorusWidth());
  SetRtAxisTorusThickness(look.AxisTorusThickness());
  SetRtCamLookSliderBorderColor(look.CamLookSliderBorderColor());
  SetRtCamLookSliderHoveredBorderColor(look.CamLookSliderHoveredBorderColor());
  SetRtCamLookSliderPolyBorderThickness(look.CamLookSliderPolyBorderThickness());
  SetRtCamLookSliderPolyBorderType(look.CamLookSliderPolyBorderType());
  SetRtCamLookSliderRadiusOffset(look.CamLookSliderRadiusOffset());
  SetRtCamLookSliderVisible(look.IsCamLookSliderVisible());
  SetRtHoveredColor(look.HoveredColor());
  SetRtHoveredMidCapColor(look.HoveredMidCapColor());
  SetRtMidCapBorderColor(look.MidCapBorderColor());
  SetRtMidCapBorderVisible(look.IsMidCapBorderVisible());
  SetRtMidCapColor(look.MidCapColor());
  SetRtMidCapVisible(look.IsMidCapVisible());
  SetRtNumAxisTorusWireAxialSlices(look.NumAxisTorusWireAxialSlices());
  SetRtRadius(look.Radius());
  SetRtRotationArcBorderColor(look.RotationArcBorderColor());
  SetRtRotationArcColor(look.RotationArcColor());
  SetRtRotationArcVisible(look.IsRotationArcVisible());
  SetRtScale(look.Scale());
  SetRtShadeMode(look.ShadeMode());
  SetRtUseShortestRotationArc(look.UseShortestRotationArc());
  SetRtUseZoomFactor(look.UseZoomFactor());
}

// Fills the scale part only. The shared helper covers the axis bars and planes; the lines after it
// add the centre cap and the length of the scale guide's axes.
void UniversalGizmoLookAndFeel3D::Inherit(const ScaleGizmoLookAndFeel3D& look) {
  InheritAxisSliders(_sc, look);
  _sc.SetMidCapBoxDepth(look.MidCapBoxDepth());
  _sc.SetMidCapBoxHeight(look.MidCapBoxHeight());
  _sc.SetMidCapBoxWidth(look.MidCapBoxWidth());
  _sc.SetMidCapColor(look.MidCapColor());
  _sc.SetMidCapFillMode(look.MidCapFillMode());
  _sc.SetMidCapShadeMode(look.MidCapShadeMode());
  _sc.SetMidCapSphereRadius(look.MidCapSphereRadius());
  _sc.SetMidCapType(look.MidCapType());
  _sc.SetScaleGuideAxisLength(look.ScaleGuideAxisLength());
}

// Throws for an index outside 0..2 and leaves the colour unchanged.
void UniversalGizmoLookAndFeel3D::SetRtAxisBorderColor(int axisIndex, const Color& color) {
  CheckAxis(axisIndex);
  _rt.SetAxisBorderColor(axisIndex, color);
}

bool UniversalGizmoLookAndFeel3D::IsRtAxisVisible(int axisIndex) const {
  CheckAxis(axisIndex);
  return _rt.IsAxisVisible(axisIndex);
}

void UniversalGizmoLookAndFeel3D::SetRtAxisVisible(int axisIndex, bool visible) {
  CheckAxis(axisIndex);
  _rt.SetAxisVisible(axisIndex, visible);
}

// The axis rings' record and the camera-look ring's record each hold an arc colour. Both are
// written here so that the arc looks the same whichever ring is dragged.
void UniversalGizmoLookAndFeel3D::SetRtRotationArcColor(const Color& color) {
  _rt.SetRotationArcColor(color);
  _rtCamLookSliderLookAndFeel->RotationArcLookAndFeel().SetColor(color);
}

// Written to both records for the same reason as the arc's fill colour; changing one alone would
// give the two kinds of ring different arc borders.
void UniversalGizmoLookAndFeel3D::SetRtRotationArcBorderColor(const Color& color) {
  _rt.SetRotationArcBorderColor(color);
  _rtCamLookSliderLookAndFeel->RotationArcLookAndFeel().SetBorderColor(color);
}

// The choice of the shortest arc is also held twice. In the ring's record it sits in the nested
// arc look, under a slightly different name.
void UniversalGizmoLookAndFeel3D::SetRtUseShortestRotationArc(bool use) {
  _rt.SetUseShortestRotationArc(use);
  _rtCamLookSliderLookAndFeel->RotationArcLookAndFeel().SetUseShortestRotation(use);
}

// Unlike the arc's colours, the ring keeps this flag on its slider look itself, not in the nested
// arc look.
void UniversalGizmoLookAndFeel3D::SetRtRotationArcVisible(bool visible) {
  _rt.SetRotationArcVisible(visible);
  _rtCamLookSliderLookAndFeel->SetIsRotationArcVisible(visible);
}

// Hands the slider the look that the rotation part keeps for this axis. It is const because the
// slider is what gets connected; the index is checked before the slider is touched.
void UniversalGizmoLookAndFeel3D::ConnectRtSliderLookAndFeel(GizmoPlaneSlider3D& slider, int axisIndex) const {
  CheckAxis(axisIndex);
  _rt.ConnectSliderLookAndFeel(slider, axisIndex);
}

// ---------------------------------------------------------------- settings

UniversalGizmoSettings3D::UniversalGizmoSettings3D()
    : _rtCamLookSliderSettings(std::make_shared<GizmoPlaneSlider2DSettings>()) {
  // The ring's settings are a separate record from the rotation part's, so its border line hover
  // tolerance gets its starting value, 7, here.
  _rtCamLookSliderSettings->SetBorderLineHoverEps(7.0f);
}

// Takes over the hover tolerances, the drag sensitivity, one snap step per axis and the
// vertex-snap settings.
void UniversalGizmoSettings3D::Inherit(const MoveGizmoSettings3D& settings) {
  SetMvLineSliderHoverEps(settings.LineSliderHoverEps());
  SetMvBoxSliderHoverEps(settings.BoxSliderHoverEps());
  SetMvCylinderSliderHoverEps(settings.CylinderSliderHoverEps());
  SetMvDragSensitivity(settings.DragSensitivity());
  SetMvXSnapStep(settings.XSnapStep());
  SetMvYSnapStep(settings.YSnapStep());
  SetMvZSnapStep(settings.ZSnapStep());
  // The direction is the reverse of the setter lines above: the source is the object called and
  // this record's own vertex-snap settings are the argument. Swapping them would make the source
  // the target.
  settings.VertexSnapSettings().Transfer(VertexSnapSettings());
}

// Uses the setters rather than _rt itself, because snap mode and drag sensitivity must also reach
// the camera-look ring's settings.
void UniversalGizmoSettings3D::Inherit(const RotationGizmoSettings3D& settings) {
  SetRtAxisLineHoverEps(settings.AxisLineHoverEps());
  SetRtAxisTorusHoverEps(settings.AxisTorusHoverEps());
  SetRtCamLookThickHoverEps(settings.CamLookThickHoverEps());
  SetRtCamLookLineHoverEps(settings.CamLookLineHoverEps());
  SetRtCamLookSnapStep(settings.CamLookSnapStep());
  SetRtCamRightSnapStep(settings.CamRightSnapStep());
  SetRtCamUpSnapStep(settings.CamUpSnapStep());
  SetRtCanHoverCulledPixels(settings.CanHoverCulledPixels());
  SetRtDragSensitivity(settings.DragSensitivity());
  SetRtSnapMode(settings.SnapMode());
  // The source names its steps by axis while this record takes an index, so 0, 1 and 2 must stay
  // paired with x, y and z.
  SetRtAxisSnapStep(0, settings.XSnapStep());
  SetRtAxisSnapStep(1, settings.YSnapStep());
  SetRtAxisSnapStep(2, settings.ZSnapStep());
}

// The scale part has more snap steps than the move part: one for uniform scaling, one per axis and
// one per plane pair.
void UniversalGizmoSettings3D::Inherit(const ScaleGizmoSettings3D& settings) {
  SetScLineSliderHoverEps(settings.LineSliderHoverEps());
  SetScCylinderSliderHoverEps(settings.CylinderSliderHoverEps());
  SetScBoxSliderHoverEps(settings.BoxSliderHoverEps());
  SetScDragSensitivity(settings.DragSensitivity());
  SetScUniformScaleSnapStep(settings.UniformSnapStep());
  SetScXSnapStep(settings.XSnapStep());
  SetScYSnapStep(settings.YSnapStep());
  SetScZSnapStep(settings.ZSnapStep());
  SetScXYSnapStep(settings.XYSnapStep());
  SetScYZSnapStep(settings.YZSnapStep());
  SetScZXSnapStep(settings.ZXSnapStep());
}

// An index outside 0..2 throws before any step is changed.
void UniversalGizmoSettings3D::SetRtAxisSnapStep(int axisIndex, float step) {
  CheckAxis(axisIndex);
  _rt.SetAxisSnapStep(axisIndex, step);
}

// Axis rings and camera-look ring read their snap mode from different records, so both are set;
// otherwise one drag could snap differently from the other.
void UniversalGizmoSettings3D::SetRtSnapMode(GizmoSnapMode mode) {
  _rt.SetSnapMode(mode);
  _rtCamLookSliderSettings->SetRotationSnapMode(mode);
}

// Mirrored into the ring's settings, where the value is called rotation sensitivity, so that the
// same mouse travel is weighted alike for the axis rings and the camera-look ring.
void UniversalGizmoSettings3D::SetRtDragSensitivity(float sensitivity) {
  _rt.SetDragSensitivity(sensitivity);
  _rtCamLookSliderSettings->SetRotationSensitivity(sensitivity);
}

// Counterpart of ConnectRtSliderLookAndFeel for settings: the slider is given the rotation part's
// settings for the checked axis.
void UniversalGizmoSettings3D::ConnectRtSliderSettings(GizmoPlaneSlider3D& slider, int axisIndex) const {
  CheckAxis(axisIndex);
  _rt.ConnectSliderSettings(slider, axisIndex);
}

// ---------------------------------------------------------------- 2D mode

void UniversalGizmoLookAndFeel2D::Inherit(const MoveGizmoLookAndFeel2D& look) {
  // A reference to the existing move record, so the values are written into it and _mv itself goes
  // on pointing to the same object.
  MoveGizmoLookAndFeel2D& to = *_mv;
  to.SetAxisBorderColor(0, look.XBorderColor());
  to.SetAxisBorderColor(1, look.YBorderColor());
  to.SetAxisColor(0, look.XColor());
  to.SetAxisColor(1, look.YColor());
  to.SetBoxSliderThickness(look.BoxSliderThickness());
  to.SetDblSliderBorderColor(look.DblSliderBorderColor());
  to.SetDblSliderCircleRadius(look.DblSliderCircleRadius());
  to.SetDblSliderColor(look.DblSliderColor());
  to.SetDblSliderFillMode(look.DblSliderFillMode());
  to.SetDblSliderHoveredBorderColor(look.DblSliderHoveredBorderColor());
  to.SetDblSliderHoveredColor(look.DblSliderHoveredColor());
  to.SetDblSliderQuadHeight(look.DblSliderQuadHeight());
  to.SetDblSliderQuadWidth(look.DblSliderQuadWidth());
  to.SetDblSliderPlaneType(look.DblSliderPlaneType());
  to.SetDblSliderVisible(look.IsDblSliderVisible());
  to.SetScale(look.Scale());
  to.SetSliderArrowCapHeight(look.SliderArrowCapHeight());
  to.SetSliderArrowCapBaseRadius(look.SliderArrowCapBaseRadius());
  to.SetSliderCircleCapRadius(look.SliderCircleCapRadius());
  to.SetSliderCapFillMode(look.SliderCapFillMode());
  to.SetSliderCapType(look.SliderCapType());
  to.SetSliderFillMode(look.SliderFillMode());
  to.SetSliderHoveredBorderColor(look.SliderHoveredBorderColor());
  // The names differ between getter and setter: the source's hovered colour is the fill colour,
  // while the hovered border colour is copied separately.
  to.SetSliderHoveredFillColor(look.SliderHoveredColor());
  to.SetSliderLength(look.SliderLength());
  to.SetSliderLineType(look.SliderLineType());
  to.SetSliderQuadCapHeight(look.SliderQuadCapHeight());
  to.SetSliderQuadCapWidth(look.SliderQuadCapWidth());
  // Two screen axes by two signs give four arrows, each with one flag for its line and one for its
  // cap.
  for (int axis = 0; axis < 2; ++axis)
    for (AxisSign sign : kSigns) {
      to.SetSliderVisible(axis, sign, look.IsSliderVisible(axis, sign));
      to.SetSliderCapVisible(axis, sign, look.IsSliderCapVisible(axis, sign));
    }
}

// Writes into the existing record behind _mv. Only x and y snap steps are taken, since the 2D mode
// has no third axis.
void UniversalGizmoSettings2D::Inherit(const MoveGizmoSettings2D& settings) {
  _mv->SetLineSliderHoverEps(settings.LineSliderHoverEps());
  _mv->SetBoxSliderHoverEps(settings.BoxSliderHoverEps());
  _mv->SetXSnapStep(settings.XSnapStep());
  _mv->SetYSnapStep(settings.YSnapStep());
  _mv->SetDragSensitivity(settings.DragSensitivity());
}

// The colour belongs to the axis, not to one direction, so Positive is passed merely to satisfy
// the check; both arrows of the axis share the value.
void UniversalGizmoLookAndFeel2D::SetMvAxisColor(int axisIndex, const Color& color) {
  Check2DAxis(axisIndex, AxisSign::Positive);
  _mv->SetAxisColor(axisIndex, color);
}

void UniversalGizmoLookAndFeel2D::SetMvAxisBorderColor(int axisIndex, const Color& color) {
  Check2DAxis(axisIndex, AxisSign::Positive);
  _mv->SetAxisBorderColor(axisIndex, color);
}

// Both index and sign are checked, since each of the four arrows has its own flag.
bool UniversalGizmoLookAndFeel2D::IsMvSliderVisible(int axisIndex, AxisSign sign) const {
  Check2DAxis(axisIndex, sign);
  return _mv->IsSliderVisible(axisIndex, sign);
}

void UniversalGizmoLookAndFeel2D::SetMvSliderVisible(int axisIndex, AxisSign sign, bool visible) {
  Check2DAxis(axisIndex, sign);
  _mv->SetSliderVisible(axisIndex, sign, visible);
}

bool UniversalGizmoLookAndFeel2D::IsMvSliderCapVisible(int axisIndex, AxisSign sign) const {
  Check2DAxis(axisIndex, sign);
  return _mv->IsSliderCapVisible(axisIndex, sign);
}

void UniversalGizmoLookAndFeel2D::SetMvSliderCapVisible(int axisIndex, AxisSign sign, bool visible) {
  Check2DAxis(axisIndex, sign);
  _mv->SetSliderCapVisible(axisIndex, sign, visible);
}

// Returns a reference to the arrow's own look, not a copy, so changes made through it act on the
// record directly and bypass the setters here.
GizmoLineSlider2DLookAndFeel& UniversalGizmoLookAndFeel2D::GetMvSliderLookAndFeel(int axisIndex, AxisSign sign) {
  Check2DAxis(axisIndex, sign);
  return _mv->GetSliderLookAndFeel(axisIndex, sign);
}

// Checks index and sign first, so a refused call leaves the slider with the look it had.
void UniversalGizmoLookAndFeel2D::ConnectMvSliderLookAndFeel(GizmoLineSlider2D& slider, int axisIndex, AxisSign sign) {
  Check2DAxis(axisIndex, sign);
  _mv->ConnectSliderLookAndFeel(slider, axisIndex, sign);
}

// As with the look, the caller gets the live settings of one arrow; a change to them is not
// carried to the other three by this method.
GizmoLineSlider2DSettings& UniversalGizmoSettings2D::GetMvSliderSettings(int axisIndex, AxisSign sign) {
  Check2DAxis(axisIndex, sign);
  return _mv->GetSliderSettings(axisIndex, sign);
}

// Connects one arrow to the settings for its axis and sign. The look is connected by a separate
// call, so a newly made slider needs both.
void UniversalGizmoSettings2D::ConnectMvSliderSettings(GizmoLineSlider2D& slider, int axisIndex, AxisSign sign) {
  Check2DAxis(axisIndex, sign);
  _mv->ConnectSliderSettings(slider, axisIndex, sign);
}

}  // namespace tv
