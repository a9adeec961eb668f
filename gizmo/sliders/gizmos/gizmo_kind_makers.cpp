#include "gizmo/sliders/gizmos/gizmo_kind_makers.h"

#include "gizmo/sliders/gizmos/object_transform_gizmo.h"
#include "platform/scene.h"

namespace tv {

namespace {

struct SliderGizmoRecords {
  MoveGizmoRecords move;
  RotationGizmoRecords rotation;
};

SliderGizmoRecords& RecordsOf(GxGizmosEngine& engine) {
  // A gizmo engine outside a scene still gets records of its own kind.
  static SliderGizmoRecords orphan;
  Scene* scene = engine.GetScene();
  return scene ? scene->Service<SliderGizmoRecords>() : orphan;
}

}  // namespace

MoveGizmoRecords& EngineMoveGizmoRecords(GxGizmosEngine& engine) { return RecordsOf(engine).move; }
RotationGizmoRecords& EngineRotationGizmoRecords(GxGizmosEngine& engine) { return RecordsOf(engine).rotation; }

GizmoBehaviour* MakeMoveGizmo(GxGizmosEngine& engine, Gizmo& gizmo) {
  MoveGizmo* move = gizmo.AddBehaviour<MoveGizmo>();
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

void AddMoveAndRotationGizmoMakers(GxGizmosEngine& engine) {
  GizmoKindMakers makers = engine.KindMakers();
  makers.Move = MakeMoveGizmo;
  makers.Rotation = MakeRotationGizmo;
  makers.ObjectTransform = AddObjectTransformGizmo;
  engine.SetKindMakers(std::move(makers));
}

}  // namespace tv
