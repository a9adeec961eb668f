/*
 * Turns a compressed glTF document into a plain GLB in memory. An Unpacker edits a private copy of
 * the JSON and fills one growing binary chunk: the input's buffers go in first, then decoded
 * meshopt views and Draco attributes are appended and the JSON is pointed at them. The steps
 * depend on their order. Meshopt ranges use the old buffer numbers, the remap then turns the views
 * into offsets in the new chunk, and Draco finds its bytes through those rewritten views.
 * Malformed input ends in a FormatError raised by Fail, and a byte budget is checked as data is
 * added.
 */
#include "platform/vrm/gltf_unpack.h"

#include <draco/compression/decode.h>
#include <meshoptimizer.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <map>
#include <set>
#include <string>

#include "platform/base64.h"
#include "platform/errors.h"

namespace tv {

namespace {

constexpr const char* kMeshopt[] = {"EXT_meshopt_compression", "KHR_meshopt_compression"};
constexpr const char* kDraco = "KHR_draco_mesh_compression";
constexpr const char* kWebp = "EXT_texture_webp";

[[noreturn]] void Fail(const std::string& what) { throw FormatError("glTF: " + what); }

// Gives null both for a missing key and for a value that is not an object, so lookups can be
// chained without a check at every level. The pointer leads into `obj` and is dead once that
// member is erased.
const Json* Member(const Json& obj, const char* key) {
  if (!obj.is_object()) return nullptr;
  auto it = obj.find(key);
  return it == obj.end() ? nullptr : &*it;
}

const Json* Ext(const Json& obj, const char* name) {
  const Json* e = Member(obj, "extensions");
  return e ? Member(*e, name) : nullptr;
}

// The names are tried in the order of kMeshopt, so a view that carries both is decoded from the
// first. An entry that is not an object counts as absent.
const Json* MeshoptExt(const Json& view) {
  for (const char* n : kMeshopt)
    if (const Json* e = Ext(view, n); e && e->is_object()) return e;
  return nullptr;
}

// Removes the "extensions" object as well when nothing is left in it. Pointers that Ext or
// MeshoptExt gave for the erased entry are dead afterwards, so callers copy the values they need
// first.
void DropExt(Json& obj, const char* name) {
  auto it = obj.find("extensions");
  if (it == obj.end() || !it->is_object()) return;
  it->erase(name);
  if (it->empty()) obj.erase("extensions");
}

// `def` stands in for a missing key, while a value of the wrong kind throws. Required indices pass
// UINT64_MAX as the default, which then fails the caller's own range check.
uint64_t UInt(const Json& obj, const char* key, uint64_t def, const std::string& where) {
  const Json* v = Member(obj, key);
  if (!v) return def;
  if (v->is_number_unsigned()) return v->get<uint64_t>();
  // Numbers set by this code, such as buffer 0, are stored as signed integers, so that form is
  // accepted too. A number written as 3.0 is stored as a float and refused.
  if (v->is_number_integer() && v->get<int64_t>() >= 0) return static_cast<uint64_t>(v->get<int64_t>());
  Fail(where + "." + key + " is not a whole non-negative number");
}

std::string Str(const Json& obj, const char* key) {
  const Json* v = Member(obj, key);
  return v && v->is_string() ? v->get<std::string>() : std::string();
}

// Rounds up to a multiple of 4: 10 gives 12, and 12 stays 12.
size_t Align4(size_t n) { return (n + 3) & ~size_t{3}; }

// The buffers of the input, then the decoded data, in one binary chunk.
class Unpacker {
public:
  // The JSON is copied because Run edits it in place. The binary chunk is only viewed, so its
  // bytes have to outlive this object.
  Unpacker(const Json& root, std::span<const uint8_t> glb_bin, uint64_t budget)
      : doc_(root), glb_bin_(glb_bin), budget_(budget) {}

