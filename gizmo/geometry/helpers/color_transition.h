#pragma once
// Fades the colour held by one ColorRef between a fade-in and a fade-out
// colour, stepped by the caller's frame time.
#include <memory>

#include "gizmo/geometry/base/value_ref.h"
#include "platform/events.h"

namespace tv {

class ColorTransition {
public:
  enum class State { CompleteFadeIn = 0, CompleteFadeOut = 1, FadingIn = 2, FadingOut = 3, Ready = 4 };

  // Both fade colours start as the ColorRef's present colour.
  explicit ColorTransition(std::shared_ptr<ColorRef> colorRef);

  Event<ColorTransition&> TransitionBegin;
  Event<ColorTransition&> TransitionEnd;

  State TransitionState() const { return _state; }
  bool IsActive() const { return _isActive; }
  const Color& FadeInColor() const { return _fadeInColor; }
  void SetFadeInColor(const Color& c) { _fadeInColor = c; }
  const Color& FadeOutColor() const { return _fadeOutColor; }
  void SetFadeOutColor(const Color& c) { _fadeOutColor = c; }
  float DurationInSeconds() const { return _durationInSeconds; }
  // Negative (and NaN) durations store 0.
  void SetDurationInSeconds(float seconds) { _durationInSeconds = seconds > 0.0f ? seconds : 0.0f; }
  const std::shared_ptr<ColorRef>& Target() const { return _colorRef; }

  // With the flag, the present colour becomes the start of the fade.
  void BeginFadeIn(bool startFromCurrentColor);
  void BeginFadeOut(bool startFromCurrentColor);
  // A fade of zero duration completes at its first update.
  void Update(float elapsedTime);

private:
  std::shared_ptr<ColorRef> _colorRef;
  Color _fadeInColor;
  Color _fadeOutColor;
  State _state = State::Ready;
  float _durationInSeconds = 0.0f;
  float _elapsedTimeInSeconds = 0.0f;
  bool _isActive = false;
};

}  // namespace tv
