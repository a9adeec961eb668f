/*
 * Walks the layers in ascending order and skips unnamed ones, so an index in the result is not a
 * layer number.
 */
#include "gizmo/geometry/helpers/layer_ex.h"

#include "platform/scene.h"

namespace tv::LayerEx {

std::vector<std::string> GetAllLayerNames() {
  std::vector<std::string> names;
  for (int layer = GetMinLayer(); layer <= GetMaxLayer(); ++layer) {
    std::string name = Layers::LayerToName(layer);
    if (!name.empty()) names.push_back(std::move(name));
  }
  return names;
}

}  // namespace tv::LayerEx
