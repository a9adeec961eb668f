/*
 * Holds how the move gizmo's 3D handles look, how far they step and how strongly they follow a
 * drag, and which keys switch its modes. A value common to several handles is stored in each of
 * them: a setter writes them all, and its getter reads one representative, the XY square or a
 * slider of the axis. The two agree as long as changes go through these setters and not through a
 * single handle's record. The gizmo works with its own records unless shared ones are set, in
 * which case several gizmos can follow the same values.
 */
#pragma once
// The move gizmo's 3D look, 3D settings and hotkeys: the axis-slider records
// (axis_sliders_records.h) with the vertex-snap cap, which
// the records hand to those handles as their shared records.
//
// The cap look is a member, so a record must outlive the caps connected to
// it (the gizmo keeps the record it connected).
#include <memory>
#include <vector>

#include "gizmo/runtime/app/hotkeys.h"
#include "gizmo/runtime/caps/gizmo_cap_2d.h"
#include "gizmo/runtime/caps/gizmo_cap_3d.h"
#include "gizmo/runtime/drags/gizmo_object_vertex_snap_drag.h"
#include "gizmo/sliders/gizmos/axis_sliders_records.h"

namespace tv {

// Adds to the axis-slider look the squares' size and border, a visibility flag for the mid cap,
// and the look of the screen handle used for vertex snapping.
class MoveGizmoLookAndFeel3D : public AxisSlidersLookAndFeel3D {
public:
  MoveGizmoLookAndFeel3D();

  // Plane squares.
  float DblSliderSize() const { return Dbl(PlaneId::XY).QuadWidth(); }
  // Width and height.
  void SetDblSliderSize(float size);
  float DblSliderBorderBoxHeight() const { return Dbl(PlaneId::XY).BorderBoxHeight(); }
  void SetDblSliderBorderBoxHeight(float v);
  float DblSliderBorderBoxDepth() const { return Dbl(PlaneId::XY).BorderBoxDepth(); }
  void SetDblSliderBorderBoxDepth(float v);
  GizmoShadeMode DblSliderBorderShadeMode() const { return Dbl(PlaneId::XY).BorderShadeMode(); }
  void SetDblSliderBorderShadeMode(GizmoShadeMode mode);
  GizmoQuad3DBorderType DblSliderBorderType() const { return Dbl(PlaneId::XY).QuadBorderType(); }
  void SetDblSliderBorderType(GizmoQuad3DBorderType type);
  GizmoFillMode3D DblSliderBorderFillMode() const { return Dbl(PlaneId::XY).BorderFillMode(); }
  void SetDblSliderBorderFillMode(GizmoFillMode3D mode);

  bool IsMidCapVisible() const { return _isMidCapVisible; }
  // True does not guarantee a visible cap: the gizmo hides it while vertex snapping and in 2D
  // mode.
  void SetMidCapVisible(bool visible) { _isMidCapVisible = visible; }

  // Vertex-snap cap: Quad and Circle only.
  float VertSnapCapQuadWidth() const { return _vertSnapCapLookAndFeel.QuadWidth(); }
  // Width and height are set apart here, so the handle may be oblong, unlike the plane squares,
  // whose single size sets both.
  void SetVertSnapCapQuadWidth(float v) { _vertSnapCapLookAndFeel.SetQuadWidth(v); }
  float VertSnapCapQuadHeight() const { return _vertSnapCapLookAndFeel.QuadHeight(); }
  void SetVertSnapCapQuadHeight(float v) { _vertSnapCapLookAndFeel.SetQuadHeight(v); }
  float VertSnapCapCircleRadius() const { return _vertSnapCapLookAndFeel.CircleRadius(); }
  void SetVertSnapCapCircleRadius(float v) { _vertSnapCapLookAndFeel.SetCircleRadius(v); }
  Color VertSnapCapColor() const { return _vertSnapCapLookAndFeel.Color(); }
  // This is the fill, separate from the border colour. The constructor picks the border-only mode,
  // so a new fill colour matters once the fill mode is changed.
  void SetVertSnapCapColor(const Color& c) { _vertSnapCapLookAndFeel.SetColor(c); }
  Color VertSnapCapBorderColor() const { return _vertSnapCapLookAndFeel.BorderColor(); }
  void SetVertSnapCapBorderColor(const Color& c) { _vertSnapCapLookAndFeel.SetBorderColor(c); }
  Color VertSnapCapHoveredColor() const { return _vertSnapCapLookAndFeel.HoveredColor(); }
  void SetVertSnapCapHoveredColor(const Color& c) { _vertSnapCapLookAndFeel.SetHoveredColor(c); }
  Color VertSnapCapHoveredBorderColor() const { return _vertSnapCapLookAndFeel.HoveredBorderColor(); }
  void SetVertSnapCapHoveredBorderColor(const Color& c) { _vertSnapCapLookAndFeel.SetHoveredBorderColor(c); }
  GizmoFillMode2D VertSnapCapFillMode() const { return _vertSnapCapLookAndFeel.FillMode(); }
  void SetVertSnapCapFillMode(GizmoFillMode2D mode) { _vertSnapCapLookAndFeel.SetFillMode(mode); }
  GizmoCap2DType VertSnapCapType() const { return _vertSnapCapLookAndFeel.CapType(); }
  void SetVertSnapCapType(GizmoCap2DType type) {
    // Another type, such as Arrow, is dropped without notice and the current one stays. A caller
    // that needs to know can ask IsVertSnapCapTypeAllowed first. The 2D look's plane type setter
    // differs: it stores whatever it is given.
    if (IsVertSnapCapTypeAllowed(type)) _vertSnapCapLookAndFeel.SetCapType(type);
  }
  static bool IsVertSnapCapTypeAllowed(GizmoCap2DType type) {
    return type == GizmoCap2DType::Quad || type == GizmoCap2DType::Circle;
  }
  static std::vector<GizmoCap2DType> GetAllowedVertSnapCapTypes() {
    // Must name the same types as the check above, which is what the setter goes by.
    return {GizmoCap2DType::Circle, GizmoCap2DType::Quad};
  }

