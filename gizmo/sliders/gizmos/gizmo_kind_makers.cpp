/*
 * Makes the move, rotation, scale and universal gizmos for an engine and connects each one to the
 * records of its kind. AddGizmoKindMakers registers the makers; when one runs, it adds its
 * behaviour to the gizmo, finds the records through RecordsOf and passes on the shared pointers.
 * Gizmos of one kind thus hold the same record objects, not copies.
 */
#include "gizmo/sliders/gizmos/gizmo_kind_makers.h"

#include "gizmo/sliders/gizmos/object_transform_gizmo.h"
#include "platform/scene.h"

namespace tv {

namespace {

struct SliderGizmoRecords {
  MoveGizmoRecords move;
  RotationGizmoRecords rotation;
  ScaleGizmoRecords scale;
  UniversalGizmoRecords universal;
};

// The scene is asked for on every call, so an engine that enters a scene later gets that scene's
// records from then on, while gizmos made before keep the ones they were given. The orphan set is
// a single static object, common to all engines without a scene.
SliderGizmoRecords& RecordsOf(GxGizmosEngine& engine) {
  // A gizmo engine outside a scene still gets records of its own kind.
  static SliderGizmoRecords orphan;
  Scene* scene = engine.GetScene();
  return scene ? scene->Service<SliderGizmoRecords>() : orphan;
}

}  // namespace

MoveGizmoRecords& EngineMoveGizmoRecords(GxGizmosEngine& engine) { return RecordsOf(engine).move; }
RotationGizmoRecords& EngineRotationGizmoRecords(GxGizmosEngine& engine) { return RecordsOf(engine).rotation; }
ScaleGizmoRecords& EngineScaleGizmoRecords(GxGizmosEngine& engine) { return RecordsOf(engine).scale; }
UniversalGizmoRecords& EngineUniversalGizmoRecords(GxGizmosEngine& engine) { return RecordsOf(engine).universal; }

GizmoBehaviour* MakeMoveGizmo(GxGizmosEngine& engine, Gizmo& gizmo) {
  MoveGizmo* move = gizmo.AddBehaviour<MoveGizmo>();
  // Without a behaviour there is nothing to connect: the records are not looked up and the caller
  // gets null.
  if (!move) return nullptr;
  MoveGizmoRecords& records = EngineMoveGizmoRecords(engine);
  move->SetSharedHotkeys(records.Hotkeys);
  move->SetSharedLookAndFeel2D(records.LookAndFeel2D);
  move->SetSharedLookAndFeel3D(records.LookAndFeel3D);
  move->SetSharedSettings2D(records.Settings2D);
  move->SetSharedSettings3D(records.Settings3D);
  return move;
}

GizmoBehaviour* MakeRotationGizmo(GxGizmosEngine& engine, Gizmo& gizmo) {
  RotationGizmo* rotation = gizmo.AddBehaviour<RotationGizmo>();
  if (!rotation) return nullptr;
  RotationGizmoRecords& records = EngineRotationGizmoRecords(engine);
  rotation->SetSharedHotkeys(records.Hotkeys);
  rotation->SetSharedLookAndFeel3D(records.LookAndFeel3D);
  rotation->SetSharedSettings3D(records.Settings3D);
  return rotation;
}

GizmoBehaviour* MakeScaleGizmo(GxGizmosEngine& engine, Gizmo& gizmo) {
  ScaleGizmo* scale = gizmo.AddBehaviour<ScaleGizmo>();
  if (!scale) return nullptr;
  ScaleGizmoRecords& records = EngineScaleGizmoRecords(engine);
  scale->SetSharedHotkeys(records.Hotkeys);
  scale->SetSharedLookAndFeel3D(records.LookAndFeel3D);
  scale->SetSharedSettings3D(records.Settings3D);
  return scale;
}

GizmoBehaviour* MakeUniversalGizmo(GxGizmosEngine& engine, Gizmo& gizmo) {
  UniversalGizmo* universal = gizmo.AddBehaviour<UniversalGizmo>();
  if (!universal) return nullptr;
  UniversalGizmoRecords& records = EngineUniversalGizmoRecords(engine);
  // Only the pointer records are handed over here; records.Config stays with the engine's set.
  universal->SetSharedHotkeys(records.Hotkeys);
  universal->SetSharedLookAndFeel2D(records.LookAndFeel2D);
  universal->SetSharedLookAndFeel3D(records.LookAndFeel3D);
  universal->SetSharedSettings2D(records.Settings2D);
  universal->SetSharedSettings3D(records.Settings3D);
  return universal;
}

void AddGizmoKindMakers(GxGizmosEngine& engine) {
  // Starts from the makers the engine has now, because SetKindMakers is given a whole set: one
  // built from nothing would drop the other kinds.
  GizmoKindMakers makers = engine.KindMakers();
  makers.Move = MakeMoveGizmo;
  makers.Rotation = MakeRotationGizmo;
  makers.Scale = MakeScaleGizmo;
  makers.Universal = MakeUniversalGizmo;
  makers.ObjectTransform = AddObjectTransformGizmo;
  engine.SetKindMakers(std::move(makers));
}

}  // namespace tv
