/*
 * Builds a GLB file in memory from a growing JSON document and a growing block of binary data.
 * AddView copies bytes to the end of the block and records where they lie; the accessor and image
 * methods go through it and then add an entry that names the new view by index. Bytes works on
 * copies of both, so more data can be added after it has been called.
 */
#include "platform/vrm/glb_writer.h"

#include <cstring>
#include <limits>

namespace tv {

namespace {
// Shifts out the lowest byte first, so the result is little-endian on any host: 0x46546C67 is
// stored as 67 6C 54 46, the letters glTF.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
}  // namespace

GlbWriter::GlbWriter() {
  json_ = Json::object();
  json_["asset"] = {{"version", "2.0"}, {"generator", "Tolvane"}};
}

int GlbWriter::Push(const char* key, Json value) {
  Json& arr = json_[key];
  if (!arr.is_array()) arr = Json::array();
  arr.push_back(std::move(value));
  return static_cast<int>(arr.size() - 1);
}

// Pads the block to a multiple of four before the view starts, so that 4-byte components are
// aligned: with 5 bytes held, the view starts at 8. The padding belongs to no view.
int GlbWriter::AddView(std::span<const uint8_t> bytes, int target) {
  while (bin_.size() % 4) bin_.push_back(0);
  Json view = {{"buffer", 0}, {"byteOffset", bin_.size()}, {"byteLength", bytes.size()}};
  if (target) view["target"] = target;
  bin_.insert(bin_.end(), bytes.begin(), bytes.end());
  return Push("bufferViews", std::move(view));
}

int GlbWriter::AddFloats(std::span<const float> values, const char* type, bool min_max) {
  // Any name not listed counts as 16 components, which is the MAT4 case.
  size_t comps = std::strcmp(type, "SCALAR") == 0 ? 1
                 : std::strcmp(type, "VEC2") == 0 ? 2
                 : std::strcmp(type, "VEC3") == 0 ? 3
                 : std::strcmp(type, "VEC4") == 0 ? 4
                                                  : 16;
  int view = AddView({reinterpret_cast<const uint8_t*>(values.data()), values.size() * sizeof(float)});
  Json acc = {{"bufferView", view}, {"componentType", 5126}, {"count", values.size() / comps}, {"type", type}};
  if (min_max && !values.empty()) {
    Json mn = Json::array(), mx = Json::array();
    for (size_t c = 0; c < comps; ++c) {
      float lo = std::numeric_limits<float>::max(), hi = -lo;
      // Starts at component c and steps by whole elements: for VEC3, the y bounds come from values
      // 1, 4, 7 and so on.
      for (size_t i = c; i < values.size(); i += comps) lo = std::min(lo, values[i]), hi = std::max(hi, values[i]);
      mn.push_back(JsonFromFloat(lo));
      mx.push_back(JsonFromFloat(hi));
    }
    acc["min"] = mn;
    acc["max"] = mx;
  }
  return Push("accessors", std::move(acc));
}

int GlbWriter::AddIndices(std::span<const uint32_t> indices) {
  int view = AddView({reinterpret_cast<const uint8_t*>(indices.data()), indices.size() * 4}, 34963);
  return Push("accessors", {{"bufferView", view}, {"componentType", 5125}, {"count", indices.size()}, {"type", "SCALAR"}});
}

int GlbWriter::AddJoints(std::span<const glm::u16vec4> joints) {
  int view = AddView({reinterpret_cast<const uint8_t*>(joints.data()), joints.size() * 8});
  return Push("accessors", {{"bufferView", view}, {"componentType", 5123}, {"count", joints.size()}, {"type", "VEC4"}});
}

int GlbWriter::AddImage(std::span<const uint8_t> encoded, const std::string& mime_type, const std::string& name) {
  int view = AddView(encoded);
  Json img = {{"bufferView", view}, {"mimeType", mime_type}};
  if (!name.empty()) img["name"] = name;
  return Push("images", std::move(img));
}

std::vector<uint8_t> GlbWriter::Bytes() const {
  Json doc = json_;
  std::vector<uint8_t> bin = bin_;
  while (bin.size() % 4) bin.push_back(0);
  // The length includes the padding, so it equals that of the BIN chunk.
  if (!bin.empty()) doc["buffers"] = Json::array({{{"byteLength", bin.size()}}});
  std::string text = DumpJson(doc);
  while (text.size() % 4) text.push_back(' ');
  std::vector<uint8_t> out;
  // 12 bytes of file header, then 8 of chunk header before each padded chunk: 100 bytes of JSON
  // and 40 of binary give 12 + 8 + 100 + 8 + 40 = 168.
  uint32_t total = static_cast<uint32_t>(12 + 8 + text.size() + (bin.empty() ? 0 : 8 + bin.size()));
  PutU32(out, 0x46546C67);
  PutU32(out, 2);
  PutU32(out, total);
  PutU32(out, static_cast<uint32_t>(text.size()));
  PutU32(out, 0x4E4F534A);
  out.insert(out.end(), text.begin(), text.end());
  if (!bin.empty()) {
    PutU32(out, static_cast<uint32_t>(bin.size()));
    PutU32(out, 0x004E4942);
    out.insert(out.end(), bin.begin(), bin.end());
  }
  return out;
}

}  // namespace tv
