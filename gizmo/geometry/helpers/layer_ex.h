#pragma once
// The 32 object layers and 32-bit layer masks.
#include <cstdint>
#include <string>
#include <vector>

namespace tv::LayerEx {

constexpr int GetMinLayer() { return 0; }
constexpr int GetMaxLayer() { return 31; }
constexpr bool IsLayerValid(int layerNumber) { return layerNumber >= 0 && layerNumber <= 31; }
// Bit (layerNumber and 31) of the mask.
constexpr bool IsLayerBitSet(uint32_t layerBits, int layerNumber) {
  return (layerBits & (1u << (layerNumber & 31))) != 0;
}
constexpr uint32_t SetLayerBit(uint32_t layerBits, int layerNumber) { return layerBits | (1u << (layerNumber & 31)); }
constexpr uint32_t ClearLayerBit(uint32_t layerBits, int layerNumber) {
  return layerBits & ~(1u << (layerNumber & 31));
}

// Names of the layers 0 to 31 that have one, in layer order.
std::vector<std::string> GetAllLayerNames();

}  // namespace tv::LayerEx
