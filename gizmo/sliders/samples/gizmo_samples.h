#pragma once
// Small scene components that show, one feature at a time, how a program
// drives the gizmo kit: making object transform gizmos and giving them
// targets, switching them on and off, selecting several objects, transform
// spaces, pivots and custom pivots. They find their objects by name or pick
// them with a ray from the main camera; without such objects they do
// nothing. Keys and the left mouse button are a desktop's.
//
// The interactive samples: W, E, R and T choose the move, rotation, scale
// and universal gizmo; a click picks an object (Ctrl+click adds or removes
// it where there is a selection; a click on nothing clears it); G and L
// choose global and local space; P switches between the objects' mesh
// pivots and their group centre.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "gizmo/sliders/gizmos/object_transform_gizmo.h"
#include "platform/scene.h"

namespace tv {

// Move, rotation, scale and universal gizmos on named objects, each kind
// twice.
class Demo final : public Component {
public:
  void Start() override;
};

// One gizmo of each kind on a named object.
class Tut_0_CreatingGizmos_and_AssigningObjects final : public Component {
public:
  void Start() override;
};

// The shared steps of the interactive samples.
class GizmoSample : public Component {
public:
  enum class GizmoId { Move = 1, Rotate = 2, Scale = 3, Universal = 4 };

  void Start() override;
  void Update() override;
  void OnAfterCamera(Camera& camera) override;

  GizmoId WorkGizmoId() const { return _workGizmoId; }
  ObjectTransformGizmo* WorkGizmo() const { return _workGizmo; }
  // Move, rotation, scale, universal (none where the kit lacks the kind).
  ObjectTransformGizmo* GizmoOf(GizmoId id) const { return _gizmos[static_cast<size_t>(id) - 1]; }
  const ObjectTransformGizmo::TargetCollection& SelectedObjects() const { return *_selectedObjects; }

protected:
  // 1 for enabling and disabling, 2 for a selection, 3 with transform
  // spaces, 4 and up with pivots.
  explicit GizmoSample(int level) : _level(level) {}
  // What the later samples set up after the common start.
  virtual void StartPivots() {}
  // The text drawn at the top left (none: empty).
  virtual std::string LabelText() const { return {}; }

  std::string SpaceLabel() const;
  std::string PivotLabel() const;

private:
  // Whether a pick happened this frame; `hit` the object under the pointer.
  bool Pick(SceneObject*& hit) const;
  void ChangeTarget(SceneObject* hit);
  void ChangeSelection(SceneObject* hit);
  void ChooseGizmo();
  void SetWorkGizmoEnabled();
  void DisableAll();
  bool HasTarget() const;
  template <typename F>
  void ForEachGizmo(F f) const {
    for (ObjectTransformGizmo* g : _gizmos)
      if (g) f(*g);
  }

  int _level;
  std::array<ObjectTransformGizmo*, 4> _gizmos{};
  GizmoId _workGizmoId = GizmoId::Move;
  ObjectTransformGizmo* _workGizmo = nullptr;
  Ref<SceneObject> _targetObject;
  std::shared_ptr<ObjectTransformGizmo::TargetCollection> _selectedObjects =
      std::make_shared<ObjectTransformGizmo::TargetCollection>();
};

class Tut_1_Enabling_and_Disabling_Gizmos final : public GizmoSample {
public:
  Tut_1_Enabling_and_Disabling_Gizmos() : GizmoSample(1) {}
};

class Tut_2_MultipleTargetObjects final : public GizmoSample {
public:
  Tut_2_MultipleTargetObjects() : GizmoSample(2) {}
};

class Tut_3_TransformSpaces final : public GizmoSample {
public:
  Tut_3_TransformSpaces() : GizmoSample(3) {}

protected:
  std::string LabelText() const override { return SpaceLabel(); }
};

class Tut_4_Mesh_and_Center_Pivots final : public GizmoSample {
public:
  Tut_4_Mesh_and_Center_Pivots() : GizmoSample(4) {}

protected:
  std::string LabelText() const override { return SpaceLabel() + "\n" + PivotLabel(); }
};

// The rotation gizmo turns "GreenCube" about the middle of its -X face.
class Tut_5_CustomObjectLocalPivot final : public GizmoSample {
public:
  Tut_5_CustomObjectLocalPivot() : GizmoSample(5) {}

protected:
  void StartPivots() override;
};

// The rotation gizmo turns its targets about the position of "Sphere".
class Tut_6_CustomWorldPivot final : public GizmoSample {
public:
  Tut_6_CustomWorldPivot() : GizmoSample(6) {}

protected:
  void StartPivots() override;
};

// The samples' names, as their classes are named.
const std::vector<std::string>& GizmoSampleNames();
// Adds the named sample to the object; false for an unknown name.
bool AddGizmoSample(SceneObject& object, const std::string& name);

}  // namespace tv
