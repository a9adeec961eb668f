/*
 * Stores the look and the settings of a combined gizmo and hands them to the sliders and caps that
 * use them. A prefixed setter passes its value straight to the matching part's record, and the
 * prefixed getter reads it back from there, so the parts hold most of the state. The connect
 * methods then give a slider or cap the record for its axis, sign or plane. Values that also
 * concern the camera-look ring go through this layer, because the ring's records are held beside
 * the rotation part and not reached through its accessor. Look and settings are separate classes,
 * each in a 3D and a 2D form, and the 2D forms have a move part only.
 */
#pragma once
// The universal gizmo's records. Its move, rotation and scale parts look and
// behave like the move, rotation and scale gizmos, so each record is made of
// those gizmos' records (one of each kind, owned here, with the defaults of
// those kinds) and offers their values under the part's prefix: Mv for the
// move part, Rt for the rotation part, Sc for the scale part. The camera-look
// ring (a screen ring around the rotation sphere) has its look and settings
// here. The scale part's axis sliders and planes are kept and copied like the
// rest, though no universal handle draws them.
//
// Axis indices outside 0..2, signs other than Positive and Negative and
// planes outside PlaneId fail with std::out_of_range.
#include <memory>
#include <vector>

#include "gizmo/sliders/gizmos/move_gizmo_look_and_feel_2d.h"
#include "gizmo/sliders/gizmos/move_gizmo_records.h"
#include "gizmo/sliders/gizmos/move_gizmo_settings_2d.h"
#include "gizmo/sliders/gizmos/rotation_gizmo_records.h"
#include "gizmo/sliders/gizmos/scale_gizmo_records.h"
#include "gizmo/sliders/slider2d/gizmo_plane_slider_2d.h"

namespace tv {

// Names one of the three parts. The records below keep such a value as their display category, and
// the config class keeps one more to say which gizmo to copy from.
enum class UniversalGizmoSettingsCategory { Move = 0, Rotate = 1, Scale = 2 };
// Names one kind of record: settings or look, for the 2D or the 3D mode. Together with a category
// it points at one source record, for example Move with LookAndFeel3D for a
// MoveGizmoLookAndFeel3D.
enum class UniversalGizmoSettingsType { Settings2D = 0, Settings3D = 1, LookAndFeel2D = 2, LookAndFeel3D = 3 };

// A value read from a part's getter and written through its setter.
#define TV_UNIVERSAL_VALUE(Type, Name, part, PartName) \
  Type Name() const { return part.PartName(); }       \
  void Set##Name(Type v) { part.Set##PartName(v); }

// Look of the 3D handles. Besides the three parts, this class itself stores just the display
// category, the camera-look ring's look and the visibility of the scale part's mid cap. All other
// accessors defined here forward, so a value changed through a part accessor shows up at once in
// the prefixed getter.
class UniversalGizmoLookAndFeel3D : public Settings {
public:
  // Must leave _rtCamLookSliderLookAndFeel pointing at a record. The member has no initialiser and
  // so starts null, while the ring's border getters and setters dereference it directly.
  UniversalGizmoLookAndFeel3D();

  UniversalGizmoSettingsCategory DisplayCategory() const { return _displayCategory; }
  // Stores the choice and does nothing else: no handle is shown or hidden and no part is changed
  // by it.
  void SetDisplayCategory(UniversalGizmoSettingsCategory c) { _displayCategory = c; }

  // The parts' records.
  MoveGizmoLookAndFeel3D& MovePart() { return _mv; }
  // For callers that hold a const record. The other overload gives write access to the same
  // object, so edits made through it and edits made through the Mv setters land in the same place.
  const MoveGizmoLookAndFeel3D& MovePart() const { return _mv; }
  // Reaches the rotation part alone. For the values that the rings share with the camera-look
  // ring, such as the arc colours, use the Rt setters of this class instead, since they are the
  // ones with access to the ring's own record.
  RotationGizmoLookAndFeel3D& RotationPart() { return _rt; }
  const RotationGizmoLookAndFeel3D& RotationPart() const { return _rt; }
  // The mid cap's visibility is not found through here: it is kept in _isScMidCapVisible, so use
  // SetScMidCapVisible for it. The mid cap's sizes, colour and type do live in this part.
  ScaleGizmoLookAndFeel3D& ScalePart() { return _sc; }
  const ScaleGizmoLookAndFeel3D& ScalePart() const { return _sc; }

  // Copy a move, rotation or scale gizmo's look into the matching part,
  // through the setters (vertex-snap and mid-cap types only where allowed).
  void Inherit(const MoveGizmoLookAndFeel3D& look);
  void Inherit(const RotationGizmoLookAndFeel3D& look);
  void Inherit(const ScaleGizmoLookAndFeel3D& look);

