#pragma once
// Writes a stored pose onto an animator at start, as it stands (no root
// handling, no smoothing): for looking at a pose asset on a character.
#include "platform/humanoid.h"
#include "platform/scene.h"
#include "stage/characters/pose_scriptable.h"

namespace tv {

class CharPoseDebugger final : public Component {
public:
  Ref<Animator> ThisAnimator;
  PoseScriptable ThisPoseScriptable;

  // A pose text that does not read is logged and changes nothing.
  void Start() override;
};

}  // namespace tv
