/*
 * Runs an orientation gizmo made of a mid cap, six axis caps and a text label, seen through a
 * small camera of its own. OnAttached creates these parts, which subscribe to the gizmo's events:
 * before an update they refresh their look and place, and when picked they ask the focus camera to
 * turn or to switch its projection. The caps are drawn for the small camera, the label in a
 * callback after the scene camera. The parts refer back to the SceneGizmo, so OnDetached releases
 * the callback and the parts together.
 */
#include "gizmo/sliders/scene_gizmo/scene_gizmo.h"

#include <algorithm>
#include <cmath>

#include "gizmo/geometry/helpers/rect_ex.h"
#include "gizmo/geometry/maths/box_math.h"
#include "gizmo/geometry/render/mesh_pool.h"
#include "gizmo/geometry/render/texture_pool.h"
#include "gizmo/runtime/camera/gx_focus_camera.h"
#include "gizmo/runtime/core/gizmo_materials.h"
#include "platform/app.h"
#include "platform/render/gl.h"

namespace tv {

namespace {

struct AxisCapIds {
  int id;
  int axis;
  AxisSign sign;
};
// In creation and render-list order.
constexpr std::array<AxisCapIds, 6> kAxisCaps{{
    {GizmoHandleId::SceneGizmoPositiveXAxis, 0, AxisSign::Positive},
    {GizmoHandleId::SceneGizmoPositiveYAxis, 1, AxisSign::Positive},
    {GizmoHandleId::SceneGizmoPositiveZAxis, 2, AxisSign::Positive},
    {GizmoHandleId::SceneGizmoNegativeXAxis, 0, AxisSign::Negative},
    {GizmoHandleId::SceneGizmoNegativeYAxis, 1, AxisSign::Negative},
    {GizmoHandleId::SceneGizmoNegativeZAxis, 2, AxisSign::Negative},
}};

// Positive sides take slots 0 to 2 and negative sides 3 to 5, so axis 1 on the negative side is
// slot 4.
size_t Slot(int axis, AxisSign sign) { return static_cast<size_t>(axis + (sign == AxisSign::Negative ? 3 : 0)); }

std::shared_ptr<Texture2D> AxisLabel(int axis) {
  TexturePool& pool = TexturePool::Get();
  switch (axis) {
    case 0: return SceneGizmoLabelTexture(pool.XAxisLabel(), "XAxisLabel");
    case 1: return SceneGizmoLabelTexture(pool.YAxisLabel(), "YAxisLabel");
    default: return SceneGizmoLabelTexture(pool.ZAxisLabel(), "ZAxisLabel");
  }
}

// The label texture of the camera's projection.
std::shared_ptr<Texture2D> ProjectionLabel(bool orthographic) {
  return orthographic ? SceneGizmoLookAndFeel::CamOrthoModeLabelTexture()
                      : SceneGizmoLookAndFeel::CamPerspModeLabelTexture();
}

// Null when there is no focus camera and also when it is of another type; the callers test for
// this, and a pick then does nothing.
GxFocusCamera* FocusCamera() { return dynamic_cast<GxFocusCamera*>(KitFocusCamera::Get()); }

}  // namespace

// ---------------------------------------------------------------- caps

SceneGizmoCap::SceneGizmoCap(SceneGizmo& sceneGizmo, int handleId)
    : _sceneGizmo(sceneGizmo), _cap(*sceneGizmo.OwnerGizmo(), handleId) {}

SceneGizmoMidCap::SceneGizmoMidCap(SceneGizmo& sceneGizmo)
    : SceneGizmoCap(sceneGizmo, GizmoHandleId::SceneGizmoMidCap) {
  _sceneGizmo.LookAndFeel().ConnectMidCapLookAndFeel(_cap);
  tv::Gizmo& gizmo = *_sceneGizmo.OwnerGizmo();
  _subscriptions.Add(gizmo.PreHandlePicked, [this](tv::Gizmo*, int id) {
    // The event is raised with the id of whichever handle was picked, so each part must filter for
    // its own.
    if (id != HandleId()) return;
    if (GxFocusCamera* focus = FocusCamera()) focus->PerformProjectionSwitch();
  });
  // The look can be exchanged after the cap is made, as MakeSceneGizmo does, so it is connected
  // again before each update.
  _subscriptions.Add(gizmo.PreUpdateBegin,
                     [this](tv::Gizmo*) { _sceneGizmo.LookAndFeel().ConnectMidCapLookAndFeel(_cap); });
}

// The cap and its transition share one ColorRef: RefreshColor either writes the colour directly or
// lets the transition change it, then reads the result from the same place.
SceneGizmoAxisCap::SceneGizmoAxisCap(SceneGizmo& sceneGizmo, int handleId, AxisDescriptor axis)
    : SceneGizmoCap(sceneGizmo, handleId),
      _axisDesc(axis),
      _midAxisBoxFace(axis.GetAssociatedBoxFace()),
      _color(std::make_shared<ColorRef>()),
      _colorTransition(_color) {
  // OnUpdateBegin puts this transform at the look-at point, the same for the six caps, so their
  // zoom does not hang on where each cap stands.
  _cap.SetZoomFactorTransform(&_zoomFactorTransform);
  // Negative caps keep a null texture, which Render takes as having no label.
  if (axis.IsPositive()) _labelTexture = AxisLabel(axis.Index());
  tv::Gizmo& gizmo = *_sceneGizmo.OwnerGizmo();
  _subscriptions.Add(gizmo.PreUpdateBegin, [this](tv::Gizmo*) { OnUpdateBegin(); });
  _subscriptions.Add(gizmo.PreHandlePicked, [this](tv::Gizmo*, int id) { OnPicked(id); });
  _sceneGizmo.LookAndFeel().ConnectAxisCapLookAndFeel(_cap, axis.Index(), axis.Sign());
  // Must follow the connection above, which gives the cap the look whose colour is read here.
  _color->SetValue(_cap.LookAndFeel().Color());
}

void SceneGizmoAxisCap::OnUpdateBegin() {
  SceneGizmoLookAndFeel& look = _sceneGizmo.LookAndFeel();
  look.ConnectAxisCapLookAndFeel(_cap, _axisDesc.Index(), _axisDesc.Sign());
  RefreshColor();
  // A cap that is fading or has faded out cannot be hovered, so an axis pointing at the viewer
  // does not block what lies behind it. RefreshColor has to run first, as it moves the transition
  // to its current state.
  _cap.SetHoverable(!_colorTransition.IsActive() &&
                    _colorTransition.TransitionState() != ColorTransition::State::CompleteFadeOut);

  GxSceneGizmoCamera* gizmoCamera = _sceneGizmo.GetSceneGizmoCamera();
  Camera* camera = gizmoCamera ? gizmoCamera->GetCamera() : nullptr;
  if (!camera) return;
  Vector3 centre = gizmoCamera->LookAtPoint();
  _zoomFactorTransform.SetPosition3D(centre);
  // Asked for only after the zoom transform has been moved to the centre, or the factor would
  // belong to the old place.
  float zoom = _cap.GetZoomFactor(*camera);
  // The full width of the mid cap: the side of the box, or the diameter of the sphere, so a radius
  // of 0.5 counts as 1.
  float side = look.MidCapType() == GizmoCap3DType::Box ? look.MidCapBoxSize() : 2.0f * look.MidCapSphereRadius();
  // The cap is set against the face of a box around the mid cap. With a side of 1 and a zoom of 2,
  // the +X face centre lies 1 unit from the centre. The identity rotation matches the one
  // OnAttached gives the gizmo.
  Vector3 faceCentre = BoxMath::CalcBoxFaceCenter(_midAxisBoxFace, centre, Vector3(side * zoom), Quat::Identity());
  _cap.CapSlider3DInvert(_sceneGizmo.OwnerGizmo()->Transform().GetAxis3D(_axisDesc), faceCentre);
}

void SceneGizmoAxisCap::RefreshColor() {
  const SceneGizmoLookAndFeel& look = _sceneGizmo.LookAndFeel();
  Color target = _cap.IsHovered() ? look.HoveredColor() : look.GetAxisCapColor(_axisDesc.Index(), _axisDesc.Sign());
  GxSceneGizmoCamera* gizmoCamera = _sceneGizmo.GetSceneGizmoCamera();
  Vector3 forward = gizmoCamera ? gizmoCamera->Look() : Vector3(0, 0, 1);
  // The size of the cosine between axis and view: 1 when looking straight along the axis, 0 at a
  // right angle. Dropping the sign makes both caps of an axis fade together, the near one and the
  // far one.
  float d = std::fabs(glm::dot(_sceneGizmo.OwnerGizmo()->Transform().GetAxis3D(_axisDesc), forward));
  using State = ColorTransition::State;
  State state = _colorTransition.TransitionState();
  if (d > SceneGizmoLookAndFeel::AxisCamAlignFadeOutThreshold) {
    // The fade is begun once; without this test it would be begun again on each update while the
    // axis stays aligned.
    if (state != State::FadingOut && state != State::CompleteFadeOut) {
      _colorTransition.SetDurationInSeconds(SceneGizmoLookAndFeel::AxisCamAlignFadeOutDuration);
      Color faded = target;
      // Only the alpha differs from the target, so the cap keeps its hue while it fades.
      faded.a = SceneGizmoLookAndFeel::AxisCamAlignFadeOutAlpha;
      _colorTransition.SetFadeOutColor(faded);
      _colorTransition.BeginFadeOut(true);
    }
  } else if (state == State::Ready || state == State::FadingIn || state == State::CompleteFadeIn) {
    // Outside a fade-out the colour takes the target at once, so a hover shows without delay.
    _color->SetValue(target);
  } else {
    // Only FadingOut and CompleteFadeOut get here: the axis has turned away from the view again,
    // so the cap comes back.
    _colorTransition.SetDurationInSeconds(SceneGizmoLookAndFeel::AxisCamAlignFadeOutDuration);
    _colorTransition.SetFadeInColor(target);
    _colorTransition.BeginFadeIn(true);
  }
  // Advanced after the choice above, so a fade that has just begun already moves in this update,
  // and before the colour is read for the override.
  _colorTransition.Update(Time::DeltaTime());
  _cap.OverrideColor().SetIsActive(true);
  _cap.OverrideColor().SetColor(_color->Value());
}

void SceneGizmoAxisCap::OnPicked(int handleId) {
  if (handleId != HandleId()) return;
  GxFocusCamera* focus = FocusCamera();
  if (!focus) return;
  // The camera looks against the axis: picking the +X cap makes it look along -X, which shows the
  // scene from the +X side.
  Vector3 look = -_sceneGizmo.OwnerGizmo()->Transform().GetAxis3D(_axisDesc);
  // Along the vertical, world up cannot be the up hint.
  Vector3 up = std::fabs(look.y) > 0.99f ? Vector3(0, 0, look.y > 0.0f ? -1.0f : 1.0f) : Vector3(0, 1, 0);
  // With the gizmo unrotated, picking +Y gives look (0, -1, 0) and up (0, 0, 1), picking -Y gives
  // look (0, 1, 0) and up (0, 0, -1), and the other caps keep (0, 1, 0) as up. An up hint parallel
  // to the look direction would leave the roll undefined.
  focus->PerformRotationSwitch(Quat::LookRotation(look, up));
}

void SceneGizmoAxisCap::Render(const Camera& camera) {
  _cap.Render(camera);
  if (_labelTexture) RenderLabel(camera);
}

void SceneGizmoAxisCap::RenderLabel(const Camera& camera) {
  const SceneGizmoLookAndFeel& look = _sceneGizmo.LookAndFeel();
  GizmoLabelMaterial& material = GizmoLabelMaterial::Get();
  // The label is tested against the depth of the caps, so a nearer cap can cover it, but it leaves
  // no depth of its own.
  material.SetZWriteEnabled(false);
  material.SetZTestLessEqual();
  Color tint = look.AxesLabelTint();
  // The alpha comes from the cap, so the letter fades along with it.
  tint.a = _color->Value().a;
  material.SetColor(tint);
  material.SetTexture(_labelTexture);
  // Follows the colour and texture settings, so that the draw below uses them.
  material.SetPass(0);

  Vector3 axis = _sceneGizmo.OwnerGizmo()->Transform().GetAxis3D(_axisDesc);
  float size = look.GetAxesLabelWorldSize(camera, _cap.Position());
  // Half a label size beyond the cap's position, along the axis.
  Vector3 p = _cap.Position() + axis * (size * 0.5f);
  Vector3 sp = camera.WorldToScreenPoint(p);
  Vector3 sc = camera.WorldToScreenPoint(_sceneGizmo.GetSceneGizmoCamera()->LookAtPoint());
  Vector2 v(sp.x - sc.x, sp.y - sc.y);
  float length = glm::length(v);
  // When the axis points at the camera, both points fall on the same pixel; the zero vector then
  // avoids a division by zero and leaves the label unshifted.
  v = length > 1e-5f ? v / length : Vector2(0.0f);
  Transform* eye = camera.GetTransform();
  float d = std::fabs(glm::dot(eye->Forward(), axis));
  // Pushes the label outwards on the screen, further the more the axis points along the view: with
  // d at 0.5 and a label size of 10, it moves 5 pixels away from the centre.
  Vector2 screen = Vector2(sp.x, sp.y) + v * (d * look.AxisLabelScreenSize());
  Vector3 world = camera.ScreenToWorldPoint(Vector3(screen, glm::length(p - eye->Position())));
  // Built from the camera's own forward and up, so the letter faces the viewer and stays upright
  // however the camera is turned.
  Matrix4x4 m = Mat4::TRS(world, Quat::LookRotation(eye->Forward(), eye->Up()), Vector3(size));
  Graphics::DrawMeshNow(*MeshPool::Get().UnitQuadXY(), m);
}

// ---------------------------------------------------------------- label

SceneGizmoCamPrjSwitchLabel::SceneGizmoCamPrjSwitchLabel(SceneGizmo& sceneGizmo) : _sceneGizmo(sceneGizmo) {
  tv::Gizmo& gizmo = *sceneGizmo.OwnerGizmo();
  _handle = gizmo.CreateHandle(GizmoHandleId::SceneGizmoCamPrjSwitchLabel);
  // The quad is what makes the text pickable; its place and size are set in OnUpdateBegin.
  _handle->Add2DShape(&_labelQuad);
  _subscriptions.Add(gizmo.PreUpdateBegin, [this](tv::Gizmo*) { OnUpdateBegin(); });
  _subscriptions.Add(gizmo.PreHandlePicked, [this](tv::Gizmo*, int id) { OnPicked(id); });
}

void SceneGizmoCamPrjSwitchLabel::OnUpdateBegin() {
  bool visible = _sceneGizmo.LookAndFeel().IsCamPrjSwitchLabelVisible();
  // Render tests the same flag, so the pickable area and the text come and go together.
  _handle->SetIs2DVisible(visible);
  GxSceneGizmoCamera* gizmoCamera = _sceneGizmo.GetSceneGizmoCamera();
  Camera* camera = gizmoCamera ? gizmoCamera->GetCamera() : nullptr;
  if (!camera) return;
  // This size does not depend on the current projection, so the pickable area stays the same when
  // the text changes.
  Vector2 size = SceneGizmoLookAndFeel::CalculateMaxPrjSwitchLabelRectSize();
  Rect rect = RectEx::PlaceBelowCenterHrz(Rect{0.0f, 0.0f, size.x, size.y}, camera->PixelRect());
  _labelQuad.SetCenter(rect.center());
  _labelQuad.SetSize(Vector2(rect.width, rect.height));
}

void SceneGizmoCamPrjSwitchLabel::OnPicked(int handleId) {
  if (handleId != Id()) return;
  if (GxFocusCamera* focus = FocusCamera()) focus->PerformProjectionSwitch();
}

// Splits the tint's alpha between the label going out and the one coming in, eased at both ends. A
// tint alpha of 0.8 at progress 0.25 gives an eased value of 0.15625, so 0.675 and 0.125; the two
// add up to the tint's alpha throughout.
std::pair<float, float> SceneGizmoCamPrjSwitchLabel::CrossFadeAlphas(float tintAlpha, float progress) {
  // Outside 0 to 1 the curve would turn back, and an alpha could leave its range.
  float p = std::clamp(progress, 0.0f, 1.0f);
  float eased = p * p * (3.0f - 2.0f * p);
  return {tintAlpha - tintAlpha * eased, tintAlpha * eased};
}

void SceneGizmoCamPrjSwitchLabel::Render(const Camera& sceneCamera) {
  const SceneGizmoLookAndFeel& look = _sceneGizmo.LookAndFeel();
  GxSceneGizmoCamera* gizmoCamera = _sceneGizmo.GetSceneGizmoCamera();
  Camera* camera = gizmoCamera ? gizmoCamera->GetCamera() : nullptr;
  if (!look.IsCamPrjSwitchLabelVisible() || !camera) return;
  Color tint = look.CamPrjSwitchLabelTint();
  struct Layer {
    std::shared_ptr<Texture2D> texture;
    float alpha;
  };
  std::vector<Layer> layers;
  GxFocusCamera* focus = FocusCamera();
  // The cross-fade applies only while the focus camera is switching this very scene camera;
  // otherwise a single label shows the projection of the gizmo's camera.
  if (!focus || focus->TargetCamera() != &sceneCamera || !focus->IsDoingProjectionSwitch()) {
    layers.push_back({ProjectionLabel(camera->Orthographic()), tint.a});
  } else {
    bool toOrtho = focus->PrjSwitchTransitionType() == CameraPrjSwitchTransition::Type::ToOrtho;
    auto [source, destination] = CrossFadeAlphas(tint.a, focus->PrjSwitchProgress());
    // The source is the projection being left, so it is the opposite of the one the switch leads
    // to.
    layers.push_back({ProjectionLabel(!toOrtho), source});
    layers.push_back({ProjectionLabel(toOrtho), destination});
  }
  // Centred below the viewport, in the scene camera's pixels.
  Rect viewport = camera->PixelRect();
  Rect scene = sceneCamera.PixelRect();
  // Each early return lies above this line, so the push is matched by the pop at the end.
  GL::PushMatrix();
  GL::LoadPixelMatrix();
  GizmoLabelMaterial& material = GizmoLabelMaterial::Get();
  material.SetZWriteEnabled(false);
  material.SetZTestAlways();
  for (const Layer& layer : layers) {
    // A missing texture drops only its own layer.
    if (!layer.texture) continue;
    Vector2 size(static_cast<float>(layer.texture->Width()), static_cast<float>(layer.texture->Height()));
    Vector2 centre(viewport.center().x, _labelQuad.Center().y);
    // The rectangles are in screen pixels, while drawing starts at the scene camera's own corner,
    // so that corner is taken off. A centre of (700, 40), a 60 by 20 texture and a scene camera at
    // (100, 0) give (570, 30).
    Vector2 min = centre - size * 0.5f - Vector2(scene.x, scene.y);
    Color c = tint;
    c.a = layer.alpha;
    material.SetColor(c);
    material.SetTexture(layer.texture);
    material.SetPass(0);
    GL::Begin(GL::QUADS);
    GL::TexCoord2(0, 0);
    GL::Vertex3(min.x, min.y, 0);
    GL::TexCoord2(0, 1);
    GL::Vertex3(min.x, min.y + size.y, 0);
    GL::TexCoord2(1, 1);
    GL::Vertex3(min.x + size.x, min.y + size.y, 0);
    GL::TexCoord2(1, 0);
    GL::Vertex3(min.x + size.x, min.y, 0);
    GL::End();
  }
  GL::PopMatrix();
}

// ---------------------------------------------------------------- viewport

void SceneGizmoCamViewportUpdater::Update(GxSceneGizmoCamera& gizmoCamera) {
  Camera* scene = gizmoCamera.SceneCamera();
  Camera* own = gizmoCamera.GetCamera();
  if (!scene || !own) return;
  const SceneGizmoLookAndFeel& look = _sceneGizmo.LookAndFeel();
  Rect r = scene->PixelRect();
  float s = look.ScreenSize();
  Vector2 offset = look.ScreenOffset();
  // Room for the label below the viewport, plus one pixel. Only the bottom corners use it, since
  // the top ones compute y afresh.
  float raise = look.IsCamPrjSwitchLabelVisible() ? SceneGizmoLookAndFeel::CalculateMaxPrjSwitchLabelRectSize().y + 1.0f
                                                  : 0.0f;
  // Starts from the bottom left; the cases replace just the coordinates that differ. For an 800 by
  // 600 picture at the origin, a size of 100, no offset and a label 20 high, bottom left is (0,
  // 21), bottom right (700, 21) and top right (700, 500).
  float x = r.x + offset.x, y = r.y + raise + offset.y;
  switch (look.ScreenCorner()) {
    case SceneGizmoScreenCorner::TopLeft: y = r.y + r.height - s + offset.y; break;
    case SceneGizmoScreenCorner::TopRight:
      x = r.x + r.width - s + offset.x;
      y = r.y + r.height - s + offset.y;
      break;
    case SceneGizmoScreenCorner::BottomRight: x = r.x + r.width - s + offset.x; break;
    default: break;
  }
  own->SetPixelRect(Rect{x, y, s, s});
}

// ---------------------------------------------------------------- gizmo

SceneGizmo::SceneGizmo() : _lookAndFeel(std::make_shared<SceneGizmoLookAndFeel>()) {}

// May follow an earlier detach; the steps there do nothing more on members that are already empty.
SceneGizmo::~SceneGizmo() { OnDetached(); }

SceneGizmoAxisCap* SceneGizmo::AxisCap(int axisIndex, AxisSign sign) const {
  // The sign can only pick between two valid slots, so the axis is what needs checking. Before
  // attaching, the slots are empty and give null as well.
  if (axisIndex < 0 || axisIndex > 2) return nullptr;
  return _axesHandles[Slot(axisIndex, sign)].get();
}

void SceneGizmo::OnAttached() {
  tv::Gizmo& gizmo = *Gizmo();
  // Without an engine there is no camera object, but the caps and the label are still made; their
  // update code tests for a missing camera.
  if (GxGizmosEngine* engine = gizmo.Engine()) {
    SceneObject* object = engine->GetScene()->CreateObject("SceneGizmoCamera", engine->Owner()->GetTransform());
    GxSceneGizmoCamera* camera = object->AddComponent<GxSceneGizmoCamera>();
    camera->SetViewportUpdater(std::make_shared<SceneGizmoCamViewportUpdater>(*this));
    // A starting choice only: BindSceneCamera can put another scene camera in its place.
    if (KitFocusCamera* focus = KitFocusCamera::Get())
      if (Camera* target = focus->TargetCamera()) camera->SetSceneCamera(target);
    // The label lies below the small viewport, so it is drawn over the scene camera's picture
    // instead. The lambda captures this, which is why OnDetached has to clear it.
    camera->AfterSceneCamera = [this](Camera& sceneCamera) {
      if (_camPrjSwitchLabel) _camPrjSwitchLabel->Render(sceneCamera);
    };
    _sceneGizmoCamera = camera;
  }
  _midAxisHandle = std::make_unique<SceneGizmoMidCap>(*this);
  // One mid cap and six axis caps. The list holds plain pointers; the unique_ptr members own the
  // caps.
  _renderSortedHandles.reserve(7);
  _renderSortedHandles.push_back(_midAxisHandle.get());
  for (const AxisCapIds& ids : kAxisCaps) {
    auto cap = std::make_unique<SceneGizmoAxisCap>(*this, ids.id, AxisDescriptor(ids.axis, ids.sign));
    _renderSortedHandles.push_back(cap.get());
    _axesHandles[Slot(ids.axis, ids.sign)] = std::move(cap);
  }
  _camPrjSwitchLabel = std::make_unique<SceneGizmoCamPrjSwitchLabel>(*this);
  // Standing at the point the camera looks at keeps the gizmo in the middle of its viewport,
  // whatever the rotation.
  gizmo.Transform().SetPosition3D(_sceneGizmoCamera ? _sceneGizmoCamera->LookAtPoint() : Vector3(0.0f));
  gizmo.Transform().SetRotation3D(Quat::Identity());
  // Raised in the general, 2D and 3D rankings alike, so this gizmo comes first wherever it
  // overlaps others.
  gizmo.GenericHoverPriority().MakeHighest();
  gizmo.HoverPriority2D().MakeHighest();
  gizmo.HoverPriority3D().MakeHighest();
}

void SceneGizmo::OnDetached() {
  // The camera belongs to another scene object and may outlive this gizmo, so its callback must
  // not keep pointing here.
  if (GxSceneGizmoCamera* camera = _sceneGizmoCamera.Get()) camera->AfterSceneCamera = nullptr;
  // Emptied before the owners release the caps, so it never holds dangling pointers.
  _renderSortedHandles.clear();
  _camPrjSwitchLabel.reset();
  for (auto& cap : _axesHandles) cap.reset();
  _midAxisHandle.reset();
}

void SceneGizmo::BindSceneCamera(Camera& sceneCamera) {
  if (GxSceneGizmoCamera* camera = _sceneGizmoCamera.Get()) camera->SetSceneCamera(&sceneCamera);
}

Camera* SceneGizmo::SceneCamera() const {
  GxSceneGizmoCamera* camera = _sceneGizmoCamera.Get();
  return camera ? camera->SceneCamera() : nullptr;
}

Camera* SceneGizmo::SceneGizmoCamera() const {
  GxSceneGizmoCamera* camera = _sceneGizmoCamera.Get();
  return camera ? camera->GetCamera() : nullptr;
}

void SceneGizmo::UpdateSceneGizmoCamera_SystemCall() {
  if (GxSceneGizmoCamera* camera = _sceneGizmoCamera.Get()) camera->Update_SystemCall();
}

void SceneGizmo::OnGizmoRender(Camera& camera) {
  // With no gizmo camera the comparison fails too, so nothing is drawn.
  if (&camera != SceneGizmoCamera()) return;
  Vector3 eye = camera.GetTransform()->Position();
  // Far caps come first, so that half-faded ones blend over what is behind them. Squared distances
  // give the same order without a root. The stable sort keeps the previous order between caps at
  // equal distance, so they do not swap from frame to frame.
  std::stable_sort(_renderSortedHandles.begin(), _renderSortedHandles.end(), [&](SceneGizmoCap* a, SceneGizmoCap* b) {
    return glm::length2(a->Position() - eye) > glm::length2(b->Position() - eye);
  });
  for (SceneGizmoCap* cap : _renderSortedHandles) cap->Render(camera);
}

// ---------------------------------------------------------------- engine

const std::shared_ptr<SceneGizmoLookAndFeel>& EngineSceneGizmoLookAndFeel(GxGizmosEngine& engine) {
  struct Records {
    std::shared_ptr<SceneGizmoLookAndFeel> look = std::make_shared<SceneGizmoLookAndFeel>();
  };
  // Shared by engines that are in no scene; otherwise the look is kept with the scene, so gizmos
  // of one scene use the same one.
  static Records orphan;
  Scene* scene = engine.GetScene();
  return (scene ? scene->Service<Records>() : orphan).look;
}

ISceneGizmo* MakeSceneGizmo(GxGizmosEngine& engine, Gizmo& gizmo, Camera& sceneCamera) {
  SceneGizmo* scene = gizmo.AddBehaviour<SceneGizmo>();
  if (!scene) return nullptr;
  // Replaces the scene camera that OnAttached may have taken from the focus camera.
  scene->BindSceneCamera(sceneCamera);
  // Caps connected to the earlier look take up this one at their next update.
  scene->SetSharedLookAndFeel(EngineSceneGizmoLookAndFeel(engine));
  return scene;
}

void AddSceneGizmoMaker(GxGizmosEngine& engine) {
  // The set is read, changed in one entry and written back whole, so the makers of the other kinds
  // stay as they were.
  GizmoKindMakers makers = engine.KindMakers();
  makers.Scene = MakeSceneGizmo;
  engine.SetKindMakers(std::move(makers));
}

}  // namespace tv