  // ---- move part
  TV_UNIVERSAL_VALUE(float, MvSliderLength, _mv, SliderLength)
  TV_UNIVERSAL_VALUE(float, MvBoxSliderHeight, _mv, BoxSliderHeight)
  TV_UNIVERSAL_VALUE(float, MvBoxSliderDepth, _mv, BoxSliderDepth)
  TV_UNIVERSAL_VALUE(float, MvCylinderSliderRadius, _mv, CylinderSliderRadius)
  TV_UNIVERSAL_VALUE(GizmoFillMode3D, MvSliderFillMode, _mv, SliderFillMode)
  TV_UNIVERSAL_VALUE(GizmoShadeMode, MvSliderShadeMode, _mv, SliderShadeMode)
  TV_UNIVERSAL_VALUE(GizmoLine3DType, MvSliderLineType, _mv, SliderLineType)
  TV_UNIVERSAL_VALUE(float, MvSliderBoxCapWidth, _mv, SliderBoxCapWidth)
  TV_UNIVERSAL_VALUE(float, MvSliderBoxCapHeight, _mv, SliderBoxCapHeight)
  TV_UNIVERSAL_VALUE(float, MvSliderBoxCapDepth, _mv, SliderBoxCapDepth)
  TV_UNIVERSAL_VALUE(float, MvSliderConeCapHeight, _mv, SliderConeCapHeight)
  TV_UNIVERSAL_VALUE(float, MvSliderConeCapBaseRadius, _mv, SliderConeCapBaseRadius)
  TV_UNIVERSAL_VALUE(float, MvSliderPyramidCapWidth, _mv, SliderPyramidCapWidth)
  TV_UNIVERSAL_VALUE(float, MvSliderPyramidCapHeight, _mv, SliderPyramidCapHeight)
  TV_UNIVERSAL_VALUE(float, MvSliderPyramidCapDepth, _mv, SliderPyramidCapDepth)
  TV_UNIVERSAL_VALUE(float, MvSliderTriPrismCapWidth, _mv, SliderTriPrismCapWidth)
  TV_UNIVERSAL_VALUE(float, MvSliderTriPrismCapHeight, _mv, SliderTriPrismCapHeight)
  TV_UNIVERSAL_VALUE(float, MvSliderTriPrismCapDepth, _mv, SliderTriPrismCapDepth)
  TV_UNIVERSAL_VALUE(float, MvSliderSphereCapRadius, _mv, SliderSphereCapRadius)
  TV_UNIVERSAL_VALUE(GizmoFillMode3D, MvSliderCapFillMode, _mv, SliderCapFillMode)
  TV_UNIVERSAL_VALUE(GizmoCap3DType, MvSliderCapType, _mv, SliderCapType)
  TV_UNIVERSAL_VALUE(GizmoShadeMode, MvSliderCapShadeMode, _mv, SliderCapShadeMode)
  TV_UNIVERSAL_VALUE(float, MvDblSliderBorderBoxHeight, _mv, DblSliderBorderBoxHeight)
  TV_UNIVERSAL_VALUE(float, MvDblSliderBorderBoxDepth, _mv, DblSliderBorderBoxDepth)
  TV_UNIVERSAL_VALUE(GizmoShadeMode, MvDblSliderBorderShadeMode, _mv, DblSliderBorderShadeMode)
  TV_UNIVERSAL_VALUE(GizmoQuad3DBorderType, MvDblSliderBorderType, _mv, DblSliderBorderType)
  TV_UNIVERSAL_VALUE(GizmoFillMode3D, MvDblSliderBorderFillMode, _mv, DblSliderBorderFillMode)
  TV_UNIVERSAL_VALUE(Color, MvHoveredColor, _mv, HoveredColor)
  TV_UNIVERSAL_VALUE(float, MvDblSliderSize, _mv, DblSliderSize)
  TV_UNIVERSAL_VALUE(float, MvDblSliderFillAlpha, _mv, DblSliderFillAlpha)
  TV_UNIVERSAL_VALUE(float, MvVertSnapCapQuadWidth, _mv, VertSnapCapQuadWidth)
  TV_UNIVERSAL_VALUE(float, MvVertSnapCapQuadHeight, _mv, VertSnapCapQuadHeight)
  TV_UNIVERSAL_VALUE(float, MvVertSnapCapCircleRadius, _mv, VertSnapCapCircleRadius)
  TV_UNIVERSAL_VALUE(Color, MvVertSnapCapColor, _mv, VertSnapCapColor)
  TV_UNIVERSAL_VALUE(Color, MvVertSnapCapBorderColor, _mv, VertSnapCapBorderColor)
  TV_UNIVERSAL_VALUE(Color, MvVertSnapCapHoveredColor, _mv, VertSnapCapHoveredColor)
  TV_UNIVERSAL_VALUE(Color, MvVertSnapCapHoveredBorderColor, _mv, VertSnapCapHoveredBorderColor)
  TV_UNIVERSAL_VALUE(GizmoFillMode2D, MvVertSnapCapFillMode, _mv, VertSnapCapFillMode)
  // Quad and Circle only; other types are ignored.
  TV_UNIVERSAL_VALUE(GizmoCap2DType, MvVertSnapCapType, _mv, VertSnapCapType)
  static bool IsMvVertSnapCapTypeAllowed(GizmoCap2DType t) { return MoveGizmoLookAndFeel3D::IsVertSnapCapTypeAllowed(t); }
  // Static, so a menu of choices can be built without a record. The list is returned by value, and
  // changing it has no effect on which types are accepted.
  static std::vector<GizmoCap2DType> GetAllowedMvVertSnapCapTypes() {
    return MoveGizmoLookAndFeel3D::GetAllowedVertSnapCapTypes();
  }
  // Read from the +X slider; written to every move slider, cap and plane.
  float MvScale() const { return _mv.GetSglSliderLookAndFeel(0, AxisSign::Positive)->Scale(); }
  // Writes widely while MvScale samples one slider. If the scale is set to 2 and the -Y slider's
  // own record is later given 3, MvScale still returns 2, because it looks at +X alone.
  void SetMvScale(float scale) { _mv.SetScale(scale); }
  // Sampled from +X in the same way as the scale, so it speaks for the whole part only while the
  // sliders have been set together.
  bool MvUseZoomFactor() const { return _mv.GetSglSliderLookAndFeel(0, AxisSign::Positive)->UseZoomFactor(); }
  void SetMvUseZoomFactor(bool use) { _mv.SetUseZoomFactor(use); }
  // In these getters P and N give the sign and X, Y and Z the axis index 0, 1 and 2. MvPXColor,
  // for example, reads the slider at index 0 with AxisSign::Positive.
  Color MvPXColor() const { return MvColor(0, AxisSign::Positive); }
  Color MvPYColor() const { return MvColor(1, AxisSign::Positive); }
  Color MvPZColor() const { return MvColor(2, AxisSign::Positive); }
  Color MvNXColor() const { return MvColor(0, AxisSign::Negative); }
  Color MvNYColor() const { return MvColor(1, AxisSign::Negative); }
  Color MvNZColor() const { return MvColor(2, AxisSign::Negative); }
  // Takes an axis but no sign, although the getters above read each direction separately. To
  // colour one direction by itself, change the record returned by GetMvSglSliderLookAndFeel for
  // that sign.
  void SetMvAxisColor(int axisIndex, const Color& color) { _mv.SetAxisColor(axisIndex, color); }
  // Written by hand, like the other accessors that take an index or start with Is, because the
  // macro can only produce a plain Name and SetName pair without an index. A slider's line and its
  // cap are addressed separately, so hiding an arrow completely takes a call for each.
  bool IsMvSliderVisible(int axisIndex, AxisSign sign) const { return _mv.IsSliderVisible(axisIndex, sign); }
  void SetMvSliderVisible(int axisIndex, AxisSign sign, bool v) { _mv.SetSliderVisible(axisIndex, sign, v); }
  bool IsMvSliderCapVisible(int axisIndex, AxisSign sign) const { return _mv.IsSliderCapVisible(axisIndex, sign); }
  void SetMvSliderCapVisible(int axisIndex, AxisSign sign, bool v) { _mv.SetSliderCapVisible(axisIndex, sign, v); }
  bool IsMvPositiveSliderVisible(int axisIndex) const { return _mv.IsPositiveSliderVisible(axisIndex); }
  void SetMvPositiveSliderVisible(int axisIndex, bool v) { _mv.SetPositiveSliderVisible(axisIndex, v); }
  bool IsMvNegativeSliderVisible(int axisIndex) const { return _mv.IsNegativeSliderVisible(axisIndex); }
  void SetMvNegativeSliderVisible(int axisIndex, bool v) { _mv.SetNegativeSliderVisible(axisIndex, v); }
  bool IsMvPositiveSliderCapVisible(int axisIndex) const { return _mv.IsPositiveSliderCapVisible(axisIndex); }
  // The part's setter is called SetPositiveCapVisible, without the word Slider, although its
  // getter is IsPositiveSliderCapVisible. This layer gives both the same stem, so keep the
  // difference in mind when adding forwards.
  void SetMvPositiveSliderCapVisible(int axisIndex, bool v) { _mv.SetPositiveCapVisible(axisIndex, v); }
  bool IsMvNegativeSliderCapVisible(int axisIndex) const { return _mv.IsNegativeSliderCapVisible(axisIndex); }
  void SetMvNegativeSliderCapVisible(int axisIndex, bool v) { _mv.SetNegativeCapVisible(axisIndex, v); }
  bool IsMvDblSliderVisible(PlaneId plane) const { return _mv.IsDblSliderVisible(plane); }
  void SetMvDblSliderVisible(PlaneId plane, bool v) { _mv.SetDblSliderVisible(plane, v); }
  // Const applies to the pointer and not to the record behind it, so a caller can still edit the
  // slider's look through the result. Copy the pointer, rather than keeping the reference, if the
  // record has to outlive this object.
  const std::shared_ptr<GizmoLineSlider3DLookAndFeel>& GetMvSglSliderLookAndFeel(int axisIndex, AxisSign sign) const {
    return _mv.GetSglSliderLookAndFeel(axisIndex, sign);
  }
  const std::shared_ptr<GizmoPlaneSlider3DLookAndFeel>& GetMvDblSliderLookAndFeel(PlaneId plane) const {
    return _mv.GetDblSliderLookAndFeel(plane);
  }
  // Changes the slider and not this record, which is why it can be const. Axis and sign must be
  // those of the slider being connected, since nothing here compares them with the slider.
  void ConnectMvSliderLookAndFeel(GizmoLineSlider3D& s, int axisIndex, AxisSign sign) const {
    _mv.ConnectSliderLookAndFeel(s, axisIndex, sign);
  }
  void ConnectMvDblSliderLookAndFeel(GizmoPlaneSlider3D& s, PlaneId plane) const { _mv.ConnectDblSliderLookAndFeel(s, plane); }
  void ConnectMvVertSnapCapLookAndFeel(GizmoCap2D& cap) { _mv.ConnectVertSnapCapLookAndFeel(cap); }

