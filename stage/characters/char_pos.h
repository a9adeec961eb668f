#pragma once
// Stepwise nudging of the character area and scaling of the active
// character.
#include "platform/math.h"
#include "platform/scene.h"

namespace tv {

class CharPos final : public Component {
public:
  Ref<Transform> CharSpawnArea;
  Ref<SceneObject> UpButton, DownButton, RightButton, LeftButton;
  float MoveVal = 0.01f;

  void Up();
  void Down();
  void Right();
  void Left();
  void Reset();

  int VerticalCount() const { return _verticalCount; }
  int HorizontalCount() const { return _horizontalCount; }

private:
  void Move(const Vector3& d);
  int _verticalCount = 0;
  int _horizontalCount = 0;
  int _maxCount = 20;
};

class CharScale final : public Component {
public:
  // Each axis of the active character's local scale + 0.05.
  void ScaleUp();
  // Each axis - 0.05, never below 0.1.
  void ScaleDown();

private:
  float _scaleRate = 0.05f;
  float _minScale = 0.1f;
  Vector3 _tmpScale{1.0f};
};

}  // namespace tv
