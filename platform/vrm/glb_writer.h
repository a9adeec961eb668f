#pragma once
// Writing glTF 2.0 binary (GLB) files: a JSON document and one binary buffer
// that accessors and images are appended to. Used by the character generator
// and by tests that make small models.
//
// Values are written as given: the caller supplies glTF's right-handed data.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/json.h"
#include "platform/math.h"

namespace tv {

class GlbWriter {
public:
  GlbWriter();

  // The document; "asset", "buffers" and "bufferViews" are filled by the writer.
  Json& Doc() { return json_; }

  // Appends an accessor over new bytes and returns its index. `min_max` adds
  // the bounds glTF asks for on positions.
  int AddFloats(std::span<const float> values, const char* type, bool min_max = false);
  int AddVec2(std::span<const Vector2> v) { return AddFloats(std::span<const float>(&v.data()->x, v.size() * 2), "VEC2"); }
  int AddVec3(std::span<const Vector3> v, bool min_max = false) {
    return AddFloats(std::span<const float>(&v.data()->x, v.size() * 3), "VEC3", min_max);
  }
  int AddVec4(std::span<const Vector4> v) { return AddFloats(std::span<const float>(&v.data()->x, v.size() * 4), "VEC4"); }
  int AddMat4(std::span<const Matrix4x4> m) {
    return AddFloats(std::span<const float>(&m.data()[0][0][0], m.size() * 16), "MAT4");
  }
  int AddScalars(std::span<const float> v) { return AddFloats(v, "SCALAR"); }
  // Unsigned 32-bit indices (target ELEMENT_ARRAY_BUFFER).
  int AddIndices(std::span<const uint32_t> indices);
  // Unsigned 16-bit VEC4 joint indices.
  int AddJoints(std::span<const glm::u16vec4> joints);
  // An image from encoded bytes (PNG or JPEG); returns the image index.
  int AddImage(std::span<const uint8_t> encoded, const std::string& mime_type, const std::string& name = {});
  // A buffer view over new bytes; returns its index.
  int AddView(std::span<const uint8_t> bytes, int target = 0);

  // Appends `value` to the array `key` of the document (made when absent) and
  // returns its index.
  int Push(const char* key, Json value);

  // The whole file.
  std::vector<uint8_t> Bytes() const;

private:
  Json json_;
  std::vector<uint8_t> bin_;
};

}  // namespace tv