  // ---- rotation part
  TV_UNIVERSAL_VALUE(float, RtAxisTorusThickness, _rt, AxisTorusThickness)
  TV_UNIVERSAL_VALUE(float, RtAxisCylTorusWidth, _rt, AxisCylTorusWidth)
  TV_UNIVERSAL_VALUE(float, RtAxisCylTorusHeight, _rt, AxisCylTorusHeight)
  TV_UNIVERSAL_VALUE(GizmoCircle3DBorderType, RtAxisBorderType, _rt, AxisBorderType)
  TV_UNIVERSAL_VALUE(GizmoFillMode3D, RtAxisBorderFillMode, _rt, AxisBorderFillMode)
  TV_UNIVERSAL_VALUE(int, RtNumAxisTorusWireAxialSlices, _rt, NumAxisTorusWireAxialSlices)
  float RtAxisCullAlphaScale() const { return _rt.AxisCullAlphaScale(); }
  // The getter is RtAxisCullAlphaScale and the setter has Border in its name, both here and in the
  // part. The macro derives the two names from one stem, so this pair has to be spelled out.
  void SetRtAxisBorderCullAlphaScale(float scale) { _rt.SetAxisBorderCullAlphaScale(scale); }
  // As an example of what the macro makes, this line yields RtScale(), which returns _rt.Scale(),
  // and SetRtScale(v), which calls _rt.SetScale(v). A part must therefore have both a getter and a
  // Set method with the same stem before it can be listed this way.
  TV_UNIVERSAL_VALUE(float, RtScale, _rt, Scale)
  // The rings' and the sphere's radius.
  TV_UNIVERSAL_VALUE(float, RtRadius, _rt, Radius)
  TV_UNIVERSAL_VALUE(bool, RtUseZoomFactor, _rt, UseZoomFactor)
  TV_UNIVERSAL_VALUE(GizmoShadeMode, RtShadeMode, _rt, ShadeMode)
  TV_UNIVERSAL_VALUE(Color, RtHoveredColor, _rt, HoveredColor)
  Color RtXBorderColor() const { return _rt.XBorderColor(); }
  Color RtYBorderColor() const { return _rt.YBorderColor(); }
  Color RtZBorderColor() const { return _rt.ZBorderColor(); }
  // The index picks the ring in the order of the three getters above: 0 for X, 1 for Y and 2 for
  // Z.
  void SetRtAxisBorderColor(int axisIndex, const Color& color);
  bool IsRtAxisVisible(int axisIndex) const;
  void SetRtAxisVisible(int axisIndex, bool visible);
  TV_UNIVERSAL_VALUE(Color, RtMidCapColor, _rt, MidCapColor)
  TV_UNIVERSAL_VALUE(Color, RtHoveredMidCapColor, _rt, HoveredMidCapColor)
  bool IsRtMidCapBorderVisible() const { return _rt.IsMidCapBorderVisible(); }
  void SetRtMidCapBorderVisible(bool v) { _rt.SetMidCapBorderVisible(v); }
  void SetRtMidCapBorderColor(const Color& c) { _rt.SetMidCapBorderColor(c); }
  bool IsRtMidCapVisible() const { return _rt.IsMidCapVisible(); }
  void SetRtMidCapVisible(bool v) { _rt.SetMidCapVisible(v); }
  // The rings' rotation arcs and the camera-look ring's.
  Color RtRotationArcColor() const { return _rt.RotationArcColor(); }
  // Has two records to update, the rotation part and the camera-look ring, so it is not a one-line
  // forward like its neighbours. RtRotationArcColor reads the rotation part only. The two colours
  // therefore agree as long as changes come through this setter and not through RotationPart().
  void SetRtRotationArcColor(const Color& color);
  Color RtRotationArcBorderColor() const { return _rt.RotationArcBorderColor(); }
  void SetRtRotationArcBorderColor(const Color& color);
  bool RtUseShortestRotationArc() const { return _rt.UseShortestRotationArc(); }
  // The getter again reports the rotation part's value and stands for the ring as well. Setting it
  // on the part alone would let the rings and the camera-look ring measure their arcs differently.
  void SetRtUseShortestRotationArc(bool use);
  bool IsRtRotationArcVisible() const { return _rt.IsRotationArcVisible(); }
  void SetRtRotationArcVisible(bool visible);
  // The camera-look ring.
  bool IsRtCamLookSliderVisible() const { return _rt.IsCamLookSliderVisible(); }
  // Visibility and radius offset belong to the rotation part, while the ring's border colours,
  // type and thickness are in _rtCamLookSliderLookAndFeel. Code that copies the ring's whole
  // appearance has to take values from both places. An offset of -5 is kept as 0, so the ring's
  // offset cannot pull it inside the sphere.
  void SetRtCamLookSliderVisible(bool v) { _rt.SetCamLookSliderVisible(v); }
  // Stored as max(offset, 0).
  TV_UNIVERSAL_VALUE(float, RtCamLookSliderRadiusOffset, _rt, CamLookSliderRadiusOffset)
  TV_UNIVERSAL_VALUE(Color, RtCamLookSliderBorderColor, (*_rtCamLookSliderLookAndFeel), BorderColor)
  TV_UNIVERSAL_VALUE(Color, RtCamLookSliderHoveredBorderColor, (*_rtCamLookSliderLookAndFeel), HoveredBorderColor)
  TV_UNIVERSAL_VALUE(GizmoPolygon2DBorderType, RtCamLookSliderPolyBorderType, (*_rtCamLookSliderLookAndFeel),
                     PolygonBorderType)
  TV_UNIVERSAL_VALUE(float, RtCamLookSliderPolyBorderThickness, (*_rtCamLookSliderLookAndFeel), BorderPolyThickness)
  const std::shared_ptr<GizmoPlaneSlider2DLookAndFeel>& RtCamLookSliderLookAndFeel() const {
    // Hands out the ring's own record, not a copy. Edits through the pointer are the same as edits
    // through the RtCamLookSlider border setters.
    return _rtCamLookSliderLookAndFeel;
  }
  // There is no sign to pass, unlike the line sliders of the move and scale parts: one ring serves
  // both directions of its axis.
  void ConnectRtSliderLookAndFeel(GizmoPlaneSlider3D& slider, int axisIndex) const;
  void ConnectRtMidCapLookAndFeel(GizmoCap3D& cap) { _rt.ConnectMidCapLookAndFeel(cap); }
  // Gives the slider the pointer itself, so the ring and this class work on one record. Connect
  // after construction, once the pointer is set. Visibility is a value of the rotation part and
  // has to be asked for separately with IsRtCamLookSliderVisible.
  void ConnectRtCamLookSliderLookAndFeel(GizmoPlaneSlider2D& slider) const {
    slider.SetSharedLookAndFeel(_rtCamLookSliderLookAndFeel);
  }

