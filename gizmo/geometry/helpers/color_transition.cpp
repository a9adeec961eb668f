/*
 * Blends a shared colour linearly between two stored colours. A Begin call picks the direction,
 * restarts the clock and raises TransitionBegin. Later Update calls advance the clock and write
 * into the ColorRef until the end is reached, then do nothing until the next Begin.
 */
#include "gizmo/geometry/helpers/color_transition.h"

#include <cmath>

namespace tv {

ColorTransition::ColorTransition(std::shared_ptr<ColorRef> colorRef) : _colorRef(std::move(colorRef)) {
  if (!_colorRef) _colorRef = std::make_shared<ColorRef>();
  _fadeInColor = _colorRef->Value();
  _fadeOutColor = _colorRef->Value();
}

void ColorTransition::BeginFadeIn(bool startFromCurrentColor) {
  // A fade-in runs from _fadeOutColor to _fadeInColor, so this replaces the stored fade-out
  // colour, and a later fade-out will head for the replaced value.
  if (startFromCurrentColor) _fadeOutColor = _colorRef->Value();
  _state = State::FadingIn;
  _isActive = true;
  _elapsedTimeInSeconds = 0.0f;
  TransitionBegin.Raise(*this);
}

void ColorTransition::BeginFadeOut(bool startFromCurrentColor) {
  if (startFromCurrentColor) _fadeInColor = _colorRef->Value();
  _state = State::FadingOut;
  _isActive = true;
  _elapsedTimeInSeconds = 0.0f;
  TransitionBegin.Raise(*this);
}

void ColorTransition::Update(float elapsedTime) {
  if (!_isActive) return;
  bool fadingOut = _state == State::FadingOut;
  // A NaN or infinite frame time counts as 0, since it would otherwise stay in the elapsed time.
  float elapsed = _elapsedTimeInSeconds + (std::isfinite(elapsedTime) ? elapsedTime : 0.0f);
  _elapsedTimeInSeconds = elapsed < 0.0f ? 0.0f : (elapsed > _durationInSeconds ? _durationInSeconds : elapsed);
  float t = _durationInSeconds > 0.0f ? _elapsedTimeInSeconds / _durationInSeconds : 1.0f;

  const Color& from = fadingOut ? _fadeInColor : _fadeOutColor;
  const Color& to = fadingOut ? _fadeOutColor : _fadeInColor;
  // Close to the end the exact target is written, so no rounding error remains. The state is
  // settled before TransitionEnd is raised, and the return lets a handler start a new fade
  // undisturbed.
  if (std::fabs(t - 1.0f) < 1e-4f) {
    _colorRef->SetValue(to);
    _isActive = false;
    _state = fadingOut ? State::CompleteFadeOut : State::CompleteFadeIn;
    TransitionEnd.Raise(*this);
    return;
  }
  t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
  _colorRef->SetValue(Color(from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
                            from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t));
}

}  // namespace tv
