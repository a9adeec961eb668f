#pragma once
// Auto-blink of one character: while BlinkFlag is set the eyes stay open
// BlinkInterval seconds, close over 2 x Speed seconds, stay shut
// ClosingTime seconds and open over Speed seconds.
#include <functional>

#include "platform/scene.h"

namespace tv {

class FacePerFrame final : public Component {
public:
  enum class BlinkStatus { INTERVAL = 0, CLOSING = 1, CLOSE = 2, OPENING = 3 };

  float BlinkInterval = 1.0f;
  float ClosingTime = 0.06f;
  // Seconds to open the eyes; no blink runs unless it is above 0.
  float Speed = 0.06f;
  bool BlinkFlag = false;

  // Where the blink weight goes (the character's "blink" expression).
  std::function<void(float)> SetBlinkWeight;

  void Update() override;
  // Flips BlinkFlag and starts over with open eyes' waiting.
  void ToggleAutoBlink();

  BlinkStatus Status() const { return _blinkStatus; }
  // The weight last written, in [0, 1].
  float BlinkWeight() const { return _weight; }

private:
  void Enter(BlinkStatus s);
  void Write(float w);

  BlinkStatus _blinkStatus = BlinkStatus::INTERVAL;
  float _timeCounter = 0.0f;
  float _weight = 0.0f;
};

}  // namespace tv