  // ---- scale part
  TV_UNIVERSAL_VALUE(float, ScSliderLength, _sc, SliderLength)
  TV_UNIVERSAL_VALUE(float, ScBoxSliderHeight, _sc, BoxSliderHeight)
  TV_UNIVERSAL_VALUE(float, ScBoxSliderDepth, _sc, BoxSliderDepth)
  TV_UNIVERSAL_VALUE(float, ScCylinderSliderRadius, _sc, CylinderSliderRadius)
  TV_UNIVERSAL_VALUE(GizmoFillMode3D, ScSliderFillMode, _sc, SliderFillMode)
  TV_UNIVERSAL_VALUE(GizmoShadeMode, ScSliderShadeMode, _sc, SliderShadeMode)
  TV_UNIVERSAL_VALUE(GizmoLine3DType, ScSliderLineType, _sc, SliderLineType)
  TV_UNIVERSAL_VALUE(float, ScSliderBoxCapWidth, _sc, SliderBoxCapWidth)
  TV_UNIVERSAL_VALUE(float, ScSliderBoxCapHeight, _sc, SliderBoxCapHeight)
  TV_UNIVERSAL_VALUE(float, ScSliderBoxCapDepth, _sc, SliderBoxCapDepth)
  TV_UNIVERSAL_VALUE(float, ScSliderConeCapHeight, _sc, SliderConeCapHeight)
  TV_UNIVERSAL_VALUE(float, ScSliderConeCapBaseRadius, _sc, SliderConeCapBaseRadius)
  TV_UNIVERSAL_VALUE(float, ScSliderPyramidCapWidth, _sc, SliderPyramidCapWidth)
  TV_UNIVERSAL_VALUE(float, ScSliderPyramidCapHeight, _sc, SliderPyramidCapHeight)
  TV_UNIVERSAL_VALUE(float, ScSliderPyramidCapDepth, _sc, SliderPyramidCapDepth)
  TV_UNIVERSAL_VALUE(float, ScSliderTriPrismCapWidth, _sc, SliderTriPrismCapWidth)
  TV_UNIVERSAL_VALUE(float, ScSliderTriPrismCapHeight, _sc, SliderTriPrismCapHeight)
  TV_UNIVERSAL_VALUE(float, ScSliderTriPrismCapDepth, _sc, SliderTriPrismCapDepth)
  TV_UNIVERSAL_VALUE(float, ScSliderSphereCapRadius, _sc, SliderSphereCapRadius)
  TV_UNIVERSAL_VALUE(GizmoFillMode3D, ScSliderCapFillMode, _sc, SliderCapFillMode)
  TV_UNIVERSAL_VALUE(GizmoCap3DType, ScSliderCapType, _sc, SliderCapType)
  TV_UNIVERSAL_VALUE(GizmoShadeMode, ScSliderCapShadeMode, _sc, SliderCapShadeMode)
  TV_UNIVERSAL_VALUE(float, ScScale, _sc, Scale)
  TV_UNIVERSAL_VALUE(bool, ScUseZoomFactor, _sc, UseZoomFactor)
  TV_UNIVERSAL_VALUE(Color, ScHoveredColor, _sc, HoveredColor)
  TV_UNIVERSAL_VALUE(float, ScDblSliderSize, _sc, DblSliderSize)
  TV_UNIVERSAL_VALUE(float, ScDblSliderFillAlpha, _sc, DblSliderFillAlpha)
  TV_UNIVERSAL_VALUE(float, ScMidCapBoxWidth, _sc, MidCapBoxWidth)
  TV_UNIVERSAL_VALUE(float, ScMidCapBoxHeight, _sc, MidCapBoxHeight)
  TV_UNIVERSAL_VALUE(float, ScMidCapBoxDepth, _sc, MidCapBoxDepth)
  TV_UNIVERSAL_VALUE(float, ScMidCapSphereRadius, _sc, MidCapSphereRadius)
  TV_UNIVERSAL_VALUE(Color, ScMidCapColor, _sc, MidCapColor)
  TV_UNIVERSAL_VALUE(GizmoShadeMode, ScMidCapShadeMode, _sc, MidCapShadeMode)
  TV_UNIVERSAL_VALUE(GizmoFillMode3D, ScMidCapFillMode, _sc, MidCapFillMode)
  // Box and Sphere only; other types are ignored.
  TV_UNIVERSAL_VALUE(GizmoCap3DType, ScMidCapType, _sc, MidCapType)
  static bool IsScMidCapTypeAllowed(GizmoCap3DType t) { return ScaleGizmoLookAndFeel3D::IsMidCapTypeAllowed(t); }
  // The counterpart of the move part's list of vertex-snap caps, again a copy that the caller may
  // change freely. Use it to offer choices, since a type that is not allowed leaves ScMidCapType
  // as it was.
  static std::vector<GizmoCap3DType> GetAllowedScMidCapTypes() { return ScaleGizmoLookAndFeel3D::GetAllowedMidCapTypes(); }
  TV_UNIVERSAL_VALUE(float, ScScaleGuideAxisLength, _sc, ScaleGuideAxisLength)
  Color ScPXColor() const { return ScColor(0, AxisSign::Positive); }
  // Follows the naming of the move colours: index 1 with the positive sign here. The colours come
  // from the scale part's axis slider records, which is one reason to keep those records even
  // though their sliders are not drawn.
  Color ScPYColor() const { return ScColor(1, AxisSign::Positive); }
  Color ScPZColor() const { return ScColor(2, AxisSign::Positive); }
  Color ScNXColor() const { return ScColor(0, AxisSign::Negative); }
  Color ScNYColor() const { return ScColor(1, AxisSign::Negative); }
  Color ScNZColor() const { return ScColor(2, AxisSign::Negative); }
  // Also the guide's colour of the axis.
  void SetScAxisColor(int axisIndex, const Color& color) { _sc.SetAxisColor(axisIndex, color); }
  bool IsScSliderVisible(int axisIndex, AxisSign sign) const { return _sc.IsSliderVisible(axisIndex, sign); }
  void SetScSliderVisible(int axisIndex, AxisSign sign, bool v) { _sc.SetSliderVisible(axisIndex, sign, v); }
  bool IsScSliderCapVisible(int axisIndex, AxisSign sign) const { return _sc.IsSliderCapVisible(axisIndex, sign); }
  void SetScSliderCapVisible(int axisIndex, AxisSign sign, bool v) { _sc.SetSliderCapVisible(axisIndex, sign, v); }
  bool IsScPositiveSliderVisible(int axisIndex) const { return _sc.IsPositiveSliderVisible(axisIndex); }
  void SetScPositiveSliderVisible(int axisIndex, bool v) { _sc.SetPositiveSliderVisible(axisIndex, v); }
  bool IsScNegativeSliderVisible(int axisIndex) const { return _sc.IsNegativeSliderVisible(axisIndex); }
  void SetScNegativeSliderVisible(int axisIndex, bool v) { _sc.SetNegativeSliderVisible(axisIndex, v); }
  bool IsScPositiveSliderCapVisible(int axisIndex) const { return _sc.IsPositiveSliderCapVisible(axisIndex); }
  void SetScPositiveSliderCapVisible(int axisIndex, bool v) { _sc.SetPositiveCapVisible(axisIndex, v); }
  bool IsScNegativeSliderCapVisible(int axisIndex) const { return _sc.IsNegativeSliderCapVisible(axisIndex); }
  void SetScNegativeSliderCapVisible(int axisIndex, bool v) { _sc.SetNegativeCapVisible(axisIndex, v); }
  bool IsScDblSliderVisible(PlaneId plane) const { return _sc.IsDblSliderVisible(plane); }
  void SetScDblSliderVisible(PlaneId plane, bool v) { _sc.SetDblSliderVisible(plane, v); }
  bool IsScMidCapVisible() const { return _isScMidCapVisible; }
  // Stored in this class and not forwarded to _sc, so code that decides whether to draw the cap
  // must ask this class. Connecting the mid cap's look does not read the flag.
  void SetScMidCapVisible(bool v) { _isScMidCapVisible = v; }
  bool IsScScaleGuideVisible() const { return _sc.IsScaleGuideVisible(); }
  // In contrast to the mid cap's flag, this one lives in the scale part and can also be reached
  // through ScalePart().
  void SetScScaleGuideVisible(bool v) { _sc.SetScaleGuideVisible(v); }
  const std::shared_ptr<GizmoLineSlider3DLookAndFeel>& GetScSglSliderLookAndFeel(int axisIndex, AxisSign sign) const {
    return _sc.GetSglSliderLookAndFeel(axisIndex, sign);
  }
  const std::shared_ptr<GizmoPlaneSlider3DLookAndFeel>& GetScDblSliderLookAndFeel(PlaneId plane) const {
    return _sc.GetDblSliderLookAndFeel(plane);
  }
  void ConnectScMidCapLookAndFeel(GizmoCap3D& cap) { _sc.ConnectMidCapLookAndFeel(cap); }
  void ConnectScGizmoScaleGuideLookAndFeel(GizmoScaleGuide& guide) { _sc.ConnectGizmoScaleGuideLookAndFeel(guide); }
  void ConnectScSliderLookAndFeel(GizmoLineSlider3D& s, int axisIndex, AxisSign sign) const {
    _sc.ConnectSliderLookAndFeel(s, axisIndex, sign);
  }
  void ConnectScDblSliderLookAndFeel(GizmoPlaneSlider3D& s, PlaneId plane) const { _sc.ConnectDblSliderLookAndFeel(s, plane); }

private:
  // Shared by the six move colour getters, so the lookup by axis and sign is written once. It
  // reads the slider's line colour from the single slider record, and a bad index fails in that
  // lookup.
  Color MvColor(int axisIndex, AxisSign sign) const { return _mv.GetSglSliderLookAndFeel(axisIndex, sign)->Color(); }
  Color ScColor(int axisIndex, AxisSign sign) const { return _sc.GetSglSliderLookAndFeel(axisIndex, sign)->Color(); }