  std::vector<uint8_t> Run() {
    GatherBuffers();
    DecodeMeshopt();
    RemapViews();
    DecodeDraco();
    UseWebp();
    for (const char* list : {"extensionsUsed", "extensionsRequired"}) {
      auto it = doc_.find(list);
      if (it == doc_.end() || !it->is_array()) continue;
      Json kept = Json::array();
      for (const Json& e : *it)
        if (!e.is_string() || !Undone(e.get<std::string>())) kept.push_back(e);
      // glTF does not allow these lists to be empty, so one that lost its last name is removed
      // altogether.
      if (kept.empty()) doc_.erase(list);
      else *it = std::move(kept);
    }
    // Comes after the last step that appends data, when bin_ has its final size. A first buffer
    // without a uri is glTF's way of naming the GLB's own binary chunk.
    doc_["buffers"] = Json::array({Json{{"byteLength", bin_.size()}}});
    return Glb();
  }

private:
  // Every use of these is undone by Run.
  static bool Undone(const std::string& name) {
    return name == kWebp || name == kDraco || std::find(std::begin(kMeshopt), std::end(kMeshopt), name) != std::end(kMeshopt);
  }

  Json* Array(const char* key) {
    auto it = doc_.find(key);
    if (it == doc_.end()) return nullptr;
    if (!it->is_array()) Fail(std::string("\"") + key + "\" is not an array");
    return &*it;
  }

  // Checks the budget but reserves nothing. The size is compared on its own first, so a value far
  // beyond the budget is refused before it enters the sum. The input's own buffers count as well,
  // since they already lie in bin_.
  void Grow(uint64_t bytes, const std::string& what) {
    if (bytes > budget_ || bin_.size() + bytes > budget_) Fail(what + " decodes to more data than is accepted");
  }

  // Every input buffer's bytes (none for a compressed view's fallback
  // buffer), placed one after another in the new binary chunk.
  void GatherBuffers() {
    Json* buffers = Array("buffers");
    if (!buffers) return;
    for (size_t i = 0; i < buffers->size(); ++i) {
      const Json& b = (*buffers)[i];
      const std::string where = "buffers[" + std::to_string(i) + "]";
      if (!b.is_object()) Fail(where + " is not an object");
      const uint64_t len = UInt(b, "byteLength", 0, where);
      std::span<const uint8_t> data;
      std::vector<uint8_t> decoded;
      if (const Json* uri = Member(b, "uri")) {
        std::string u = uri->is_string() ? uri->get<std::string>() : std::string();
        size_t comma = u.find(',');
        // find gives npos when ";base64" is missing, and npos is greater than any comma position.
        // One comparison thus covers both a missing marker and one that stands after the comma, in
        // the payload.
        if (u.rfind("data:", 0) != 0 || comma == std::string::npos || u.find(";base64") > comma)
          Fail(where + " refers to an outside file; only self-contained models are accepted");
        decoded = Base64Decode(std::string_view(u).substr(comma + 1));
        data = decoded;
      } else if (i == 0 && !glb_bin_.empty()) {
        data = glb_bin_;
      }
      // Having no data at all is let through here, as a fallback buffer has none. It is noted in
      // has_data_, and BufferRange throws if a view or a compressed range still needs it.
      if (data.size() < len && !data.empty()) Fail(where + ".byteLength runs past its data");
      // Cuts off what lies beyond byteLength, such as the padding of a GLB chunk: 104 bytes with a
      // byteLength of 101 are kept as 101.
      data = data.subspan(0, std::min<size_t>(data.size(), len));
      Grow(data.size(), where);
      // The start is noted before the append, and size_ leaves out the padding. Buffers of 10 and
      // 6 bytes start at 0 and 12 and keep the sizes 10 and 6.
      base_.push_back(bin_.size());
      has_data_.push_back(!data.empty());
      size_.push_back(data.size());
      bin_.insert(bin_.end(), data.begin(), data.end());
      bin_.resize(Align4(bin_.size()));
    }
  }

  // Takes a buffer number and offset as the input counts them and finds the bytes in bin_. The
  // span is dead as soon as bin_ grows.
  std::span<const uint8_t> BufferRange(uint64_t buffer, uint64_t offset, uint64_t length, const std::string& where) {
    if (buffer >= base_.size() || !has_data_[buffer]) Fail(where + " refers to a buffer with no data");
    // Written with a subtraction because offset + length could overflow. The first test makes sure
    // that the difference does not drop below zero.
    if (offset > size_[buffer] || length > size_[buffer] - offset) Fail(where + " runs past the end of its buffer");
    return std::span<const uint8_t>(bin_).subspan(base_[buffer] + offset, length);
  }

