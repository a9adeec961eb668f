#include "posing/face/face_per_frame.h"

#include <algorithm>

#include "platform/app.h"

namespace tv {

void FacePerFrame::Update() {
  if (!BlinkFlag) return;
  float dt = Time::DeltaTime();
  float before = _weight;
  switch (_phase) {
    case Phase::Open:
      _timer += dt;
      if (_timer >= BlinkInterval) {
        _timer = 0;
        _phase = Phase::Closing;
      }
      break;
    case Phase::Closing:
      _weight = std::min(1.0f, _weight + Speed * dt);
      if (_weight >= 1.0f) _phase = Phase::Closed;
      break;
    case Phase::Closed:
      _timer += dt;
      if (_timer >= ClosingTime) {
        _timer = 0;
        _phase = Phase::Opening;
      }
      break;
    case Phase::Opening:
      _weight = std::max(0.0f, _weight - Speed * dt);
      if (_weight <= 0.0f) _phase = Phase::Open;
      break;
  }
  if (_weight != before && SetBlinkWeight) SetBlinkWeight(_weight);
}

}  // namespace tv
