/*
 * Moves the character area in fixed steps and resizes the active character. CharPos limits
 * movement by counting steps per axis, not by looking at the position, so a move and its count
 * must always change together. CharScale keeps no count and works from the character's present
 * scale.
 */
#include "stage/characters/char_pos.h"

#include <algorithm>

#include "stage/characters/app_static.h"

namespace tv {

namespace {

void Show(const Ref<SceneObject>& o, bool shown) {
  if (SceneObject* p = o.Get()) p->SetActive(shown);
}

}  // namespace

void CharPos::Move(const Vector3& d) {
  if (Transform* t = CharSpawnArea.Get()) t->SetPosition(t->Position() + d);
}

void CharPos::Up() {
  // With a step of 0.01 and a limit of 20, the area moves at most 0.2 each way from where the
  // count was zero.
  if (_verticalCount >= _maxCount) return;
  Move(Vector3(0, MoveVal, 0));
  ++_verticalCount;
  // Any step up leaves room to go down again, so the opposite button returns even if it was hidden
  // at its limit.
  Show(DownButton, true);
  if (_verticalCount >= _maxCount) Show(UpButton, false);
}

void CharPos::Down() {
  if (_verticalCount <= -_maxCount) return;
  Move(Vector3(0, -MoveVal, 0));
  --_verticalCount;
  Show(UpButton, true);
  if (_verticalCount <= -_maxCount) Show(DownButton, false);
}

void CharPos::Right() {
  if (_horizontalCount >= _maxCount) return;
  Move(Vector3(MoveVal, 0, 0));
  ++_horizontalCount;
  Show(LeftButton, true);
  if (_horizontalCount >= _maxCount) Show(RightButton, false);
}

void CharPos::Left() {
  if (_horizontalCount <= -_maxCount) return;
  Move(Vector3(-MoveVal, 0, 0));
  --_horizontalCount;
  Show(RightButton, true);
  if (_horizontalCount <= -_maxCount) Show(LeftButton, false);
}

void CharPos::Reset() {
  _verticalCount = 0;
  _horizontalCount = 0;
  for (const Ref<SceneObject>* b : {&UpButton, &DownButton, &RightButton, &LeftButton}) Show(*b, true);
  // The area goes to the world origin, which from now on is the place where both counts are zero.
  if (Transform* t = CharSpawnArea.Get()) t->SetPosition(Vector3(0.0f));
}

void CharScale::ScaleUp() {
  SceneObject* ch = AppStatic::CharSceneObject.Get();
  if (!ch) return;
  _tmpScale = ch->GetTransform()->LocalScale() + Vector3(_scaleRate);
  ch->GetTransform()->SetLocalScale(_tmpScale);
}

void CharScale::ScaleDown() {
  SceneObject* ch = AppStatic::CharSceneObject.Get();
  if (!ch) return;
  Vector3 s = ch->GetTransform()->LocalScale() - Vector3(_scaleRate);
  // Each axis is limited separately: 0.12 would become 0.07 and is held at 0.1, while a larger
  // axis still shrinks.
  _tmpScale = Vector3(std::max(s.x, _minScale), std::max(s.y, _minScale), std::max(s.z, _minScale));
  ch->GetTransform()->SetLocalScale(_tmpScale);
}

}  // namespace tv