  // Decodes each compressed view to the end of bin_ and notes where it went; the view's own fields
  // are left to RemapViews. The compressed range comes from the extension, not from the view, and
  // still uses the input's buffer numbers.
  void DecodeMeshopt() {
    Json* views = Array("bufferViews");
    if (!views) return;
    for (size_t i = 0; i < views->size(); ++i) {
      Json& v = (*views)[i];
      const Json* ext = MeshoptExt(v);
      if (!ext) continue;
      const std::string where = "bufferViews[" + std::to_string(i) + "] (meshopt)";
      const uint64_t count = UInt(*ext, "count", 0, where);
      const uint64_t stride = UInt(*ext, "byteStride", 0, where);
      const std::string mode = Str(*ext, "mode"), filter = Str(*ext, "filter");
      if (stride == 0 || stride > 256) Fail(where + " has a byte stride out of range");
      if (mode == "ATTRIBUTES" && stride % 4 != 0) Fail(where + " has a vertex size that is not a multiple of 4");
      if ((mode == "TRIANGLES" || mode == "INDICES") && stride != 2 && stride != 4) Fail(where + " has an index size other than 2 or 4");
      if (mode == "TRIANGLES" && count % 3 != 0) Fail(where + " has a triangle list whose length is not a multiple of 3");
      // At most 2^28 elements of at most 256 bytes give no more than 2^36 bytes, so the product
      // below cannot overflow.
      if (count > (1ull << 28)) Fail(where + " has too many elements");
      const uint64_t out_len = count * stride;
      // Copied: the source lies in bin_, which grows below.
      std::span<const uint8_t> range = BufferRange(UInt(*ext, "buffer", UINT64_MAX, where), UInt(*ext, "byteOffset", 0, where),
                                                   UInt(*ext, "byteLength", 0, where), where);
      std::vector<uint8_t> src(range.begin(), range.end());
      Grow(out_len, where);
      std::vector<uint8_t> out(static_cast<size_t>(out_len));
      int rc = -1;
      if (mode == "ATTRIBUTES") rc = meshopt_decodeVertexBuffer(out.data(), count, stride, src.data(), src.size());
      else if (mode == "TRIANGLES") rc = meshopt_decodeIndexBuffer(out.data(), count, stride, src.data(), src.size());
      else if (mode == "INDICES") rc = meshopt_decodeIndexSequence(out.data(), count, stride, src.data(), src.size());
      else Fail(where + " has an unknown mode \"" + mode + "\"");
      if (rc != 0) Fail(where + " could not be decoded");
      // Filters belong to vertex data and rewrite `out` in place, so they run after decoding and
      // before the copy into bin_. Each needs a certain element size, and a pairing outside these
      // is refused.
      if (mode == "ATTRIBUTES" && !filter.empty() && filter != "NONE") {
        if (filter == "OCTAHEDRAL" && (stride == 4 || stride == 8)) meshopt_decodeFilterOct(out.data(), count, stride);
        else if (filter == "QUATERNION" && stride == 8) meshopt_decodeFilterQuat(out.data(), count, stride);
        else if (filter == "EXPONENTIAL" && stride % 4 == 0) meshopt_decodeFilterExp(out.data(), count, stride);
        else Fail(where + " has a filter \"" + filter + "\" that does not fit its vertex size");
      }
      // The offset is taken before the insert, so it is where the data will start. The length
      // leaves out the padding.
      decoded_view_[i] = {bin_.size(), out.size()};
      bin_.insert(bin_.end(), out.begin(), out.end());
      bin_.resize(Align4(bin_.size()));
      for (const char* n : kMeshopt) DropExt(v, n);
    }
  }

  // Every view now points into the new binary chunk (buffer 0).
  void RemapViews() {
    Json* views = Array("bufferViews");
    if (!views) return;
    for (size_t i = 0; i < views->size(); ++i) {
      Json& v = (*views)[i];
      const std::string where = "bufferViews[" + std::to_string(i) + "]";
      if (!v.is_object()) Fail(where + " is not an object");
      // A decoded view gets its new place without the range check below, which would throw for a
      // view whose own buffer is a fallback without data. Its byteStride stays as it was.
      if (auto it = decoded_view_.find(i); it != decoded_view_.end()) {
        v["buffer"] = 0;
        v["byteOffset"] = it->second.first;
        v["byteLength"] = it->second.second;
        continue;
      }
      const uint64_t buffer = UInt(v, "buffer", UINT64_MAX, where);
      const uint64_t offset = UInt(v, "byteOffset", 0, where), length = UInt(v, "byteLength", 0, where);
      // Called for its checks; the span it returns is not used.
      BufferRange(buffer, offset, length, where);
      v["buffer"] = 0;
      // With the second buffer starting at 12 in bin_, a view at offset 2 of that buffer moves to
      // 14.
      v["byteOffset"] = base_[buffer] + offset;
    }
  }