  UniversalGizmoSettingsCategory _displayCategory = UniversalGizmoSettingsCategory::Move;
  MoveGizmoLookAndFeel3D _mv;
  RotationGizmoLookAndFeel3D _rt;
  // Shared because sliders are connected to this very record. A memberwise copy of the class would
  // copy the pointer and leave both objects editing one ring look; to copy values into a separate
  // record, go through the setters.
  std::shared_ptr<GizmoPlaneSlider2DLookAndFeel> _rtCamLookSliderLookAndFeel;
  ScaleGizmoLookAndFeel3D _sc;
  bool _isScMidCapVisible = true;
};

// Settings of the 3D handles: hover tolerances, snap steps and sensitivities. It is built like the
// look class, with three parts held by value and one shared record for the camera-look ring, and
// its connect methods are called alongside those of the look.
class UniversalGizmoSettings3D : public Settings {
public:
  // Must create the ring's settings record, because _rtCamLookSliderSettings starts null and the
  // RtCamLook accessors dereference it.
  UniversalGizmoSettings3D();

  UniversalGizmoSettingsCategory DisplayCategory() const { return _displayCategory; }
  // Independent of the display category in the look record. Setting one does not change the other,
  // so an editor that wants them to match has to set both.
  void SetDisplayCategory(UniversalGizmoSettingsCategory c) { _displayCategory = c; }
  // The part accessors of this class have no const form. Code with a const settings record reads
  // through the prefixed getters instead.
  MoveGizmoSettings3D& MovePart() { return _mv; }
  RotationGizmoSettings3D& RotationPart() { return _rt; }
  ScaleGizmoSettings3D& ScalePart() { return _sc; }

