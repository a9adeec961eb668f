/*
 * Puts object transform gizmos on scene objects and lets keys and clicks drive them. Two
 * components do their work once in Start, through a helper that creates a gizmo and gives it a
 * target. The interactive ones share a base class whose behaviour grows with a level number: its
 * Start creates the gizmos, hides them and runs a hook for custom pivots, and its Update handles a
 * click first, then the space and pivot keys, then the choice of gizmo. From level 2 the gizmos
 * are handed one selection list, which is then edited in place.
 */
#include "gizmo/sliders/samples/gizmo_samples.h"

#include <algorithm>

#include "gizmo/runtime/app/gx_input.h"
#include "gizmo/runtime/core/gx_gizmos_engine.h"
#include "gizmo/runtime/objects/object_bounds.h"
#include "gizmo/sliders/gizmos/move_gizmo.h"
#include "gizmo/sliders/gizmos/universal_gizmo.h"
#include "platform/physics.h"
#include "platform/render/camera.h"
#include "platform/render/gl.h"

namespace tv {

namespace {

// Gives null when the component is in no scene as well as when the name is not found; GizmoOn
// accepts null, so callers pass the result straight on.
SceneObject* Named(const Component& c, const char* name) {
  Scene* scene = c.GetScene();
  return scene ? scene->Find(name) : nullptr;
}

// A gizmo of the kind on the object, in the space; nothing without the
// object or the kind.
ObjectTransformGizmo* GizmoOn(SceneObject* object, ObjectGizmoKind kind, GizmoSpace space, bool setSpace = true) {
  GxGizmosEngine* engine = GxGizmosEngine::Get();
  // Tested before a gizmo is created, so a missing object leaves no gizmo without a target in the
  // engine.
  if (!object || !engine) return nullptr;
  ObjectTransformGizmo* gizmo = nullptr;
  switch (kind) {
    case ObjectGizmoKind::Move: gizmo = engine->CreateObjectMoveGizmo(); break;
    case ObjectGizmoKind::Rotation: gizmo = engine->CreateObjectRotationGizmo(); break;
    case ObjectGizmoKind::Scale: gizmo = engine->CreateObjectScaleGizmo(); break;
    case ObjectGizmoKind::Universal: gizmo = engine->CreateObjectUniversalGizmo(); break;
  }
  if (!gizmo) return nullptr;
  gizmo->SetTargetObject(object);
  // With setSpace false the space argument is ignored and the gizmo keeps the space it was created
  // with.
  if (setSpace) gizmo->SetTransformSpace(space);
  return gizmo;
}

// The object is the move (or universal) gizmo's only vertex-snap target.
void SnapToItself(ObjectTransformGizmo* gizmo, SceneObject* object) {
  if (!gizmo || !gizmo->Gizmo()) return;
  // The kind of gizmo is not known here, so both behaviours are looked up and the one that is
  // absent is skipped.
  if (MoveGizmo* move = gizmo->Gizmo()->GetFirstBehaviourOfType<MoveGizmo>()) move->SetVertexSnapTargetObjects({object});
  if (UniversalGizmo* u = gizmo->Gizmo()->GetFirstBehaviourOfType<UniversalGizmo>())
    u->SetMvVertexSnapTargetObjects({object});
}

const char* SpaceName(GizmoSpace space) { return space == GizmoSpace::Local ? "Local" : "Global"; }

const char* PivotName(GizmoObjectTransformPivot pivot) {
  switch (pivot) {
    case GizmoObjectTransformPivot::ObjectGroupCenter: return "ObjectGroupCenter";
    case GizmoObjectTransformPivot::ObjectMeshPivot: return "ObjectMeshPivot";
    case GizmoObjectTransformPivot::ObjectCenterPivot: return "ObjectCenterPivot";
    case GizmoObjectTransformPivot::CustomWorldPivot: return "CustomWorldPivot";
    case GizmoObjectTransformPivot::CustomObjectLocalPivot: return "CustomObjectLocalPivot";
  }
  // Reached only by a value outside the enum, since each named pivot returns above.
  return "";
}

}  // namespace

void Demo::Start() {
  const GizmoSpace local = GizmoSpace::Local;
  for (const char* name : {"Blue Cube", "Sphere"}) {
    SceneObject* o = Named(*this, name);
    // A missing object makes GizmoOn return null, and SnapToItself then does nothing, so the loop
    // goes on with the next name.
    SnapToItself(GizmoOn(o, ObjectGizmoKind::Move, local), o);
  }
  for (const char* name : {"Cylinder", "Red Cube"}) GizmoOn(Named(*this, name), ObjectGizmoKind::Rotation, local);
  for (const char* name : {"Cylinder (1)", "Sphere (1)"}) GizmoOn(Named(*this, name), ObjectGizmoKind::Scale, local);
  for (const char* name : {"Blue Cube (1)", "Green Cube"}) {
    SceneObject* o = Named(*this, name);
    SnapToItself(GizmoOn(o, ObjectGizmoKind::Universal, GizmoSpace::Global), o);
  }
}

void Tut_0_CreatingGizmos_and_AssigningObjects::Start() {
  // Only fills the parameter: setSpace is false in the calls below.
  const GizmoSpace unused = GizmoSpace::Global;
  SceneObject* red = Named(*this, "RedCube");
  SnapToItself(GizmoOn(red, ObjectGizmoKind::Move, unused, false), red);
  GizmoOn(Named(*this, "GreenCube"), ObjectGizmoKind::Rotation, unused, false);
  GizmoOn(Named(*this, "BlueCube"), ObjectGizmoKind::Scale, unused, false);
  GizmoOn(Named(*this, "YellowCube"), ObjectGizmoKind::Universal, unused, false);
}

// ---------------------------------------------------------------- interactive

void GizmoSample::Start() {
  if (GxGizmosEngine* engine = GxGizmosEngine::Get()) {
    // The order must follow GizmoId, because GizmoOf reads slot id - 1: Scale is 3 and so reads
    // slot 2. Without an engine the slots stay null and ForEachGizmo passes over them.
    _gizmos = {engine->CreateObjectMoveGizmo(), engine->CreateObjectRotationGizmo(), engine->CreateObjectScaleGizmo(),
               engine->CreateObjectUniversalGizmo()};
  }
  // Nothing is picked yet, so no gizmo may show before the first click.
  DisableAll();
  // The list is still empty here. The gizmos receive the shared pointer, so ChangeSelection must
  // keep changing this same list and not put a new one in its place. Level 1 assigns its single
  // target in ChangeTarget instead.
  if (_level >= 2) ForEachGizmo([&](ObjectTransformGizmo& g) { g.SetTargetObjects(_selectedObjects); });
  _workGizmoId = GizmoId::Move;
  _workGizmo = GizmoOf(GizmoId::Move);
  // Runs last because the overrides fetch the rotation gizmo through GizmoOf, which needs the
  // slots filled.
  StartPivots();
}

void GizmoSample::Update() {
  SceneObject* hit = nullptr;
  // True also for a click on empty space, with hit null; that is what clears the target or the
  // selection below.
  if (Pick(hit)) {
    if (_level == 1)
      ChangeTarget(hit);
    else
      ChangeSelection(hit);
  }
  if (_level >= 3) {
    // Each gizmo is switched, not just the visible one, so the space stays the same when another
    // gizmo is chosen. G wins if both keys go down in one frame.
    if (GxInput::WasKeyPressedThisFrame(KeyCode::G))
      ForEachGizmo([](ObjectTransformGizmo& g) { g.SetTransformSpace(GizmoSpace::Global); });
    else if (GxInput::WasKeyPressedThisFrame(KeyCode::L))
      ForEachGizmo([](ObjectTransformGizmo& g) { g.SetTransformSpace(GizmoSpace::Local); });
  }
  if (_level >= 4 && GxInput::WasKeyPressedThisFrame(KeyCode::P)) {
    ObjectTransformGizmo* move = GizmoOf(GizmoId::Move);
    // The move gizmo decides for the others: from the group centre it goes to the mesh pivots,
    // from any other mode back to the group centre. The result is written to each gizmo, so in the
    // custom pivot samples it also replaces the mode that StartPivots gave the rotation gizmo.
    bool toMesh = move && move->TransformPivot() == GizmoObjectTransformPivot::ObjectGroupCenter;
    GizmoObjectTransformPivot pivot =
        toMesh ? GizmoObjectTransformPivot::ObjectMeshPivot : GizmoObjectTransformPivot::ObjectGroupCenter;
    ForEachGizmo([&](ObjectTransformGizmo& g) { g.SetTransformPivot(pivot); });
  }
  // Comes after the pick, so a gizmo chosen in the same frame already sees the new target.
  ChooseGizmo();
}

bool GizmoSample::Pick(SceneObject*& hit) const {
  hit = nullptr;
  GxGizmosEngine* engine = GxGizmosEngine::Get();
  // A press while a gizmo is hovered is meant for that gizmo; taking it as a pick would change the
  // target under the user's drag.
  if (!GxInput::WasLeftMouseButtonPressedThisFrame() || (engine && engine->HoveredGizmo())) return false;
  Camera* camera = Camera::Main();
  if (!camera) return false;
  RaycastHit rayHit;
  // If the ray meets nothing, hit stays null and the pick still counts.
  if (Physics::Raycast(camera->ScreenPointToRay(GxInput::MousePosition()), rayHit)) hit = rayHit.gameObject();
  return true;
}

void GizmoSample::ChangeTarget(SceneObject* hit) {
  // A second click on the current target changes nothing.
  if (hit == _targetObject.Get()) return;
  _targetObject = hit;
  if (hit) {
    // The hidden gizmos get the target too, so ChooseGizmo can later show one without assigning
    // it.
    ForEachGizmo([&](ObjectTransformGizmo& g) { g.SetTargetObject(hit); });
    SetWorkGizmoEnabled();
  } else {
    DisableAll();
  }
}

void GizmoSample::ChangeSelection(SceneObject* hit) {
  ObjectTransformGizmo::TargetCollection& selection = *_selectedObjects;
  // Objects destroyed meanwhile leave the selection.
  std::erase_if(selection, [](const Ref<SceneObject>& o) { return !o; });
  if (hit) {
    auto it = std::find_if(selection.begin(), selection.end(), [&](const Ref<SceneObject>& o) { return o.Get() == hit; });
    // With Ctrl the object is toggled, without it the object becomes the whole selection. From {A,
    // B}, Ctrl+click on B gives {A}, Ctrl+click on C then gives {A, C}, and a plain click on B
    // gives {B}. The search above keeps an object from being listed twice.
    if (GxInput::IsKeyPressed(KeyCode::LeftControl)) {
      if (it != selection.end())
        selection.erase(it);
      else
        selection.emplace_back(hit);
    } else {
      selection.assign(1, Ref<SceneObject>(hit));
    }
  } else {
    selection.clear();
  }
  // Also reached when Ctrl+click removes the last object. The return is needed because back()
  // below must not be called on an empty list.
  if (selection.empty()) {
    DisableAll();
    return;
  }
  if (_workGizmo && _workGizmo->Gizmo()) _workGizmo->Gizmo()->SetEnabled(true);
  // Additions go to the end, so the object added last provides the pivot.
  if (_workGizmo && _level >= 3) _workGizmo->SetTargetPivotObject(selection.back().Get());
  // The list was edited without a call on the gizmo, so it is told to work out its place again,
  // after the pivot object is set.
  if (_workGizmo) _workGizmo->RefreshPositionAndRotation();
}

void GizmoSample::ChooseGizmo() {
  GizmoId id;
  if (GxInput::WasKeyPressedThisFrame(KeyCode::W))
    id = GizmoId::Move;
  else if (GxInput::WasKeyPressedThisFrame(KeyCode::E))
    id = GizmoId::Rotate;
  else if (GxInput::WasKeyPressedThisFrame(KeyCode::R))
    id = GizmoId::Scale;
  else if (GxInput::WasKeyPressedThisFrame(KeyCode::T))
    id = GizmoId::Universal;
  else
    return;
  // Leaving here keeps the current gizmo from being hidden and shown again.
  if (id == _workGizmoId) return;
  DisableAll();
  _workGizmoId = id;
  _workGizmo = GizmoOf(id);
  // The choice is already stored, so without a target the next pick shows the newly chosen gizmo.
  if (!HasTarget() || !_workGizmo) return;
  SetWorkGizmoEnabled();
  // ChangeSelection refreshes only the work gizmo, so this one may have missed changes while it
  // was hidden.
  if (_level == 2) _workGizmo->RefreshPositionAndRotation();
  // HasTarget has ruled out an empty list, so back() is valid.
  if (_level >= 3) _workGizmo->SetTargetPivotObject(_selectedObjects->back().Get());
}

void GizmoSample::SetWorkGizmoEnabled() {
  if (_workGizmo && _workGizmo->Gizmo()) _workGizmo->Gizmo()->SetEnabled(true);
}

void GizmoSample::DisableAll() {
  ForEachGizmo([](ObjectTransformGizmo& g) {
    if (g.Gizmo()) g.Gizmo()->SetEnabled(false);
  });
}

bool GizmoSample::HasTarget() const { return _level == 1 ? static_cast<bool>(_targetObject) : !_selectedObjects->empty(); }

std::string GizmoSample::SpaceLabel() const {
  // G and L set each gizmo alike, so the move gizmo can speak for them; without it the label reads
  // Global.
  ObjectTransformGizmo* move = GizmoOf(GizmoId::Move);
  return std::string("Transform Space: ") + SpaceName(move ? move->TransformSpace() : GizmoSpace::Global);
}

std::string GizmoSample::PivotLabel() const {
  ObjectTransformGizmo* move = GizmoOf(GizmoId::Move);
  return std::string("Transform Pivot: ") +
         PivotName(move ? move->TransformPivot() : GizmoObjectTransformPivot::ObjectGroupCenter);
}

void GizmoSample::OnAfterCamera(Camera& camera) {
  std::string text = LabelText();
  if (text.empty() || &camera != Camera::Main()) return;
  Rect r = camera.PixelRect();
  // Ten pixels in from the left and top edges, with y counted upwards: a rectangle of 800 by 600
  // at the origin gives (10, 590).
  GL::Text2D(Vector2(r.x + 10.0f, r.y + r.height - 10.0f), text, Color(0, 1, 0, 1), 16.0f, Vector2(0.0f, 1.0f));
}

void Tut_5_CustomObjectLocalPivot::StartPivots() {
  SceneObject* cube = GetScene() ? GetScene()->Find("GreenCube") : nullptr;
  ObjectTransformGizmo* rotation = GizmoOf(GizmoId::Rotate);
  if (!cube || !rotation) return;
  OBB box = ObjectBounds::GetMeshWorldOBB(*cube);
  if (!box.IsValid()) return;
  // From the centre, half the box's width against its right axis: centre (2, 0, 0), no rotation
  // and an extent of 0.5 give (1.5, 0, 0).
  Vector3 leftFace = box.Center() - box.Right() * box.Extents().x;
  // Given in the cube's local space, so the pivot stays on that face as the cube moves and turns.
  rotation->SetObjectCustomLocalPivot(cube, cube->GetTransform()->InverseTransformPoint(leftFace));
  rotation->SetTransformPivot(GizmoObjectTransformPivot::CustomObjectLocalPivot);
}

void Tut_6_CustomWorldPivot::StartPivots() {
  SceneObject* sphere = GetScene() ? GetScene()->Find("Sphere") : nullptr;
  ObjectTransformGizmo* rotation = GizmoOf(GizmoId::Rotate);
  if (!sphere || !rotation) return;
  // The position is read once, at the start; nothing in this class moves the pivot when the sphere
  // moves later.
  rotation->SetCustomWorldPivot(sphere->GetTransform()->Position());
  rotation->SetTransformPivot(GizmoObjectTransformPivot::CustomWorldPivot);
}

const std::vector<std::string>& GizmoSampleNames() {
  // Built on the first call and kept, so the returned reference stays valid. A name added here
  // needs its own line in AddGizmoSample, with exactly the same spelling.
  static const std::vector<std::string> names{"Demo",
                                              "Tut_0_CreatingGizmos_and_AssigningObjects",
                                              "Tut_1_Enabling_and_Disabling_Gizmos",
                                              "Tut_2_MultipleTargetObjects",
                                              "Tut_3_TransformSpaces",
                                              "Tut_4_Mesh_and_Center_Pivots",
                                              "Tut_5_CustomObjectLocalPivot",
                                              "Tut_6_CustomWorldPivot"};
  return names;
}

bool AddGizmoSample(SceneObject& object, const std::string& name) {
  // The result of AddComponent is turned into a bool, so a null result also reads as false.
  if (name == "Demo") return object.AddComponent<Demo>();
  if (name == "Tut_0_CreatingGizmos_and_AssigningObjects") return object.AddComponent<Tut_0_CreatingGizmos_and_AssigningObjects>();
  if (name == "Tut_1_Enabling_and_Disabling_Gizmos") return object.AddComponent<Tut_1_Enabling_and_Disabling_Gizmos>();
  if (name == "Tut_2_MultipleTargetObjects") return object.AddComponent<Tut_2_MultipleTargetObjects>();
  if (name == "Tut_3_TransformSpaces") return object.AddComponent<Tut_3_TransformSpaces>();
  if (name == "Tut_4_Mesh_and_Center_Pivots") return object.AddComponent<Tut_4_Mesh_and_Center_Pivots>();
  if (name == "Tut_5_CustomObjectLocalPivot") return object.AddComponent<Tut_5_CustomObjectLocalPivot>();
  if (name == "Tut_6_CustomWorldPivot") return object.AddComponent<Tut_6_CustomWorldPivot>();
  return false;
}

}  // namespace tv