  // Reads the view's offset as a position in bin_, which is true only once RemapViews has run. The
  // span does not survive the next AddView.
  std::span<const uint8_t> ViewBytes(uint64_t view, const std::string& where) {
    const Json* views = Array("bufferViews");
    if (!views || view >= views->size()) Fail(where + " refers to a buffer view that does not exist");
    const Json& v = (*views)[view];
    const uint64_t offset = UInt(v, "byteOffset", 0, where), length = UInt(v, "byteLength", 0, where);
    if (offset > bin_.size() || length > bin_.size() - offset) Fail(where + " runs past the end of its buffer");
    return std::span<const uint8_t>(bin_).subspan(offset, length);
  }

  // Appends `bytes` as a new buffer view and returns its index.
  size_t AddView(const std::vector<uint8_t>& bytes) {
    Json* views = Array("bufferViews");
    if (!views) {
      doc_["bufferViews"] = Json::array();
      views = Array("bufferViews");
    }
    // The view is written first so that byteOffset is the end of bin_ before the bytes go in. No
    // remap follows, so it has to name its final place at once.
    views->push_back({{"buffer", 0}, {"byteOffset", bin_.size()}, {"byteLength", bytes.size()}});
    bin_.insert(bin_.end(), bytes.begin(), bytes.end());
    bin_.resize(Align4(bin_.size()));
    return views->size() - 1;
  }

  template <typename T>
  static void Put(std::vector<uint8_t>& out, const T* v, int n) {
    const auto* p = reinterpret_cast<const uint8_t*>(v);
    out.insert(out.end(), p, p + sizeof(T) * static_cast<size_t>(n));
  }

  // One attribute's values for every point, in the accessor's own layout.
  std::vector<uint8_t> AttributeBytes(const draco::PointAttribute& att, size_t points, int comps, int type,
                                      const std::string& where) {
    std::vector<uint8_t> out;
    for (size_t p = 0; p < points; ++p) {
      // Draco can share one stored value between points. Following the mapping gives each point
      // its own copy, which is what a glTF accessor needs.
      const draco::AttributeValueIndex i = att.mapped_index(draco::PointIndex(static_cast<uint32_t>(p)));
      bool ok = false;
      switch (type) {
        case 5126: { float v[4]; ok = att.ConvertValue<float>(i, static_cast<int8_t>(comps), v); Put(out, v, comps); break; }
        case 5121: { uint8_t v[4]; ok = att.ConvertValue<uint8_t>(i, static_cast<int8_t>(comps), v); Put(out, v, comps); break; }
        case 5120: { int8_t v[4]; ok = att.ConvertValue<int8_t>(i, static_cast<int8_t>(comps), v); Put(out, v, comps); break; }
        case 5123: { uint16_t v[4]; ok = att.ConvertValue<uint16_t>(i, static_cast<int8_t>(comps), v); Put(out, v, comps); break; }
        case 5122: { int16_t v[4]; ok = att.ConvertValue<int16_t>(i, static_cast<int8_t>(comps), v); Put(out, v, comps); break; }
        case 5125: { uint32_t v[4]; ok = att.ConvertValue<uint32_t>(i, static_cast<int8_t>(comps), v); Put(out, v, comps); break; }
        default: Fail(where + " has an unknown component type");
      }
      if (!ok) Fail(where + " could not be converted from its Draco form");
      while (out.size() % 4) out.push_back(0);  // element alignment for 1- and 2-byte components
    }
    return out;
  }

  // Matrix types and unknown names give 0, which DecodeDraco turns into an error. Four is the
  // largest result, and the value arrays in AttributeBytes rely on that.
  static int Components(const std::string& type) {
    if (type == "SCALAR") return 1;
    if (type == "VEC2") return 2;
    if (type == "VEC3") return 3;
    if (type == "VEC4") return 4;
    return 0;
  }

