#pragma once
// The scale guide: while a scale drag runs, three lines through each object
// being scaled along its local right, up and forward axes, in the axis
// colours, drawn over everything. Each line runs AxisLength (times the zoom
// factor, when the look uses it) to either side of the object's position.
#include <vector>

#include "gizmo/geometry/base/settings.h"
#include "platform/math.h"
#include "platform/scene.h"

namespace tv {

class Camera;

class GizmoScaleGuideLookAndFeel : public Settings {
public:
  GizmoScaleGuideLookAndFeel();

  bool UseZoomFactor() const { return _useZoomFactor; }
  void SetUseZoomFactor(bool use) { _useZoomFactor = use; }
  const Color& XAxisColor() const { return _xAxisColor; }
  void SetXAxisColor(const Color& color) { _xAxisColor = color; }
  const Color& YAxisColor() const { return _yAxisColor; }
  void SetYAxisColor(const Color& color) { _yAxisColor = color; }
  const Color& ZAxisColor() const { return _zAxisColor; }
  void SetZAxisColor(const Color& color) { _zAxisColor = color; }
  // World units at zoom factor 1; negative values become 0.
  float AxisLength() const { return _axisLength; }
  void SetAxisLength(float length) { _axisLength = length > 0.0f ? length : 0.0f; }

private:
  bool _useZoomFactor = true;
  Color _xAxisColor, _yAxisColor, _zAxisColor;
  float _axisLength = 2.0f;
};

class GizmoScaleGuide {
public:
  // The shared look when one is set, else the own one. A shared look must
  // outlive the guide's use of it (the gizmo keeps the record it connected).
  const GizmoScaleGuideLookAndFeel& LookAndFeel() const { return _sharedLookAndFeel ? *_sharedLookAndFeel : _lookAndFeel; }
  GizmoScaleGuideLookAndFeel* SharedLookAndFeel() const { return _sharedLookAndFeel; }
  void SetSharedLookAndFeel(GizmoScaleGuideLookAndFeel* look) { _sharedLookAndFeel = look; }

  // Guide lines for the objects that are still alive and not below another
  // of them, in their order.
  void Render(const std::vector<Ref<SceneObject>>& objects, const Camera& camera) const;

private:
  GizmoScaleGuideLookAndFeel _lookAndFeel;
  GizmoScaleGuideLookAndFeel* _sharedLookAndFeel = nullptr;
};

}  // namespace tv
