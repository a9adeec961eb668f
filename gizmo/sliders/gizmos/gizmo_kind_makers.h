#pragma once
// The gizmo engine's makers of the move, rotation, scale and universal gizmos, and the
// engine-wide records every gizmo of those kinds shares (kept by the
// engine's scene), so that a change to one reaches them all.
#include <memory>

#include "gizmo/runtime/core/gx_gizmos_engine.h"
#include "gizmo/sliders/gizmos/move_gizmo.h"
#include "gizmo/sliders/gizmos/rotation_gizmo.h"
#include "gizmo/sliders/gizmos/scale_gizmo.h"
#include "gizmo/sliders/gizmos/universal_gizmo.h"

namespace tv {

struct MoveGizmoRecords {
  std::shared_ptr<MoveGizmoHotkeys> Hotkeys = std::make_shared<MoveGizmoHotkeys>();
  std::shared_ptr<MoveGizmoLookAndFeel2D> LookAndFeel2D = std::make_shared<MoveGizmoLookAndFeel2D>();
  std::shared_ptr<MoveGizmoLookAndFeel3D> LookAndFeel3D = std::make_shared<MoveGizmoLookAndFeel3D>();
  std::shared_ptr<MoveGizmoSettings2D> Settings2D = std::make_shared<MoveGizmoSettings2D>();
  std::shared_ptr<MoveGizmoSettings3D> Settings3D = std::make_shared<MoveGizmoSettings3D>();
};

struct RotationGizmoRecords {
  std::shared_ptr<RotationGizmoHotkeys> Hotkeys = std::make_shared<RotationGizmoHotkeys>();
  std::shared_ptr<RotationGizmoLookAndFeel3D> LookAndFeel3D = std::make_shared<RotationGizmoLookAndFeel3D>();
  std::shared_ptr<RotationGizmoSettings3D> Settings3D = std::make_shared<RotationGizmoSettings3D>();
};

struct ScaleGizmoRecords {
  std::shared_ptr<ScaleGizmoHotkeys> Hotkeys = std::make_shared<ScaleGizmoHotkeys>();
  std::shared_ptr<ScaleGizmoLookAndFeel3D> LookAndFeel3D = std::make_shared<ScaleGizmoLookAndFeel3D>();
  std::shared_ptr<ScaleGizmoSettings3D> Settings3D = std::make_shared<ScaleGizmoSettings3D>();
};

struct UniversalGizmoRecords {
  std::shared_ptr<UniversalGizmoHotkeys> Hotkeys = std::make_shared<UniversalGizmoHotkeys>();
  std::shared_ptr<UniversalGizmoLookAndFeel2D> LookAndFeel2D = std::make_shared<UniversalGizmoLookAndFeel2D>();
  std::shared_ptr<UniversalGizmoLookAndFeel3D> LookAndFeel3D = std::make_shared<UniversalGizmoLookAndFeel3D>();
  std::shared_ptr<UniversalGizmoSettings2D> Settings2D = std::make_shared<UniversalGizmoSettings2D>();
  std::shared_ptr<UniversalGizmoSettings3D> Settings3D = std::make_shared<UniversalGizmoSettings3D>();
  UniversalGizmoConfig Config;
};

MoveGizmoRecords& EngineMoveGizmoRecords(GxGizmosEngine& engine);
RotationGizmoRecords& EngineRotationGizmoRecords(GxGizmosEngine& engine);
ScaleGizmoRecords& EngineScaleGizmoRecords(GxGizmosEngine& engine);
UniversalGizmoRecords& EngineUniversalGizmoRecords(GxGizmosEngine& engine);

// Add the behaviour to the new gizmo, then hand it the engine's records.
GizmoBehaviour* MakeMoveGizmo(GxGizmosEngine& engine, Gizmo& gizmo);
GizmoBehaviour* MakeRotationGizmo(GxGizmosEngine& engine, Gizmo& gizmo);
GizmoBehaviour* MakeScaleGizmo(GxGizmosEngine& engine, Gizmo& gizmo);
GizmoBehaviour* MakeUniversalGizmo(GxGizmosEngine& engine, Gizmo& gizmo);

// Puts the move, rotation, scale and universal makers and the object-gizmo maker among
// the engine's makers, keeping the makers of the other kinds.
void AddGizmoKindMakers(GxGizmosEngine& engine);
// The same, under the name it had while it added the move and rotation
// makers only.
inline void AddMoveAndRotationGizmoMakers(GxGizmosEngine& engine) { AddGizmoKindMakers(engine); }

}  // namespace tv
