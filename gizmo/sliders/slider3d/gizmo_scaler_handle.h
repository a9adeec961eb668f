#pragma once
// A handle whose scale drags stretch line sliders: while the gizmo is
// dragged through it, every line slider whose scale axis index is listed
// grows or shrinks with the gizmo's total drag scale on that axis (the scale
// gizmo's mid cap and plane sliders stretch the axis bars this way).
#include <algorithm>
#include <vector>

namespace tv {

class GizmoScalerHandle {
public:
  // Copies the indices (0 x, 1 y, 2 z).
  GizmoScalerHandle(int handleId, std::vector<int> scaleDragAxisIndices)
      : _handleId(handleId), _scaleDragAxisIndices(std::move(scaleDragAxisIndices)) {}

  int HandleId() const { return _handleId; }
  // A copy: changing it leaves the record as it is.
  std::vector<int> ScaleDragAxisIndices() const { return _scaleDragAxisIndices; }
  bool ContainsScaleDragAxisIndex(int index) const {
    return std::find(_scaleDragAxisIndices.begin(), _scaleDragAxisIndices.end(), index) !=
           _scaleDragAxisIndices.end();
  }

private:
  int _handleId;
  std::vector<int> _scaleDragAxisIndices;
};

}  // namespace tv