  // Replaces each Draco primitive by ordinary accessors: the attributes that both the extension
  // and the primitive name, then the indices. Accessors keep their numbers, so the primitive's
  // references stay valid and only what the accessors point at changes.
  void DecodeDraco() {
    Json* meshes = Array("meshes");
    Json* accessors = Array("accessors");
    if (!meshes) return;
    for (size_t mi = 0; mi < meshes->size(); ++mi) {
      Json* prims = (*meshes)[mi].is_object() ? &(*meshes)[mi]["primitives"] : nullptr;
      if (!prims || !prims->is_array()) continue;
      for (size_t pi = 0; pi < prims->size(); ++pi) {
        Json& prim = (*prims)[pi];
        const Json* ext = Ext(prim, kDraco);
        if (!ext || !ext->is_object()) continue;
        const std::string where = "meshes[" + std::to_string(mi) + "].primitives[" + std::to_string(pi) + "] (Draco)";
        // These bytes lie in bin_ itself. The mesh is fully decoded before the first AddView,
        // which may move bin_.
        std::span<const uint8_t> bytes = ViewBytes(UInt(*ext, "bufferView", UINT64_MAX, where), where);
        draco::DecoderBuffer buffer;
        buffer.Init(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        draco::Decoder decoder;
        auto decoded = decoder.DecodeMeshFromBuffer(&buffer);
        if (!decoded.ok()) Fail(where + " could not be decoded: " + decoded.status().error_msg_string());
        const std::unique_ptr<draco::Mesh> mesh = std::move(decoded).value();
        const size_t points = mesh->num_points();
        // An estimate in place of the exact size: 64 bytes for each point's attributes and 12 for
        // each face's three 32-bit indices. 1000 points and 2000 faces count as 64000 + 24000 =
        // 88000 bytes.
        Grow(static_cast<uint64_t>(points) * 64 + static_cast<uint64_t>(mesh->num_faces()) * 12, where);
        const Json* atts = Member(*ext, "attributes");
        const Json* prim_atts = Member(prim, "attributes");
        if (!atts || !atts->is_object() || !prim_atts || !prim_atts->is_object() || !accessors)
          Fail(where + " has no attributes");
        for (auto it = atts->begin(); it != atts->end(); ++it) {
          const std::string aw = where + " " + it.key();
          const Json* acc_index = Member(*prim_atts, it.key().c_str());
          if (!acc_index) continue;  // an attribute the primitive does not use
          const uint64_t ai = acc_index->is_number_unsigned() ? acc_index->get<uint64_t>() : UINT64_MAX;
          if (ai >= accessors->size() || !(*accessors)[ai].is_object()) Fail(aw + " refers to an accessor that does not exist");
          if (!it->is_number_unsigned()) Fail(aw + " has no Draco attribute id");
          const draco::PointAttribute* att = mesh->GetAttributeByUniqueId(it->get<uint32_t>());
          if (!att) Fail(aw + " is not in the Draco data");
          // Primitives may share an accessor. The first one to reach it fills it, and later ones
          // leave it alone instead of adding the same data again.
          if (!written_.insert(ai).second) continue;
          Json& acc = (*accessors)[ai];
          const int comps = Components(Str(acc, "type"));
          if (comps == 0) Fail(aw + " has an accessor of a type Draco does not hold");
          const int type = static_cast<int>(UInt(acc, "componentType", 5126, aw));
          acc["bufferView"] = AddView(AttributeBytes(*att, points, comps, type, aw));
          // The old offset and sparse values described the former contents, so they are reset
          // along with the view.
          acc["byteOffset"] = 0;
          acc["count"] = points;
          acc.erase("sparse");
          int elem = comps * (type == 5126 || type == 5125 ? 4 : type == 5123 || type == 5122 ? 2 : 1);
          // AttributeBytes pads each element to 4 bytes, and the view has to say so. Three 8-bit
          // components take 3 bytes and get a stride of 4; three 16-bit ones take 6 and get 8.
          // Without the stride a reader would take the elements as tightly packed.
          if (elem % 4) (*Array("bufferViews")).back()["byteStride"] = Align4(static_cast<size_t>(elem));
        }
        if (const Json* idx = Member(prim, "indices")) {
          const uint64_t ai = idx->is_number_unsigned() ? idx->get<uint64_t>() : UINT64_MAX;
          if (ai >= accessors->size() || !(*accessors)[ai].is_object()) Fail(where + " indices refer to an accessor that does not exist");
          if (written_.insert(ai).second) {
            std::vector<uint8_t> out;
            out.reserve(static_cast<size_t>(mesh->num_faces()) * 12);
            for (draco::FaceIndex f(0); f < mesh->num_faces(); ++f)
              for (int k = 0; k < 3; ++k) {
                uint32_t v = mesh->face(f)[k].value();
                Put(out, &v, 1);
              }
            Json& acc = (*accessors)[ai];
            acc["bufferView"] = AddView(out);
            acc["byteOffset"] = 0;
            acc["count"] = static_cast<uint64_t>(mesh->num_faces()) * 3;
            // Indices are written as 32-bit values whatever the accessor held before, so its
            // component type has to follow.
            acc["componentType"] = 5125;
            acc.erase("sparse");
          }
        }
        DropExt(prim, kDraco);
      }
    }
  }

  // The extension's image replaces a fallback picture in "source". The index is copied out before
  // the extension is dropped.
  void UseWebp() {
    Json* textures = Array("textures");
    const Json* images = Array("images");
    if (!textures) return;
    for (size_t i = 0; i < textures->size(); ++i) {
      Json& t = (*textures)[i];
      const Json* ext = Ext(t, kWebp);
      if (!ext) continue;
      const uint64_t source = UInt(*ext, "source", UINT64_MAX, "textures[" + std::to_string(i) + "] (WebP)");
      if (!images || source >= images->size()) Fail("textures[" + std::to_string(i) + "] (WebP) has a source that does not exist");
      t["source"] = source;
      DropExt(t, kWebp);
    }
  }

  std::vector<uint8_t> Glb() const {
    std::string json = doc_.dump();
    while (json.size() % 4) json.push_back(' ');
    // The 12-byte file header, then 8 bytes of length and type before each of the two chunks. The
    // JSON was padded with spaces, which JSON ignores, and bin_ is already a multiple of 4 because
    // each append ends by padding it.
    const uint64_t total = 12 + 8 + json.size() + 8 + bin_.size();
    if (total > std::numeric_limits<uint32_t>::max()) Fail("the decoded file is too large");
    std::vector<uint8_t> out;
    out.reserve(static_cast<size_t>(total));
    // GLB numbers are little-endian, so the bytes are written lowest first whatever the host's
    // order.
    auto u32 = [&](uint32_t v) {
      for (int k = 0; k < 4; ++k) out.push_back(static_cast<uint8_t>(v >> (8 * k)));
    };
    u32(0x46546C67);
    u32(2);
    u32(static_cast<uint32_t>(total));
    u32(static_cast<uint32_t>(json.size()));
    u32(0x4E4F534A);
    out.insert(out.end(), json.begin(), json.end());
    u32(static_cast<uint32_t>(bin_.size()));
    u32(0x004E4942);
    out.insert(out.end(), bin_.begin(), bin_.end());
    return out;
  }

  Json doc_;
  std::span<const uint8_t> glb_bin_;
  uint64_t budget_;
  std::vector<uint8_t> bin_;
  // Indexed by the input's buffer number: the start in bin_ and the length without padding.
  std::vector<size_t> base_, size_;
  std::vector<bool> has_data_;
  std::map<size_t, std::pair<size_t, size_t>> decoded_view_;  // view -> offset, length in bin_
  std::set<uint64_t> written_;                                 // accessors filled from Draco data
};

}  // namespace

// Goes by the extensionsUsed list alone; the views, primitives and textures are not searched.
bool NeedsUnpacking(const Json& root) {
  const Json* used = Member(root, "extensionsUsed");
  if (!used || !used->is_array()) return false;
  for (const Json& e : *used) {
    if (!e.is_string()) continue;
    const std::string n = e.get<std::string>();
    if (n == kDraco || n == kWebp || std::find(std::begin(kMeshopt), std::end(kMeshopt), n) != std::end(kMeshopt))
      return true;
  }
  return false;
}

// `max_decoded_bytes` is held against the whole binary chunk, so the input's own buffers use up
// part of it.
std::vector<uint8_t> UnpackGltf(const Json& root, std::span<const uint8_t> glb_bin, uint64_t max_decoded_bytes) {
  return Unpacker(root, glb_bin, max_decoded_bytes).Run();
}

}  // namespace tv