  // A caller that sets the cap type through this reference must itself keep to Quad and Circle,
  // since the check sits in SetVertSnapCapType.
  GizmoCap2DLookAndFeel& VertSnapCapLookAndFeel() { return _vertSnapCapLookAndFeel; }
  const GizmoCap2DLookAndFeel& VertSnapCapLookAndFeel() const { return _vertSnapCapLookAndFeel; }
  // The cap gets a plain pointer and no share in the record, unlike the 2D look's sliders.
  // MoveGizmo declares its record pointers before its caps, so the caps are destroyed first.
  void ConnectVertSnapCapLookAndFeel(GizmoCap2D& cap) { cap.SetSharedLookAndFeel(&_vertSnapCapLookAndFeel); }

private:
  // Off by default, though the constructor prepares a box look for the cap, ready for when this is
  // turned on.
  bool _isMidCapVisible = false;
  GizmoCap2DLookAndFeel _vertSnapCapLookAndFeel;
};

// Adds vertex-snap settings to the axis-slider settings and offers the snap steps by axis, so that
// a slider and the squares beside it step alike.
class MoveGizmoSettings3D : public AxisSlidersSettings3D {
public:
  MoveGizmoSettings3D() = default;

  GizmoObjectVertexSnapSettings& VertexSnapSettings() { return _vertexSnapSettings; }
  const GizmoObjectVertexSnapSettings& VertexSnapSettings() const { return _vertexSnapSettings; }

  // Each axis step reaches both sliders of the axis and the plane steps that
  // run along it.
  float XSnapStep() const { return Sgl(0).OffsetSnapStep(); }
  float YSnapStep() const { return Sgl(1).OffsetSnapStep(); }
  float ZSnapStep() const { return Sgl(2).OffsetSnapStep(); }
  // With 0.5, both X sliders and the X direction of the XY and ZX squares step by 0.5; the YZ
  // square does not run along X and keeps its steps.
  void SetXSnapStep(float step) { SetOffsetStep(0, step); }
  void SetYSnapStep(float step) { SetOffsetStep(1, step); }
  void SetZSnapStep(float step) { SetOffsetStep(2, step); }
  // One slider can answer for all, because sensitivity, unlike the snap steps, is not set by axis.
  float DragSensitivity() const { return Sgl(0).OffsetSensitivity(); }
  // Every slider and plane.
  void SetDragSensitivity(float sensitivity);

private:
  void SetOffsetStep(int axisIndex, float step) {
    // Both square setters are passed because an axis may be the right direction of one square and
    // the up direction of another; the base class applies the one that fits each square.
    SetAxisStep(axisIndex, step, &GizmoLineSlider3DSettings::SetOffsetSnapStep,
                &GizmoPlaneSlider3DSettings::SetOffsetSnapStepRight, &GizmoPlaneSlider3DSettings::SetOffsetSnapStepUp);
  }

  GizmoObjectVertexSnapSettings _vertexSnapSettings;
};

// The accessors return references, so keys can be rebound in place and the gizmo follows them from
// its next update. Vertex snapping and 2D mode exclude each other in the gizmo: with V already
// held, pressing Left Shift as well leaves vertex snapping on.
class MoveGizmoHotkeys : public Settings {
public:
  MoveGizmoHotkeys();
  // Left Shift held.
  Hotkeys& Enable2DMode() { return _enable2DMode; }
  // Left Control held.
  Hotkeys& EnableSnapping() { return _enableSnapping; }
  // V held, whatever modifiers are held with it.
  Hotkeys& EnableVertexSnapping() { return _enableVertexSnapping; }

private:
  // The initialisers give only the names; the constructor sets the keys.
  Hotkeys _enable2DMode{"Enable 2D mode"};
  Hotkeys _enableSnapping{"Enable snapping"};
  Hotkeys _enableVertexSnapping{"Enable vertex snapping"};
};

}  // namespace tv