  // Copy a move, rotation or scale gizmo's tolerances, steps, snap mode,
  // sensitivity (and vertex-snap settings) into the matching part.
  void Inherit(const MoveGizmoSettings3D& settings);
  void Inherit(const RotationGizmoSettings3D& settings);
  void Inherit(const ScaleGizmoSettings3D& settings);

  // ---- move part
  GizmoObjectVertexSnapSettings& VertexSnapSettings() { return _mv.VertexSnapSettings(); }
  TV_UNIVERSAL_VALUE(float, MvLineSliderHoverEps, _mv, LineSliderHoverEps)
  TV_UNIVERSAL_VALUE(float, MvBoxSliderHoverEps, _mv, BoxSliderHoverEps)
  TV_UNIVERSAL_VALUE(float, MvCylinderSliderHoverEps, _mv, CylinderSliderHoverEps)
  TV_UNIVERSAL_VALUE(float, MvXSnapStep, _mv, XSnapStep)
  TV_UNIVERSAL_VALUE(float, MvYSnapStep, _mv, YSnapStep)
  TV_UNIVERSAL_VALUE(float, MvZSnapStep, _mv, ZSnapStep)
  TV_UNIVERSAL_VALUE(float, MvDragSensitivity, _mv, DragSensitivity)
  const std::shared_ptr<GizmoLineSlider3DSettings>& GetMvSglSliderSettings(int axisIndex, AxisSign sign) const {
    return _mv.GetSglSliderSettings(axisIndex, sign);
  }
  const std::shared_ptr<GizmoPlaneSlider3DSettings>& GetMvDblSliderSettings(PlaneId plane) const {
    return _mv.GetDblSliderSettings(plane);
  }
  void ConnectMvSliderSettings(GizmoLineSlider3D& s, int axisIndex, AxisSign sign) const {
    _mv.ConnectSliderSettings(s, axisIndex, sign);
  }
  void ConnectMvDblSliderSettings(GizmoPlaneSlider3D& s, PlaneId plane) const { _mv.ConnectDblSliderSettings(s, plane); }

  // ---- rotation part
  TV_UNIVERSAL_VALUE(float, RtAxisLineHoverEps, _rt, AxisLineHoverEps)
  TV_UNIVERSAL_VALUE(float, RtAxisTorusHoverEps, _rt, AxisTorusHoverEps)
  TV_UNIVERSAL_VALUE(bool, RtCanHoverCulledPixels, _rt, CanHoverCulledPixels)
  TV_UNIVERSAL_VALUE(float, RtCamRightSnapStep, _rt, CamRightSnapStep)
  TV_UNIVERSAL_VALUE(float, RtCamUpSnapStep, _rt, CamUpSnapStep)
  float RtXSnapStep() const { return _rt.XSnapStep(); }
  float RtYSnapStep() const { return _rt.YSnapStep(); }
  float RtZSnapStep() const { return _rt.ZSnapStep(); }
  // Covers the three axis rings only. The camera-look ring has its own step in RtCamLookSnapStep,
  // and turning about the camera's right and up directions uses RtCamRightSnapStep and
  // RtCamUpSnapStep, so changing every rotation step takes six values.
  void SetRtAxisSnapStep(int axisIndex, float step);
  // The rings' and the camera-look ring's.
  GizmoSnapMode RtSnapMode() const { return _rt.SnapMode(); }
  // Updates the camera-look ring along with the rings, while RtSnapMode reads the rotation part
  // alone. Going through RotationPart() would leave the ring in its former mode.
  void SetRtSnapMode(GizmoSnapMode mode);
  float RtDragSensitivity() const { return _rt.DragSensitivity(); }
  // Applies to the rings and the camera-look ring together, for the same reason as the snap mode:
  // all of them should answer a drag at the same rate.
  void SetRtDragSensitivity(float sensitivity);
  TV_UNIVERSAL_VALUE(float, RtCamLookLineHoverEps, (*_rtCamLookSliderSettings), BorderLineHoverEps)
  TV_UNIVERSAL_VALUE(float, RtCamLookThickHoverEps, (*_rtCamLookSliderSettings), ThickBorderPolyHoverEps)
  TV_UNIVERSAL_VALUE(float, RtCamLookSnapStep, (*_rtCamLookSliderSettings), RotationSnapStep)
  void ConnectRtSliderSettings(GizmoPlaneSlider3D& slider, int axisIndex) const;
  // Shares the settings record with the slider, so it pairs with
  // ConnectRtCamLookSliderLookAndFeel, which supplies only the look. A ring needs both calls to be
  // set up from these records.
  void ConnectRtCamLookSliderSettings(GizmoPlaneSlider2D& slider) const { slider.SetSharedSettings(_rtCamLookSliderSettings); }

