/*
 * Runs the blink as a four-phase state machine that adds up frame time and passes the weight to
 * SetBlinkWeight. Phase changes go through Enter, which restarts the clock, so each phase measures
 * its time from zero.
 */
#include "posing/face/face_per_frame.h"

#include <cmath>

#include "platform/app.h"
#include "platform/math.h"

namespace tv {

void FacePerFrame::ToggleAutoBlink() {
  Enter(BlinkStatus::INTERVAL);
  BlinkFlag = !BlinkFlag;
}

void FacePerFrame::Enter(BlinkStatus s) {
  _blinkStatus = s;
  _timeCounter = 0.0f;
}

void FacePerFrame::Write(float w) {
  // The callback gets a value in [0, 1] even if the division gives NaN or infinity.
  _weight = std::isfinite(w) ? Mathf::Clamp01(w) : 0.0f;
  if (SetBlinkWeight) SetBlinkWeight(_weight);
}

void FacePerFrame::Update() {
  // Written as a negated comparison so that NaN is refused too; Speed is a divisor below.
  if (!BlinkFlag || !(Speed > 0.0f) || !std::isfinite(Speed)) return;
  _timeCounter += Time::DeltaTime();
  float t = _timeCounter;
  switch (_blinkStatus) {
    case BlinkStatus::INTERVAL:
      if (t > BlinkInterval) Enter(BlinkStatus::CLOSING);
      break;
    case BlinkStatus::CLOSING:
      // With Speed 0.06 closing takes 0.12 s, so t = 0.03 writes 0.25.
      Write(t / (2.0f * Speed));
      if (t > 2.0f * Speed) {
        Write(1.0f);
        Enter(BlinkStatus::CLOSE);
      }
      break;
    case BlinkStatus::CLOSE:
      if (t > ClosingTime) Enter(BlinkStatus::OPENING);
      break;
    case BlinkStatus::OPENING:
      Write(1.0f - t / Speed);
      if (t > Speed) {
        Write(0.0f);
        Enter(BlinkStatus::INTERVAL);
      }
      break;
  }
}

}  // namespace tv
