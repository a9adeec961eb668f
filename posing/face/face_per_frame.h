#pragma once
// Auto-blink of one character: closes and opens the eyes every
// BlinkInterval seconds while BlinkFlag is set.
#include <functional>

#include "platform/scene.h"

namespace tv {

class FacePerFrame final : public Component {
public:
  bool BlinkFlag = false;  // off until the user turns it on
  float BlinkInterval = 3.0f;  // seconds between blinks
  float ClosingTime = 0.1f;    // seconds the eyes stay shut
  float Speed = 10.0f;         // closing and opening per second (weight units)

  // Where the blink weight goes (the character's blink expression).
  std::function<void(float)> SetBlinkWeight;
  float BlinkWeight() const { return _weight; }

  void Update() override;

private:
  enum class Phase { Open, Closing, Closed, Opening };
  Phase _phase = Phase::Open;
  float _timer = 0.0f;
  float _weight = 0.0f;
};

}  // namespace tv
