/*
 * Lays out, makes hittable and draws the outline around the plane slider's area: a wire quad or
 * eight boxes, a wire triangle, or a wire circle or one of two tori. A border adds its shapes to
 * the slider's handle, fills one data record and stores a controller per border type in the slot
 * of that type's enum value. The look's border type is read at every use, so the controller and
 * the drawing follow a changed look without a rebuild. Controllers take pose and size from the
 * target area shape, so the area has to be laid out before its border. Render does not resize the
 * shapes; it draws them through the handle with shared materials.
 */
#include "gizmo/sliders/slider3d/gizmo_plane_slider_3d_borders.h"

#include <algorithm>

#include "gizmo/geometry/helpers/sort_ex.h"
#include "gizmo/runtime/core/gizmo_materials.h"
#include "gizmo/sliders/slider3d/gizmo_plane_slider_3d.h"
#include "platform/render/camera.h"

namespace tv {

// ---------------------------------------------------------------- base

float GizmoBorder3DKind::ZoomFactor(const GizmoPlaneSlider3D& slider, const Camera& camera) {
  // The slider's header includes the borders' header, so calls on the slider need this source,
  // where its class is complete. The result is 1 when the look does not use the zoom factor.
  return slider.GetZoomFactor(camera);
}

// Reads the effective look on each call, so a shared look, when set, decides the colour for every
// slider that uses it.
tv::Color GizmoBorder3DKind::BorderColor(const GizmoPlaneSlider3D& slider, bool hovered) {
  const GizmoPlaneSlider3DLookAndFeel& look = slider.LookAndFeel();
  return hovered ? look.HoveredBorderColor() : look.BorderColor();
}

namespace {

// A box turned so that its width runs along `widthAxis` and its height
// along the quad's normal.
void TurnFrameBox(BoxShape3D& box, const Vector3& widthAxis, const Vector3& normal) {
  // LookRotation takes the look direction, then up. With up on the normal and look on widthAxis x
  // normal, the axis left over for the width is widthAxis itself: for (1,0,0) and normal (0,0,1)
  // the look is (0,-1,0). The two inputs have to be perpendicular, or the box would not follow
  // both.
  box.SetRotation(Quat::LookRotation(glm::cross(widthAxis, normal), normal));
}

}  // namespace

// ---------------------------------------------------------------- quad border

void GizmoThinQuad3DBorderController::UpdateHandles() { _data.Border->ShowOnly({_data.BorderQuadIndex}); }

// The tolerance grows with the zoom factor just as the real sizes do, so the band around the line
// keeps its proportion to the slider: 0.5 at zoom 2 gives 1.
void GizmoThinQuad3DBorderController::UpdateEpsilons(float zoomFactor) {
  float eps = _data.PlaneSlider->Settings().BorderLineHoverEps() * zoomFactor;
  _data.BorderQuad->SetWireEps(eps);
  _data.BorderQuad->SetExtrudeEps(eps);
}

// Needs no zoom factor, because the target quad's size already contains it. Called before the quad
// is laid out, this would copy the previous pose.
void GizmoThinQuad3DBorderController::UpdateTransforms(float) {
  _data.BorderQuad->SetCenter(_data.TargetQuad->Center());
  _data.BorderQuad->SetRotation(_data.TargetQuad->Rotation());
  _data.BorderQuad->SetSize(_data.TargetQuad->Size());
}

// Corners and edges are separate shapes, so all eight have to be listed together for the frame to
// be closed.
void GizmoBoxQuad3DBorderController::UpdateHandles() {
  const GizmoQuad3DBorderControllerData& d = _data;
  d.Border->ShowOnly({d.TopBoxIndex, d.RightBoxIndex, d.BottomBoxIndex, d.LeftBoxIndex, d.TopLeftBoxIndex,
                      d.TopRightBoxIndex, d.BottomRightBoxIndex, d.BottomLeftBoxIndex});
}

void GizmoBoxQuad3DBorderController::UpdateEpsilons(float zoomFactor) {
  const GizmoQuad3DBorderControllerData& d = _data;
  float eps = d.PlaneSlider->Settings().BorderBoxHoverEps() * zoomFactor;
  for (BoxShape3D* box : {d.TopBox, d.RightBox, d.BottomBox, d.LeftBox, d.TopLeftBox, d.TopRightBox,
                          d.BottomRightBox, d.BottomLeftBox})
    box->SetSizeEps({eps, eps, eps});
}

// Builds the frame inwards from the quad's outline: the corner boxes first, then the edges, whose
// lengths and places are read back from the corners. Doing an edge before its corners would use
// their old layout.
void GizmoBoxQuad3DBorderController::UpdateTransforms(float zoomFactor) {
  const GizmoQuad3DBorderControllerData& d = _data;
  const QuadShape3D& quad = *d.TargetQuad;
  Vector3 right = quad.Right(), up = quad.Up(), normal = quad.Normal();
  // The code below relies on the order top-left, top-right, bottom-right, bottom-left.
  std::vector<Vector3> corners = quad.GetCornerPoints();
  float height = d.Border->GetRealBoxHeight(zoomFactor);
  float depth = d.Border->GetRealBoxDepth(zoomFactor);

  // Corner squares of depth x depth in the quad's plane.
  for (BoxShape3D* box : {d.TopLeftBox, d.TopRightBox, d.BottomRightBox, d.BottomLeftBox}) {
    TurnFrameBox(*box, right, normal);
    // Width and depth both lie in the quad's plane and height runs along its normal. Size and
    // rotation come before SetFaceCenter, because the distance from a face to the box's centre
    // depends on both.
    box->SetSize({depth, height, depth});
  }
  auto halfUp = [&up](const BoxShape3D& box) { return up * (box.GetSizeAlongDirection(up) * 0.5f); };
  // Each corner box is placed by the middle of its outer side face, half a box below a top corner
  // or above a bottom one. With depth 1 and a top-left corner at (-5, 3), the left face is centred
  // on (-5, 2.5), and the box fills the corner from inside.
  d.TopLeftBox->SetFaceCenter(BoxFace::Left, corners[0] - halfUp(*d.TopLeftBox));
  d.TopRightBox->SetFaceCenter(BoxFace::Right, corners[1] - halfUp(*d.TopRightBox));
  d.BottomRightBox->SetFaceCenter(BoxFace::Right, corners[2] + halfUp(*d.BottomRightBox));
  d.BottomLeftBox->SetFaceCenter(BoxFace::Left, corners[3] + halfUp(*d.BottomLeftBox));

  // The edges between them, face to face with the corners.
  float width = quad.Width(), length = quad.Height();
  TurnFrameBox(*d.TopBox, right, normal);
  // Two corner boxes are taken off the full side. All corners have the same size, so one is
  // measured for both: a 10 x 6 quad with depth 1 gets top and bottom boxes 8 long and side boxes
  // 4 long.
  d.TopBox->SetSize({width - 2.0f * d.TopLeftBox->GetSizeAlongDirection(right), height, depth});
  d.TopBox->SetFaceCenter(BoxFace::Left, d.TopLeftBox->GetFaceCenter(BoxFace::Right));
  TurnFrameBox(*d.RightBox, up, normal);
  d.RightBox->SetSize({length - 2.0f * d.TopRightBox->GetSizeAlongDirection(up), height, depth});
  // A side box runs its width along the quad's up axis, so its Right face is its upper end, and
  // that is what meets the corner box above.
  d.RightBox->SetFaceCenter(BoxFace::Right, d.TopRightBox->GetFaceCenter(BoxFace::Back));
  TurnFrameBox(*d.BottomBox, right, normal);
  d.BottomBox->SetSize({width - 2.0f * d.BottomRightBox->GetSizeAlongDirection(right), height, depth});
  d.BottomBox->SetFaceCenter(BoxFace::Left, d.BottomLeftBox->GetFaceCenter(BoxFace::Right));
  TurnFrameBox(*d.LeftBox, up, normal);
  d.LeftBox->SetSize({length - 2.0f * d.TopLeftBox->GetSizeAlongDirection(up), height, depth});
  d.LeftBox->SetFaceCenter(BoxFace::Right, d.TopLeftBox->GetFaceCenter(BoxFace::Back));
}

GizmoQuad3DBorder::GizmoQuad3DBorder(GizmoPlaneSlider3D& planeSlider, GizmoHandle& targetHandle,
                                     QuadShape3D& targetQuad)
    : Gizmo3DBorder(planeSlider, targetHandle), _targetQuad(&targetQuad) {
  _borderQuadIndex = AddShape(_borderQuad);
  for (size_t i = 0; i < _boxes.size(); ++i) {
    // The position in _boxes fixes each box's role, top first and bottom-left last. The two
    // pointer arrays below have to keep the same order, or a controller would size one box and
    // show another.
    _boxIndices[i] = AddShape(_boxes[i]);
    _sortedBoxIndices.push_back(_boxIndices[i]);
  }
  // The border quad has the same pose and size as the area quad, so only its lines may be hit; the
  // inside is left to the area.
  _borderQuad.SetRaycastMode(Shape3DRaycastMode::Wire);

  GizmoQuad3DBorderControllerData& d = _controllerData;
  d.PlaneSlider = &planeSlider;
  d.Border = this;
  d.TargetQuad = &targetQuad;
  d.BorderQuad = &_borderQuad;
  BoxShape3D** boxes[] = {&d.TopBox,    &d.RightBox,    &d.BottomBox,      &d.LeftBox,
                          &d.TopLeftBox, &d.TopRightBox, &d.BottomRightBox, &d.BottomLeftBox};
  int* indices[] = {&d.TopBoxIndex,    &d.RightBoxIndex,    &d.BottomBoxIndex,      &d.LeftBoxIndex,
                    &d.TopLeftBoxIndex, &d.TopRightBoxIndex, &d.BottomRightBoxIndex, &d.BottomLeftBoxIndex};
  for (size_t i = 0; i < _boxes.size(); ++i) {
    *boxes[i] = &_boxes[i];
    *indices[i] = _boxIndices[i];
  }
  d.BorderQuadIndex = _borderQuadIndex;
  // The enum value is the slot that CurrentController looks up. A new border type needs a
  // controller here and a case in Render.
  _controllers[static_cast<int>(GizmoQuad3DBorderType::Thin)] = std::make_unique<GizmoThinQuad3DBorderController>(d);
  _controllers[static_cast<int>(GizmoQuad3DBorderType::Box)] = std::make_unique<GizmoBoxQuad3DBorderController>(d);
  // Comes last, so that updates find the shapes, the record and the controllers complete.
  FollowGizmoUpdates();
}

// The body runs before the members are destroyed, so following ends while the controllers and
// shapes still exist.
GizmoQuad3DBorder::~GizmoQuad3DBorder() { StopFollowingGizmo(); }

IGizmoBorderController* GizmoQuad3DBorder::CurrentController() const {
  return ControllerAt(_controllers, PlaneSlider().LookAndFeel().QuadBorderType());
}

// The scale drag's totals are left out here, so during such a drag the quad stretches while its
// frame keeps its thickness. Look value 0.1, zoom 2 and look scale 1.5 give 0.3.
float GizmoQuad3DBorder::GetRealBoxHeight(float zoomFactor) const {
  const GizmoPlaneSlider3DLookAndFeel& look = PlaneSlider().LookAndFeel();
  return look.BorderBoxHeight() * zoomFactor * look.Scale();
}

float GizmoQuad3DBorder::GetRealBoxDepth(float zoomFactor) const {
  const GizmoPlaneSlider3DLookAndFeel& look = PlaneSlider().LookAndFeel();
  return look.BorderBoxDepth() * zoomFactor * look.Scale();
}

// Draws nothing for a border type without a case.
void GizmoQuad3DBorder::Render(const Camera& camera) {
  if (!IsVisible()) return;
  const GizmoPlaneSlider3DLookAndFeel& look = PlaneSlider().LookAndFeel();
  tv::Color color = CurrentColor();
  switch (look.QuadBorderType()) {
    case GizmoQuad3DBorderType::Thin: {
      GizmoLineMaterial& line = GizmoLineMaterial::Get();
      // The material is shared, so values left by an earlier user are reset before the colour is
      // set; the pass is set after both.
      line.ResetValuesToSensibleDefaults();
      line.SetColor(color);
      line.SetPass(0);
      TargetHandle().Render3DWire(_borderQuadIndex);
      break;
    }
    case GizmoQuad3DBorderType::Box: {
      GizmoSolidMaterial& solid = GizmoSolidMaterial::Get();
      solid.ResetValuesToSensibleDefaults();
      bool lit = look.BorderShadeMode() == GizmoShadeMode::Lit;
      solid.SetLit(lit);
      // The light shines along the view direction, so faces turned to the viewer are lit from
      // wherever the camera looks.
      if (lit) solid.SetLightDirection(camera.GetTransform()->Forward());
      solid.SetColor(color);
      solid.SetPass(0);
      // Drawn without depth writes: the far boxes first.
      Vector3 eye = camera.GetTransform()->Position();
      // The list holds handle indices, not positions in _boxes, so each is looked up first: if the
      // boxes got 4 to 11, index 6 is _boxes[2], the bottom box. The search cannot fail, since the
      // constructor fills both lists with the same values. Squared distances give the same order
      // as distances.
      _sortedBoxIndices = SortEx::FarToNear(_sortedBoxIndices, [&](int handleIndex) {
        auto it = std::find(_boxIndices.begin(), _boxIndices.end(), handleIndex);
        return glm::length2(_boxes[static_cast<size_t>(it - _boxIndices.begin())].Center() - eye);
      });
      bool wire = look.BorderFillMode() == GizmoFillMode3D::Wire;
      for (int index : _sortedBoxIndices) {
        if (wire) TargetHandle().Render3DWire(index);
        else TargetHandle().Render3DSolid(index);
      }
      break;
    }
  }
}

// ---------------------------------------------------------------- triangle border

void GizmoThinRATriangle3DBorderController::UpdateHandles() {
  _data.Border->ShowOnly({_data.BorderTriangleIndex});
}

void GizmoThinRATriangle3DBorderController::UpdateEpsilons(float zoomFactor) {
  float eps = _data.PlaneSlider->Settings().BorderLineHoverEps() * zoomFactor;
  _data.BorderTriangle->SetWireEps(eps);
  _data.BorderTriangle->SetExtrudeEps(eps);
}

// Lengths and signs are copied separately. Without the signs, a triangle flipped across its corner
// by a negative scale would keep its outline on the old side.
void GizmoThinRATriangle3DBorderController::UpdateTransforms(float) {
  const RightAngTriangle3D& target = *_data.TargetTriangle;
  RightAngTriangle3D& border = *_data.BorderTriangle;
  border.SetRotation(target.Rotation());
  border.SetRightAngleCorner(target.RightAngleCorner());
  border.SetXLength(target.XLength());
  border.SetYLength(target.YLength());
  border.SetXLengthSign(target.XLengthSign());
  border.SetYLengthSign(target.YLengthSign());
}

GizmoRATriangle3DBorder::GizmoRATriangle3DBorder(GizmoPlaneSlider3D& planeSlider, GizmoHandle& targetHandle,
                                                 RightAngTriangle3D& targetTriangle)
    : Gizmo3DBorder(planeSlider, targetHandle), _targetTriangle(&targetTriangle) {
  _borderTriangleIndex = AddShape(_borderTriangle);
  // Hit on its lines only, since it covers exactly the same surface as the area triangle.
  _borderTriangle.SetRaycastMode(Shape3DRaycastMode::Wire);
  GizmoRATriangle3DBorderControllerData& d = _controllerData;
  d.PlaneSlider = &planeSlider;
  d.Border = this;
  d.TargetTriangle = &targetTriangle;
  d.BorderTriangle = &_borderTriangle;
  d.BorderTriangleIndex = _borderTriangleIndex;
  _controllers[static_cast<int>(GizmoRATriangle3DBorderType::Thin)] =
      std::make_unique<GizmoThinRATriangle3DBorderController>(d);
  FollowGizmoUpdates();
}

GizmoRATriangle3DBorder::~GizmoRATriangle3DBorder() { StopFollowingGizmo(); }

IGizmoBorderController* GizmoRATriangle3DBorder::CurrentController() const {
  return ControllerAt(_controllers, PlaneSlider().LookAndFeel().RATriangleBorderType());
}

// The type is tested as well as visibility, because the wire triangle is the shape of the Thin
// type alone.
void GizmoRATriangle3DBorder::Render(const Camera&) {
  if (!IsVisible() || PlaneSlider().LookAndFeel().RATriangleBorderType() != GizmoRATriangle3DBorderType::Thin) return;
  GizmoLineMaterial& line = GizmoLineMaterial::Get();
  line.ResetValuesToSensibleDefaults();
  line.SetColor(CurrentColor());
  line.SetPass(0);
  TargetHandle().Render3DWire(_borderTriangleIndex);
}

// ---------------------------------------------------------------- circle border

void GizmoThinCircle3DBorderController::UpdateHandles() { _data.Border->ShowOnly({_data.BorderCircleIndex}); }

void GizmoThinCircle3DBorderController::UpdateEpsilons(float zoomFactor) {
  float eps = _data.PlaneSlider->Settings().BorderLineHoverEps() * zoomFactor;
  _data.BorderCircle->SetWireEps(eps);
  _data.BorderCircle->SetExtrudeEps(eps);
}

// The circle's radius already includes the zoom factor, so it is copied as it is.
void GizmoThinCircle3DBorderController::UpdateTransforms(float) {
  _data.BorderCircle->SetCenter(_data.TargetCircle->Center());
  _data.BorderCircle->SetRotation(_data.TargetCircle->Rotation());
  _data.BorderCircle->SetRadius(_data.TargetCircle->Radius());
}

namespace {

// The ring's axis (its local up) along the circle's normal.
Quaternion RingRotation(const CircleShape3D& circle) {
  // The right-hand turn acts first, in the circle's own space, and takes (0,1,0) to (0,0,-1); the
  // circle's rotation then carries that onto the line of its normal. The ring looks the same from
  // both sides, so pointing against the normal makes no difference.
  return circle.Rotation() * Quat::AngleAxis(-90.0f, Vector3(1, 0, 0));
}

}  // namespace

void GizmoTorusCircle3DBorderController::UpdateHandles() { _data.Border->ShowOnly({_data.BorderTorusIndex}); }

void GizmoTorusCircle3DBorderController::UpdateEpsilons(float zoomFactor) {
  _data.BorderTorus->SetTubeRadiusEps(_data.PlaneSlider->Settings().BorderTorusHoverEps() * zoomFactor);
}

void GizmoTorusCircle3DBorderController::UpdateTransforms(float zoomFactor) {
  TorusShape3D& torus = *_data.BorderTorus;
  torus.SetCenter(_data.TargetCircle->Center());
  torus.SetRotation(RingRotation(*_data.TargetCircle));
  // The core radius is read from the target circle, which therefore has to have its new radius by
  // now.
  torus.SetCoreRadius(GetTorusCoreRadius(zoomFactor));
  torus.SetTubeRadius(_data.Border->GetRealTorusThickness(zoomFactor) * 0.5f);
}

// Half the thickness is taken off so that the tube's outer edge lies on the circle's rim: radius 5
// and thickness 1 give a core of 4.5 and a tube of 0.5, reaching from 4 to 5.
float GizmoTorusCircle3DBorderController::GetTorusCoreRadius(float zoomFactor) const {
  return _data.TargetCircle->Radius() - _data.Border->GetRealTorusThickness(zoomFactor) * 0.5f;
}

void GizmoCylindricalTorusCircle3DBorderController::UpdateHandles() {
  _data.Border->ShowOnly({_data.BorderCylTorusIndex});
}

void GizmoCylindricalTorusCircle3DBorderController::UpdateEpsilons(float zoomFactor) {
  float eps = _data.PlaneSlider->Settings().BorderTorusHoverEps() * zoomFactor;
  _data.BorderCylTorus->SetCylHrzRadiusEps(eps);
  _data.BorderCylTorus->SetCylVertRadiusEps(eps);
}

// Width is measured across the ring, in the circle's plane, and height along its axis. The shape
// takes half of each as radii.
void GizmoCylindricalTorusCircle3DBorderController::UpdateTransforms(float zoomFactor) {
  CylTorusShape3D& ring = *_data.BorderCylTorus;
  ring.SetCenter(_data.TargetCircle->Center());
  ring.SetRotation(RingRotation(*_data.TargetCircle));
  ring.SetCoreRadius(GetTorusCoreRadius(zoomFactor));
  ring.SetHrzRadius(_data.Border->GetRealCylTorusWidth(zoomFactor) * 0.5f);
  ring.SetVertRadius(_data.Border->GetRealCylTorusHeight(zoomFactor) * 0.5f);
}

// Only the width moves the core inwards; the height has no effect on the rim. Radius 5 and width 2
// give a core of 4, so the ring spans 3 to 5.
float GizmoCylindricalTorusCircle3DBorderController::GetTorusCoreRadius(float zoomFactor) const {
  return _data.TargetCircle->Radius() - _data.Border->GetRealCylTorusWidth(zoomFactor) * 0.5f;
}

GizmoCircle3DBorder::GizmoCircle3DBorder(GizmoPlaneSlider3D& planeSlider, GizmoHandle& targetHandle,
                                         CircleShape3D& targetCircle)
    : Gizmo3DBorder(planeSlider, targetHandle), _targetCircle(&targetCircle) {
  _borderCircleIndex = AddShape(_borderCircle);
  _borderTorusIndex = AddShape(_borderTorus);
  _borderCylTorusIndex = AddShape(_borderCylTorus);
  _borderCircle.SetRaycastMode(Shape3DRaycastMode::Wire);
  // The torus wireframe has no tube slices; its axial slices are set from the look at each wire
  // draw.
  _borderTorus.WireRenderDesc()->SetNumTubeSlices(0);
  GizmoCircle3DBorderControllerData& d = _controllerData;
  d.PlaneSlider = &planeSlider;
  d.Border = this;
  d.TargetCircle = &targetCircle;
  d.BorderCircle = &_borderCircle;
  d.BorderTorus = &_borderTorus;
  d.BorderCylTorus = &_borderCylTorus;
  d.BorderCircleIndex = _borderCircleIndex;
  d.BorderTorusIndex = _borderTorusIndex;
  d.BorderCylTorusIndex = _borderCylTorusIndex;
  auto torus = std::make_unique<GizmoTorusCircle3DBorderController>(d);
  auto cylTorus = std::make_unique<GizmoCylindricalTorusCircle3DBorderController>(d);
  // The typed pointers are taken before the moves below, which empty the local owners. The array
  // owns the controllers, and Render uses these pointers to reach GetTorusCoreRadius.
  _torusController = torus.get();
  _cylTorusController = cylTorus.get();
  _controllers[static_cast<int>(GizmoCircle3DBorderType::Thin)] = std::make_unique<GizmoThinCircle3DBorderController>(d);
  _controllers[static_cast<int>(GizmoCircle3DBorderType::Torus)] = std::move(torus);
  _controllers[static_cast<int>(GizmoCircle3DBorderType::CylindricalTorus)] = std::move(cylTorus);
  FollowGizmoUpdates();
}

GizmoCircle3DBorder::~GizmoCircle3DBorder() { StopFollowingGizmo(); }

IGizmoBorderController* GizmoCircle3DBorder::CurrentController() const {
  return ControllerAt(_controllers, PlaneSlider().LookAndFeel().CircleBorderType());
}

float GizmoCircle3DBorder::GetRealTorusThickness(float zoomFactor) const {
  const GizmoPlaneSlider3DLookAndFeel& look = PlaneSlider().LookAndFeel();
  return look.BorderTorusThickness() * zoomFactor * look.Scale();
}

float GizmoCircle3DBorder::GetRealCylTorusWidth(float zoomFactor) const {
  const GizmoPlaneSlider3DLookAndFeel& look = PlaneSlider().LookAndFeel();
  return look.BorderCylTorusWidth() * zoomFactor * look.Scale();
}

float GizmoCircle3DBorder::GetRealCylTorusHeight(float zoomFactor) const {
  const GizmoPlaneSlider3DLookAndFeel& look = PlaneSlider().LookAndFeel();
  return look.BorderCylTorusHeight() * zoomFactor * look.Scale();
}

void GizmoCircle3DBorder::Render(const Camera& camera) {
  if (!IsVisible()) return;
  const GizmoPlaneSlider3DLookAndFeel& look = PlaneSlider().LookAndFeel();
  GizmoCircle3DBorderType type = look.CircleBorderType();
  // Past this test the type is one of the three with a controller, so the last arm of the choice
  // below can only mean the cylindrical torus.
  if (!ControllerAt(_controllers, type)) return;
  bool filled = look.BorderFillMode() == GizmoFillMode3D::Filled;
  bool lit = look.BorderShadeMode() == GizmoShadeMode::Lit;
  using Type = GizmoCircularMaterial::Type;
  // The torus types apply to filled rings only: a Torus border in Wire mode is drawn with the
  // Circle type, a filled one with Torus.
  Type materialType = type == GizmoCircle3DBorderType::Thin || !filled ? Type::Circle
                      : type == GizmoCircle3DBorderType::Torus       ? Type::Torus
                                                                     : Type::CylindricalTorus;
  GizmoCircularMaterial& material = GizmoCircularMaterial::Get();
  material.SetCircularType(materialType);
  material.ResetValuesToSensibleDefaults();
  material.SetCamera(camera);
  material.SetShapeCenter(_targetCircle->Center());
  material.SetCullAlphaScale(look.BorderCircleCullAlphaScale());
  material.SetColor(CurrentColor());
  // The radii handed to the material are worked out again for this camera with the formulas of the
  // layout. They match the shape only if the slider was last laid out with the same zoom factor,
  // which is why ApplyZoomFactor for this camera comes first.
  float zoom = GetZoomFactor(camera);
  GizmoHandle& handle = TargetHandle();
  switch (type) {
    case GizmoCircle3DBorderType::Thin:
      material.SetPass(0);
      handle.Render3DWire(_borderCircleIndex);
      break;
    case GizmoCircle3DBorderType::Torus:
      material.SetTorusCoreRadius(_torusController->GetTorusCoreRadius(zoom));
      material.SetTorusTubeRadius(GetRealTorusThickness(zoom) * 0.5f);
      material.SetLit(lit);
      if (lit) material.SetLightDirection(camera.GetTransform()->Forward());
      material.SetPass(0);
      if (filled) {
        handle.Render3DSolid(_borderTorusIndex);
      } else {
        // Set just before drawing, so a changed slice count in the look shows at the next draw.
        _borderTorus.WireRenderDesc()->SetNumAxialSlices(look.NumBorderTorusWireAxialSlices());
        handle.Render3DWire(_borderTorusIndex);
      }
      break;
    case GizmoCircle3DBorderType::CylindricalTorus:
      material.SetTorusCoreRadius(_cylTorusController->GetTorusCoreRadius(zoom));
      // Halved as in UpdateTransforms, since the material takes radii while the look holds full
      // width and height.
      material.SetCylindricalTorusRadii(GetRealCylTorusWidth(zoom) * 0.5f, GetRealCylTorusHeight(zoom) * 0.5f);
      material.SetLit(lit);
      if (lit) material.SetLightDirection(camera.GetTransform()->Forward());
      material.SetPass(0);
      if (filled) handle.Render3DSolid(_borderCylTorusIndex);
      else handle.Render3DWire(_borderCylTorusIndex);
      break;
  }
}

}  // namespace tv