  // ---- scale part
  TV_UNIVERSAL_VALUE(float, ScLineSliderHoverEps, _sc, LineSliderHoverEps)
  TV_UNIVERSAL_VALUE(float, ScBoxSliderHoverEps, _sc, BoxSliderHoverEps)
  TV_UNIVERSAL_VALUE(float, ScCylinderSliderHoverEps, _sc, CylinderSliderHoverEps)
  TV_UNIVERSAL_VALUE(float, ScXSnapStep, _sc, XSnapStep)
  TV_UNIVERSAL_VALUE(float, ScYSnapStep, _sc, YSnapStep)
  TV_UNIVERSAL_VALUE(float, ScZSnapStep, _sc, ZSnapStep)
  TV_UNIVERSAL_VALUE(float, ScXYSnapStep, _sc, XYSnapStep)
  TV_UNIVERSAL_VALUE(float, ScYZSnapStep, _sc, YZSnapStep)
  TV_UNIVERSAL_VALUE(float, ScZXSnapStep, _sc, ZXSnapStep)
  TV_UNIVERSAL_VALUE(float, ScDragSensitivity, _sc, DragSensitivity)
  // Values below 1e-4 become 1e-4.
  float ScUniformSnapStep() const { return _sc.UniformSnapStep(); }
  // The lower limit keeps the step above zero: 0.25 is stored as it is, while 0 and -1 both become
  // 0.0001. The getter drops the word Scale, so the pair cannot come from the macro.
  void SetScUniformScaleSnapStep(float step) { _sc.SetUniformScaleSnapStep(step); }
  const std::shared_ptr<GizmoLineSlider3DSettings>& GetScSglSliderSettings(int axisIndex, AxisSign sign) const {
    return _sc.GetSglSliderSettings(axisIndex, sign);
  }
  const std::shared_ptr<GizmoPlaneSlider3DSettings>& GetScDblSliderSettings(PlaneId plane) const {
    return _sc.GetDblSliderSettings(plane);
  }
  void ConnectScSliderSettings(GizmoLineSlider3D& s, int axisIndex, AxisSign sign) const {
    _sc.ConnectSliderSettings(s, axisIndex, sign);
  }
  void ConnectScDblSliderSettings(GizmoPlaneSlider3D& s, PlaneId plane) const { _sc.ConnectDblSliderSettings(s, plane); }

private:
  UniversalGizmoSettingsCategory _displayCategory = UniversalGizmoSettingsCategory::Move;
  MoveGizmoSettings3D _mv;
  RotationGizmoSettings3D _rt;
  // One record used by this class and by the sliders connected to it. As with the ring's look,
  // copying the pointer shares the settings and does not duplicate them.
  std::shared_ptr<GizmoPlaneSlider2DSettings> _rtCamLookSliderSettings;
  ScaleGizmoSettings3D _sc;
};

// The 2D mode's records: the move gizmo's 2D look and settings under the Mv
// prefix. Screen axes are 0 x and 1 y.
class UniversalGizmoLookAndFeel2D : public Settings {
public:
  // Creates the move record at once, since the accessors below dereference _mv without testing it.
  // Each object built this way gets a record of its own.
  UniversalGizmoLookAndFeel2D() : _mv(std::make_shared<MoveGizmoLookAndFeel2D>()) {}

  UniversalGizmoSettingsCategory DisplayCategory() const { return _displayCategory; }
  void SetDisplayCategory(UniversalGizmoSettingsCategory c) { _displayCategory = c; }
  MoveGizmoLookAndFeel2D& MovePart() { return *_mv; }
  const MoveGizmoLookAndFeel2D& MovePart() const { return *_mv; }
  // Copy the move gizmo's 2D look, flags included.
  void Inherit(const MoveGizmoLookAndFeel2D& look);

