#pragma once
// The sliders of one kind of a gizmo, in insertion order and by handle id
// (not owned: the gizmo kind that builds them keeps them), with the bulk
// operations every kind of slider offers.
#include <cassert>
#include <unordered_map>
#include <vector>

#include "gizmo/geometry/base/priority.h"
#include "gizmo/geometry/helpers/sort_ex.h"

namespace tv {

class Camera;
class GizmoTransform;

template <typename Slider>
class GizmoSliderCollection {
public:
  int Count() const { return static_cast<int>(_sliders.size()); }
  // The slider with the handle id; asking for an id that is not here is the
  // caller's fault (an assertion in debug builds, none in release).
  Slider* operator[](int handleId) const {
    Slider* slider = Find(handleId);
    assert(slider && "no slider with that handle id");
    return slider;
  }
  // None for an id that is not here.
  Slider* Find(int handleId) const {
    auto it = _handleIdToSlider.find(handleId);
    return it == _handleIdToSlider.end() ? nullptr : it->second;
  }
  bool Contains(const Slider& slider) const { return Contains(slider.HandleId()); }
  bool Contains(int handleId) const { return _handleIdToSlider.count(handleId) != 0; }
  // Ignored for a slider whose handle id is here already.
  void Add(Slider& slider) {
    if (Contains(slider)) return;
    _sliders.push_back(&slider);
    _handleIdToSlider[slider.HandleId()] = &slider;
  }
  // Only when this very slider is here.
  void Remove(const Slider& slider) {
    auto it = _handleIdToSlider.find(slider.HandleId());
    if (it == _handleIdToSlider.end() || it->second != &slider) return;
    _handleIdToSlider.erase(it);
    std::erase(_sliders, &slider);
  }
  const std::vector<Slider*>& Sliders() const { return _sliders; }

  void ApplyZoomFactor(const Camera& camera) {
    for (Slider* s : _sliders) s->ApplyZoomFactor(camera);
  }
  void SetZoomFactorTransform(GizmoTransform* transform) {
    for (Slider* s : _sliders) s->SetZoomFactorTransform(transform);
  }
  // Each slider handle's 3D priority one step below (above) the given one.
  void Make3DHoverPriorityLowerThan(const Priority& priority) {
    for (Slider* s : _sliders) s->HoverPriority3D().MakeLowerThan(priority);
  }
  void Make3DHoverPriorityHigherThan(const Priority& priority) {
    for (Slider* s : _sliders) s->HoverPriority3D().MakeHigherThan(priority);
  }
  // Each slider handle's 2D priority one step below (above) the given one.
  void Make2DHoverPriorityLowerThan(const Priority& priority) {
    for (Slider* s : _sliders) s->HoverPriority2D().MakeLowerThan(priority);
  }
  void Make2DHoverPriorityHigherThan(const Priority& priority) {
    for (Slider* s : _sliders) s->HoverPriority2D().MakeHigherThan(priority);
  }
  void SetSnapEnabled(bool enabled) {
    for (Slider* s : _sliders) s->SetSnapEnabled(enabled);
  }

protected:
  // A new list, by decreasing key (farthest first); NaN keys count as 0.
  template <typename KeyFn>
  std::vector<Slider*> SortedFarToNear(KeyFn key) const {
    return SortEx::FarToNear(_sliders, key);
  }

  std::vector<Slider*> _sliders;
  std::unordered_map<int, Slider*> _handleIdToSlider;
};

}  // namespace tv