  // The parentheses around *_mv are required. The macro appends .Scale() to its argument, and
  // without them the dot would bind first and be applied to the shared pointer.
  TV_UNIVERSAL_VALUE(float, MvScale, (*_mv), Scale)
  TV_UNIVERSAL_VALUE(float, MvSliderLength, (*_mv), SliderLength)
  TV_UNIVERSAL_VALUE(float, MvBoxSliderThickness, (*_mv), BoxSliderThickness)
  TV_UNIVERSAL_VALUE(GizmoFillMode2D, MvSliderFillMode, (*_mv), SliderFillMode)
  TV_UNIVERSAL_VALUE(GizmoLine2DType, MvSliderLineType, (*_mv), SliderLineType)
  TV_UNIVERSAL_VALUE(float, MvSliderArrowCapHeight, (*_mv), SliderArrowCapHeight)
  TV_UNIVERSAL_VALUE(float, MvSliderArrowCapBaseRadius, (*_mv), SliderArrowCapBaseRadius)
  TV_UNIVERSAL_VALUE(float, MvSliderQuadCapWidth, (*_mv), SliderQuadCapWidth)
  TV_UNIVERSAL_VALUE(float, MvSliderQuadCapHeight, (*_mv), SliderQuadCapHeight)
  TV_UNIVERSAL_VALUE(float, MvSliderCircleCapRadius, (*_mv), SliderCircleCapRadius)
  TV_UNIVERSAL_VALUE(GizmoFillMode2D, MvSliderCapFillMode, (*_mv), SliderCapFillMode)
  TV_UNIVERSAL_VALUE(GizmoCap2DType, MvSliderCapType, (*_mv), SliderCapType)
  Color MvXColor() const { return _mv->XColor(); }
  Color MvYColor() const { return _mv->YColor(); }
  // Sets the fill colour that MvXColor and MvYColor report, with 0 for x and 1 for y. The outline
  // has its own colour and is set by SetMvAxisBorderColor.
  void SetMvAxisColor(int axisIndex, const Color& color);
  Color MvXBorderColor() const { return _mv->XBorderColor(); }
  Color MvYBorderColor() const { return _mv->YBorderColor(); }
  void SetMvAxisBorderColor(int axisIndex, const Color& color);
  Color MvSliderHoveredColor() const { return _mv->SliderHoveredColor(); }
  // The setter says FillColor where the getter says HoveredColor, so the two are written out. The
  // hovered border follows the usual pattern and comes from the macro.
  void SetMvSliderHoveredFillColor(const Color& color) { _mv->SetSliderHoveredFillColor(color); }
  TV_UNIVERSAL_VALUE(Color, MvSliderHoveredBorderColor, (*_mv), SliderHoveredBorderColor)
  TV_UNIVERSAL_VALUE(float, MvDblSliderQuadWidth, (*_mv), DblSliderQuadWidth)
  TV_UNIVERSAL_VALUE(float, MvDblSliderQuadHeight, (*_mv), DblSliderQuadHeight)
  TV_UNIVERSAL_VALUE(float, MvDblSliderCircleRadius, (*_mv), DblSliderCircleRadius)
  TV_UNIVERSAL_VALUE(Color, MvDblSliderColor, (*_mv), DblSliderColor)
  TV_UNIVERSAL_VALUE(Color, MvDblSliderBorderColor, (*_mv), DblSliderBorderColor)
  TV_UNIVERSAL_VALUE(Color, MvDblSliderHoveredColor, (*_mv), DblSliderHoveredColor)
  TV_UNIVERSAL_VALUE(Color, MvDblSliderHoveredBorderColor, (*_mv), DblSliderHoveredBorderColor)
  TV_UNIVERSAL_VALUE(GizmoFillMode2D, MvDblSliderFillMode, (*_mv), DblSliderFillMode)
  TV_UNIVERSAL_VALUE(GizmoPlane2DType, MvDblSliderPlaneType, (*_mv), DblSliderPlaneType)
  bool IsMvDblSliderVisible() const { return _mv->IsDblSliderVisible(); }
  // The 2D mode has a single double slider, so no plane is passed as in the 3D look.
  void SetMvDblSliderVisible(bool visible) { _mv->SetDblSliderVisible(visible); }
  bool IsMvSliderVisible(int axisIndex, AxisSign sign) const;
  void SetMvSliderVisible(int axisIndex, AxisSign sign, bool visible);
  bool IsMvSliderCapVisible(int axisIndex, AxisSign sign) const;
  void SetMvSliderCapVisible(int axisIndex, AxisSign sign, bool visible);
  // This and the three shortcuts below fix the sign and pass the index on, so index checks stay in
  // the general methods. They only read; to change a flag, call SetMvSliderVisible or
  // SetMvSliderCapVisible with the sign.
  bool IsMvPositiveSliderVisible(int axisIndex) const { return IsMvSliderVisible(axisIndex, AxisSign::Positive); }
  bool IsMvNegativeSliderVisible(int axisIndex) const { return IsMvSliderVisible(axisIndex, AxisSign::Negative); }
  bool IsMvPositiveSliderCapVisible(int axisIndex) const { return IsMvSliderCapVisible(axisIndex, AxisSign::Positive); }
  bool IsMvNegativeSliderCapVisible(int axisIndex) const { return IsMvSliderCapVisible(axisIndex, AxisSign::Negative); }
  // Gives a plain reference where the 3D look gives a shared pointer. The reference does not keep
  // the record alive, so do not store it beyond the life of this object.
  GizmoLineSlider2DLookAndFeel& GetMvSliderLookAndFeel(int axisIndex, AxisSign sign);
  void ConnectMvSliderLookAndFeel(GizmoLineSlider2D& slider, int axisIndex, AxisSign sign);
  void ConnectMvDblSliderLookAndFeel(GizmoPlaneSlider2D& slider) { _mv->ConnectDblSliderLookAndFeel(slider); }

private:
  UniversalGizmoSettingsCategory _displayCategory = UniversalGizmoSettingsCategory::Move;
  // Held by pointer, whereas the 3D parts are held by value. A memberwise copy of this class would
  // therefore share the move record, and a change in one object would appear in the other; Inherit
  // copies the values instead.
  std::shared_ptr<MoveGizmoLookAndFeel2D> _mv;
};

// Settings of the 2D handles, all forwarded to one move record. It has no rotation or scale
// values, although its display category can still name those parts.
class UniversalGizmoSettings2D : public Settings {
public:
  UniversalGizmoSettings2D() : _mv(std::make_shared<MoveGizmoSettings2D>()) {}

  UniversalGizmoSettingsCategory DisplayCategory() const { return _displayCategory; }
  void SetDisplayCategory(UniversalGizmoSettingsCategory c) { _displayCategory = c; }
  MoveGizmoSettings2D& MovePart() { return *_mv; }
  // Copy the move gizmo's 2D tolerances, steps and sensitivity.
  void Inherit(const MoveGizmoSettings2D& settings);

  TV_UNIVERSAL_VALUE(float, MvLineSliderHoverEps, (*_mv), LineSliderHoverEps)
  TV_UNIVERSAL_VALUE(float, MvBoxSliderHoverEps, (*_mv), BoxSliderHoverEps)
  TV_UNIVERSAL_VALUE(float, MvXSnapStep, (*_mv), XSnapStep)
  TV_UNIVERSAL_VALUE(float, MvYSnapStep, (*_mv), YSnapStep)
  TV_UNIVERSAL_VALUE(float, MvDragSensitivity, (*_mv), DragSensitivity)
  GizmoLineSlider2DSettings& GetMvSliderSettings(int axisIndex, AxisSign sign);
  // Needs the same axis and sign as the look's ConnectMvSliderLookAndFeel call for this slider, or
  // the slider would be drawn as one handle and snap as another.
  void ConnectMvSliderSettings(GizmoLineSlider2D& slider, int axisIndex, AxisSign sign);
  void ConnectMvDblSliderSettings(GizmoPlaneSlider2D& slider) { _mv->ConnectDblSliderSettings(slider); }

private:
  UniversalGizmoSettingsCategory _displayCategory = UniversalGizmoSettingsCategory::Move;
  std::shared_ptr<MoveGizmoSettings2D> _mv;
};

#undef TV_UNIVERSAL_VALUE

// The same three bindings as the move gizmo's: 2D mode on left Shift,
// snapping on left Control, vertex snapping on V whatever else is held.
class UniversalGizmoHotkeys : public MoveGizmoHotkeys {};

// Editor choices (which part to show, which record to copy from); nothing
// reads them while the program runs.
class UniversalGizmoConfig : public Settings {
public:
  UniversalGizmoSettingsCategory InheritCategory() const { return _inheritCategory; }
  void SetInheritCategory(UniversalGizmoSettingsCategory c) { _inheritCategory = c; }
  UniversalGizmoSettingsType InheritType() const { return _inheritType; }
  // Category and type are stored without being checked against each other. Rotate with
  // LookAndFeel2D can be chosen, for example, yet the 2D look above inherits from a move gizmo
  // only, so code that acts on the pair has to handle such combinations.
  void SetInheritType(UniversalGizmoSettingsType t) { _inheritType = t; }
  UniversalGizmoSettingsCategory DisplayCategory() const { return _displayCategory; }
  // A further display choice, separate from the ones inside the four records. Setting it does not
  // pass the value on to them.
  void SetDisplayCategory(UniversalGizmoSettingsCategory c) { _displayCategory = c; }

private:
  UniversalGizmoSettingsCategory _inheritCategory = UniversalGizmoSettingsCategory::Move;
  UniversalGizmoSettingsType _inheritType = UniversalGizmoSettingsType::LookAndFeel3D;
  UniversalGizmoSettingsCategory _displayCategory = UniversalGizmoSettingsCategory::Move;
};

}  // namespace tv
