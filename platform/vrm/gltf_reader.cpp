/*
 * Turns the bytes of a GLB or glTF JSON file into a GltfAsset with checked indices, mirrored into
 * the engine's frame. ReadGltf drives it: split the container, parse the JSON, unpack a compressed
 * file and start over on the result, check the JSON, then let tinygltf parse it and decode the
 * pictures. The Read functions then run in a fixed order, since materials are checked against
 * textures, meshes against materials, and skins and animations against nodes and meshes. One
 * Accessors object serves them and keeps a single budget of decoded bytes. Bad input is refused
 * through Fail, which throws a FormatError.
 */
#include "platform/vrm/gltf_reader.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <limits>
#include <string>
#include <type_traits>

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/jobs.h"
#include "platform/numbers.h"
#include "platform/vrm/gltf_unpack.h"

namespace tv {

namespace {

constexpr uint32_t kGlbMagic = 0x46546C67;  // "glTF"
// Chunk types are four letters read as a little-endian number: the bytes 4A 53 4F 4E spell JSON,
// and 42 49 4E 00 spell BIN with a zero byte.
constexpr uint32_t kChunkJson = 0x4E4F534A;
constexpr uint32_t kChunkBin = 0x004E4942;

// Does not return, so the code after a check can rely on what was checked. The reason defaults to
// Damaged; detail carries extra data, such as the name of an unsupported extension.
[[noreturn]] void Fail(const std::string& what, Refusal why = Refusal::Damaged, std::string detail = {}) {
  throw FormatError("glTF: " + what, why, std::move(detail));
}

// Puts the value together from single bytes, so it needs neither an aligned pointer nor a
// little-endian host. The caller makes sure that four bytes are there.
uint32_t ReadU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

// Views into the caller's bytes, not copies, so they are valid only as long as those bytes are.
// has_bin tells an empty binary chunk from a missing one.
struct GlbParts {
  std::string_view json;
  std::span<const uint8_t> bin;
  bool has_bin = false;
};

// Walks the chunks by the lengths they declare. Bytes after the declared total are ignored, chunk
// 0 must be the JSON, and binary data is taken only from chunk 1; other later chunks are stepped
// over.
GlbParts SplitGlb(std::span<const uint8_t> bytes) {
  if (bytes.size() < 12) Fail("file is truncated (no complete GLB header)", Refusal::Truncated);
  if (ReadU32(bytes.data()) != kGlbMagic) Fail("wrong magic (not a GLB file)", Refusal::NotGltf);
  uint32_t version = ReadU32(bytes.data() + 4);
  if (version != 2) Fail("unsupported GLB version " + std::to_string(version));
  uint64_t total = ReadU32(bytes.data() + 8);
  if (total > bytes.size())
    Fail("file is truncated (header says " + std::to_string(total) + " bytes, file has " +
             std::to_string(bytes.size()) + ")",
         Refusal::Truncated);
  // The smallest file let through is the 12-byte header with one 8-byte chunk header.
  if (total < 20) Fail("file is truncated (no JSON chunk)", Refusal::Truncated);
  GlbParts parts;
  uint64_t pos = 12;
  int chunk = 0;
  while (pos + 8 <= total) {
    // Lengths and positions are held in 64 bits, so adding a 32-bit length from the file cannot
    // wrap around and slip past the check against total.
    uint64_t len = ReadU32(bytes.data() + pos);
    uint32_t type = ReadU32(bytes.data() + pos + 4);
    uint64_t start = pos + 8;
    if (start + len > total)
      Fail("file is truncated (chunk " + std::to_string(chunk) + " runs past the end of the file)", Refusal::Truncated);
    if (chunk == 0) {
      if (type != kChunkJson) Fail("first chunk is not JSON");
      parts.json = std::string_view(reinterpret_cast<const char*>(bytes.data() + start), static_cast<size_t>(len));
    } else if (type == kChunkBin && !parts.has_bin && chunk == 1) {
      parts.bin = bytes.subspan(static_cast<size_t>(start), static_cast<size_t>(len));
      parts.has_bin = true;
    }
    // With a total of 168 and 100 bytes of JSON, the chunk headers are at 12 and 12 + 8 + 100 =
    // 120, and the second chunk's data runs from 128 to 168.
    pos = start + len;
    ++chunk;
  }
  if (chunk == 0) Fail("file is truncated (no JSON chunk)", Refusal::Truncated);
  if (pos != total && total - pos < 8 && total - pos > 0) {
    // Trailing bytes shorter than a chunk header: tolerated padding.
  }
  return parts;
}

// ---------------------------------------------------------------- JSON pre-checks
// Run before tinygltf sees the document, so that it never reads past a buffer.

uint64_t JsonUInt(const Json& obj, const char* key, uint64_t def, const std::string& where) {
  // A missing member gives def, while one of the wrong kind refuses the file. Callers pass
  // UINT64_MAX as def for a required index, so that a missing one fails their range check.
  auto it = obj.find(key);
  if (it == obj.end()) return def;
  if (!it->is_number()) Fail(where + "." + key + " is not a number");
  if (std::optional<uint64_t> v = CheckedNumber<uint64_t>(*it)) return *v;
  Fail(where + "." + key + " is not a whole non-negative number");
}

// Returns null for an absent member, so callers can skip an optional section. The pointer refers
// into root and is valid as long as root is unchanged.
const Json* JsonArray(const Json& root, const char* key) {
  auto it = root.find(key);
  if (it == root.end()) return nullptr;
  if (!it->is_array()) Fail(std::string("\"") + key + "\" is not an array");
  return &*it;
}

// With position 0, rfind looks only at the start of the string, so this is a prefix test.
bool IsDataUri(const std::string& uri) { return uri.rfind("data:", 0) == 0; }

// Goes through the sections in order of dependence: buffer lengths are gathered first, views are
// held against them, and images and accessors against the number of views. glb is null for plain
// JSON, where each buffer must then carry a data URI.
void PrecheckJson(const Json& root, const GlbParts* glb) {
  if (!root.is_object()) Fail("the JSON document is not an object");
  std::vector<uint64_t> buffer_len;
  if (const Json* buffers = JsonArray(root, "buffers")) {
    for (size_t i = 0; i < buffers->size(); ++i) {
      const Json& b = (*buffers)[i];
      std::string where = "buffers[" + std::to_string(i) + "]";
      if (!b.is_object()) Fail(where + " is not an object");
      uint64_t len = JsonUInt(b, "byteLength", 0, where);
      auto uri = b.find("uri");
      if (uri != b.end()) {
        if (!uri->is_string()) Fail(where + ".uri is not a string");
        if (!IsDataUri(uri->get<std::string>()))
          Fail(where + " refers to an outside file; only self-contained models are accepted");
        // A base64 data URI holds at most 3/4 of its length.
        if (len > uri->get<std::string>().size()) Fail(where + ".byteLength is longer than its data");
      } else {
        // Only buffer 0 of a GLB may leave out its uri, as it stands for the binary chunk. The
        // chunk may be longer than byteLength, since it can end in padding.
        if (!glb || i != 0 || !glb->has_bin) Fail(where + " has no data");
        if (len > glb->bin.size()) Fail(where + ".byteLength runs past the binary chunk");
      }
      if (len == 0) Fail(where + ".byteLength is 0");
      // Positions here match those in the buffers array, because an entry that fails a check
      // throws instead of being passed over.
      buffer_len.push_back(len);
    }
  }
  size_t view_count = 0;
  if (const Json* views = JsonArray(root, "bufferViews")) {
    view_count = views->size();
    for (size_t i = 0; i < views->size(); ++i) {
      const Json& v = (*views)[i];
      std::string where = "bufferViews[" + std::to_string(i) + "]";
      if (!v.is_object()) Fail(where + " is not an object");
      uint64_t buf = JsonUInt(v, "buffer", UINT64_MAX, where);
      if (buf >= buffer_len.size()) Fail(where + ".buffer is out of range");
      uint64_t off = JsonUInt(v, "byteOffset", 0, where);
      uint64_t len = JsonUInt(v, "byteLength", 0, where);
      if (len == 0) Fail(where + ".byteLength is 0");
      // Compares len with the room left after off instead of adding the two, since the sum could
      // wrap around. In a buffer of 100 bytes with off 90, a len of 10 passes and 11 is refused.
      if (off > buffer_len[buf] || len > buffer_len[buf] - off) Fail(where + " runs past the end of its buffer");
      uint64_t stride = JsonUInt(v, "byteStride", 0, where);
      // 0 means that no stride is given and the elements are tightly packed; Accessors::Read
      // treats it so.
      if (stride != 0 && (stride < 4 || stride > 252)) Fail(where + ".byteStride is out of range");
    }
  }
  if (const Json* images = JsonArray(root, "images")) {
    for (size_t i = 0; i < images->size(); ++i) {
      const Json& im = (*images)[i];
      std::string where = "images[" + std::to_string(i) + "]";
      if (!im.is_object()) Fail(where + " is not an object");
      auto uri = im.find("uri");
      if (uri != im.end()) {
        if (!uri->is_string()) Fail(where + ".uri is not a string");
        if (!IsDataUri(uri->get<std::string>()))
          Fail(where + " refers to an outside file; only self-contained models are accepted");
      }
      // A picture needs a view or a uri. When it has both, both are checked.
      if (im.contains("bufferView")) {
        uint64_t v = JsonUInt(im, "bufferView", UINT64_MAX, where);
        if (v >= view_count) Fail(where + ".bufferView is out of range");
      } else if (uri == im.end()) {
        Fail(where + " has neither a uri nor a bufferView");
      }
    }
  }
  // Integer members tinygltf reads into int: keep them in range.
  static const char* kArrays[] = {"accessors", "meshes", "nodes", "skins", "textures", "materials", "animations",
                                  "samplers", "scenes"};
  // Later code looks up members in these entries without testing them again, as ReadMaterials
  // does, so each must be an object.
  for (const char* name : kArrays) {
    if (const Json* arr = JsonArray(root, name))
      for (const Json& e : *arr)
        if (!e.is_object()) Fail(std::string(name) + " holds a value that is not an object");
  }
  if (const Json* accessors = JsonArray(root, "accessors")) {
    for (size_t i = 0; i < accessors->size(); ++i) {
      const Json& a = (*accessors)[i];
      std::string where = "accessors[" + std::to_string(i) + "]";
      uint64_t count = JsonUInt(a, "count", 0, where);
      // A fixed bound that holds for any options; the caller's own limit, max_accessor_count, is
      // applied by Accessors::Get.
      if (count > (1ull << 31)) Fail(where + ".count is too large");
      // The value itself is not needed here, only the check that it is a whole non-negative
      // number. Whether it lies within the view is tested in ViewRange.
      JsonUInt(a, "byteOffset", 0, where);
      if (a.contains("bufferView") && JsonUInt(a, "bufferView", 0, where) >= view_count)
        Fail(where + ".bufferView is out of range");
      auto sp = a.find("sparse");
      if (sp != a.end()) {
        if (!sp->is_object()) Fail(where + ".sparse is not an object");
        uint64_t sc = JsonUInt(*sp, "count", 0, where + ".sparse");
        // Sparse entries replace elements of the accessor, so there cannot be more of them than
        // elements.
        if (sc > count) Fail(where + ".sparse.count is larger than the accessor");
        for (const char* part : {"indices", "values"}) {
          auto p = sp->find(part);
          if (p == sp->end() || !p->is_object()) Fail(where + ".sparse." + part + " is missing");
          std::string pw = where + ".sparse." + part;
          if (JsonUInt(*p, "bufferView", UINT64_MAX, pw) >= view_count) Fail(pw + ".bufferView is out of range");
          if (JsonUInt(*p, "byteOffset", 0, pw) > (1ull << 31)) Fail(pw + ".byteOffset is too large");
        }
      }
    }
  }
}

// ---------------------------------------------------------------- image decoding
// tinygltf hands over each picture's encoded bytes; they are kept and decoded
// side by side on the job pool once the file is parsed.
struct ImageContext {
  // Not owned: it points to the options given to ReadGltf, where the context is a local variable.
  const GltfReadOptions* options = nullptr;
  // Indexed by the picture's position in the file, as are given and images.
  std::vector<std::vector<uint8_t>> encoded;
  std::vector<char> given;  // tinygltf handed over picture i
  // An entry stays null when its picture was not handed over or not decoded.
  std::vector<std::shared_ptr<const Image>> images;
  std::string error;
};

// Stands in for tinygltf's own decoding: it only copies the encoded bytes and leaves the work to
// DecodeImages. With decode_images off it still returns true, so that the rest of the model is
// read.
bool LoadImageCallback(tinygltf::Image*, const int index, std::string*, std::string*, int, int,
                       const unsigned char* bytes, int size, void* user) {
  auto* ctx = static_cast<ImageContext*>(user);
  if (index < 0 || size < 0) return false;
  const size_t i = static_cast<size_t>(index);
  // Both arrays grow together, so given[i] exists wherever encoded[i] does. A picture that
  // tinygltf passes over leaves an empty slot with given at 0.
  if (i >= ctx->encoded.size()) {
    ctx->encoded.resize(i + 1);
    ctx->given.resize(i + 1, 0);
  }
  if (ctx->options->decode_images) {
    ctx->encoded[i].assign(bytes, bytes + size);
    ctx->given[i] = 1;
  }
  return true;
}

// Decodes the kept pictures. The pixel budget is shared: once the pictures
// decoded so far pass it, the rest are not decoded and the first failing
// picture (by index) is reported.
void DecodeImages(ImageContext& ctx) {
  const size_t n = ctx.encoded.size();
  ctx.images.assign(n, nullptr);
  if (!ctx.options->decode_images || n == 0) return;
  // One slot for each picture. A job writes only to the slots of its own index, so the arrays need
  // no lock; only the pixel total is shared, and it is atomic.
  std::vector<std::string> errors(n);
  std::atomic<uint64_t> total{0};
  const uint64_t budget = ctx.options->max_total_pixels;
  Jobs::ParallelFor(n, [&](size_t i) {
    if (!ctx.given[i]) return;
    try {
      const std::string over = "the pictures together are larger than " + std::to_string(budget) + " pixels";
      // Saves the cost of decoding once the budget is spent. The check that counts this picture
      // comes after decoding, when its size is known.
      if (total.load() > budget) throw FormatError(over);
      auto decoded = std::make_shared<Image>(DecodeImage(ctx.encoded[i], ctx.options->image_limits));
      // Widened before multiplying, because width times height of a large picture may not fit in
      // an int.
      const uint64_t pixels = static_cast<uint64_t>(decoded->Width()) * static_cast<uint64_t>(decoded->Height());
      // fetch_add returns the sum before this picture, so pixels is added once more. With a budget
      // of 100 and 80 counted, a picture of 30 gives 80 + 30 = 110 and fails. The total stays
      // raised, which makes pictures that start later stop at the check above.
      if (total.fetch_add(pixels) + pixels > budget) throw FormatError(over);
      ctx.images[i] = std::move(decoded);
    } catch (const std::exception& e) {
      // The failure is kept as text instead of leaving the job, so it can be reported with the
      // picture's index once the loop is done.
      errors[i] = e.what();
    }
    // Swapping with an empty vector frees the encoded bytes at once, while clear would keep their
    // memory.
    std::vector<uint8_t>().swap(ctx.encoded[i]);
  });
  for (size_t i = 0; i < n; ++i)
    if (!errors[i].empty()) {
      ctx.error = "images[" + std::to_string(i) + "]: " + errors[i];
      return;
    }
}

// These callbacks take the place of tinygltf's file access, so a path named inside a model opens
// nothing: no file seems to exist, and reading and writing report failure.
bool RefuseFileExists(const std::string&, void*) { return false; }
std::string KeepPath(const std::string& p, void*) { return p; }
bool RefuseRead(std::vector<unsigned char>*, std::string* err, const std::string& path, void*) {
  if (err) *err += "outside file \"" + path + "\" refused";
  return false;
}
bool RefuseWrite(std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
  if (err) *err += "writing refused";
  return false;
}

// ---------------------------------------------------------------- accessors
// Decoded vertex data may be this many times the file's size (attributes
// shared by several primitives are decoded for each), plus a floor for
// small files; compressed files decode to more.
constexpr uint64_t kDecodeFactor = 16;
// Used only for files that NeedsUnpacking picks out, to limit both the unpacking and the read that
// follows it.
constexpr uint64_t kCompressedDecodeFactor = 256;
constexpr uint64_t kDecodeFloor = 16ull << 20;

// Grows with the file but stops at the caller's limit. A file of 1 MiB may decode to 16 + 16 * 1 =
// 32 MiB, or to 16 + 256 * 1 = 272 MiB with the factor for compressed files, unless
// max_decoded_bytes is lower.
uint64_t DecodedBudget(uint64_t input_bytes, const GltfReadOptions& o, uint64_t factor = kDecodeFactor) {
  return std::min(o.max_decoded_bytes, kDecodeFloor + factor * input_bytes);
}

// Reads typed arrays out of the parsed model. Floats and UInts check the type and hand Read the
// functions that store elements; Read gets its pointers from ViewRange, which checks bounds first.
// The object refers to the model and the options, which must outlive it, and adds up the decoded
// size over its reads, so one object has to serve the whole file for the budget to hold.
class Accessors {
public:
  Accessors(const tinygltf::Model& m, const GltfReadOptions& o, uint64_t input_bytes)
      : m_(m), o_(o), input_bytes_(input_bytes), budget_limit_(DecodedBudget(input_bytes, o)) {}

  // Tells a caller what the flat array cannot: 12 values of COLOR_0 may be four VEC3 or three VEC4
  // elements.
  struct Info {
    size_t count = 0;
    int comps = 0;
  };

  // Reads accessor `index` as floats (normalised integers scaled as glTF
  // says), checking that its type is one of `types` (tinygltf type codes).
  std::vector<float> Floats(int index, std::initializer_list<int> types, const std::string& what, Info* info = nullptr,
                            bool allow_ints = true) {
    const tinygltf::Accessor& a = Get(index, what);
    CheckType(a, types, what);
    if (!allow_ints && a.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT) Fail(what + " is not made of floats");
    int comps = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a.type));
    std::vector<float> out;
    // Stored floats already have the layout of the output, so whole runs can be copied. Other
    // component types go through ToFloat one by one.
    if (a.componentType == TINYGLTF_COMPONENT_TYPE_FLOAT)
      Read(a, comps, what, [&](size_t n) { out.resize(n); }, [&](size_t i, int c, const uint8_t* p) {
        // The output is flat: component 2 of VEC3 element 4 goes to 4 * 3 + 2 = 14. memcpy is used
        // because p need not be aligned for a float.
        std::memcpy(&out[i * comps + c], p, 4);
      }, [&](size_t i, const uint8_t* p, size_t bytes) { std::memcpy(&out[i * comps], p, bytes); });
    else
      Read(a, comps, what, [&](size_t n) { out.resize(n); },
           [&](size_t i, int c, const uint8_t* p) { out[i * comps + c] = ToFloat(a, p); });
    // Callers rely on this: positions, weights, matrices and key times are finite once read and
    // are not tested again.
    for (float f : out)
      if (!std::isfinite(f)) Fail(what + " holds a number that is not finite");
    if (info) *info = {a.count, comps};
    return out;
  }

  std::vector<uint32_t> UInts(int index, std::initializer_list<int> types, const std::string& what,
                              Info* info = nullptr) {
    const tinygltf::Accessor& a = Get(index, what);
    CheckType(a, types, what);
    // Float and signed components are refused, so an index cannot be negative. The three types
    // left are widened to 32 bits.
    if (a.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE &&
        a.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT &&
        a.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT)
      Fail(what + " is not made of unsigned integers");
    int comps = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a.type));
    std::vector<uint32_t> out;
    // Only 32-bit values match the output's layout and can be copied in runs; the narrower ones
    // are widened by ToUInt.
    if (a.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT)
      Read(a, comps, what, [&](size_t n) { out.resize(n); }, [&](size_t i, int c, const uint8_t* p) {
        std::memcpy(&out[i * comps + c], p, 4);
      }, [&](size_t i, const uint8_t* p, size_t bytes) { std::memcpy(&out[i * comps], p, bytes); });
    else if (a.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT)
      Read(a, comps, what, [&](size_t n) { out.resize(n); },
           [&](size_t i, int c, const uint8_t* p) { out[i * comps + c] = ToUInt(TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, p); });
    else
      Read(a, comps, what, [&](size_t n) { out.resize(n); },
           [&](size_t i, int c, const uint8_t* p) { out[i * comps + c] = ToUInt(a.componentType, p); });
    if (info) *info = {a.count, comps};
    return out;
  }

  size_t Count(int index, const std::string& what) { return Get(index, what).count; }

private:
  // Reads start here, so a bad index is refused and the element count is limited before a size is
  // worked out from it.
  const tinygltf::Accessor& Get(int index, const std::string& what) {
    if (index < 0 || static_cast<size_t>(index) >= m_.accessors.size()) Fail(what + " accessor is out of range");
    const tinygltf::Accessor& a = m_.accessors[static_cast<size_t>(index)];
    if (a.count > o_.max_accessor_count) Fail(what + " has too many elements (" + std::to_string(a.count) + ")");
    return a;
  }

  static void CheckType(const tinygltf::Accessor& a, std::initializer_list<int> types, const std::string& what) {
    if (std::find(types.begin(), types.end(), a.type) == types.end()) Fail(what + " has the wrong element type");
    // tinygltf reports an unknown component type with a size below 1, which Read would turn into a
    // huge unsigned element size.
    if (tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(a.componentType)) <= 0)
      Fail(what + " has an unknown component type");
  }

  static float ToFloat(const tinygltf::Accessor& a, const uint8_t* p) {
    switch (a.componentType) {
      case TINYGLTF_COMPONENT_TYPE_FLOAT: {
        float f;
        std::memcpy(&f, p, 4);
        return f;
      }
      case TINYGLTF_COMPONENT_TYPE_BYTE: {
        int8_t v = static_cast<int8_t>(*p);
        // Signed types have one more negative step than positive ones: 127 gives 1 and -127 gives
        // -1, but -128 / 127 is about -1.008, so the result is held at -1. Shorts are treated
        // alike with 32767.
        return a.normalized ? std::max(v / 127.0f, -1.0f) : static_cast<float>(v);
      }
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return a.normalized ? *p / 255.0f : static_cast<float>(*p);
      case TINYGLTF_COMPONENT_TYPE_SHORT: {
        int16_t v;
        std::memcpy(&v, p, 2);
        return a.normalized ? std::max(v / 32767.0f, -1.0f) : static_cast<float>(v);
      }
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
        uint16_t v;
        std::memcpy(&v, p, 2);
        return a.normalized ? v / 65535.0f : static_cast<float>(v);
      }
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
        uint32_t v;
        std::memcpy(&v, p, 4);
        // A float holds whole numbers exactly only up to 2^24, so larger values are rounded.
        return static_cast<float>(v);
      }
      default: return 0;
    }
  }

  // Any type other than byte and short is read as 32 bits, so the caller must first have limited
  // type to the three unsigned kinds, as UInts and the sparse part of Read do.
  static uint32_t ToUInt(int type, const uint8_t* p) {
    if (type == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE) return *p;
    if (type == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT) {
      uint16_t v;
      std::memcpy(&v, p, 2);
      return v;
    }
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
  }

  // The bytes of buffer view `view` from `offset` for `count` elements of
  // `elem` bytes at `stride`; refused when any of it lies outside.
  const uint8_t* ViewRange(int view, uint64_t offset, uint64_t count, uint64_t elem, uint64_t stride,
                           const std::string& what) {
    // Checks from the outside in: view, buffer, view within buffer, range within view.
    // PrecheckJson holds a data URI only to a rough bound, so the test here is against the bytes
    // actually decoded.
    if (view < 0 || static_cast<size_t>(view) >= m_.bufferViews.size()) Fail(what + " buffer view is out of range");
    const tinygltf::BufferView& bv = m_.bufferViews[static_cast<size_t>(view)];
    if (bv.buffer < 0 || static_cast<size_t>(bv.buffer) >= m_.buffers.size()) Fail(what + " buffer is out of range");
    const tinygltf::Buffer& b = m_.buffers[static_cast<size_t>(bv.buffer)];
    if (bv.byteOffset > b.data.size() || bv.byteLength > b.data.size() - bv.byteOffset)
      Fail(what + " buffer view runs past the end of its buffer");
    // With no elements, count - 1 below would wrap around. The pointer returned in this case must
    // not be read from.
    if (count == 0) return b.data.data();
    // The last element needs its own size, not a full stride: 3 elements of 12 bytes at stride 16
    // take 2 * 16 + 12 = 44 bytes, not 48. The test for need below offset is there for a sum that
    // wrapped around.
    uint64_t need = offset + (count - 1) * stride + elem;
    if (offset > bv.byteLength || need > bv.byteLength || need < offset)
      Fail(what + " runs past the end of its buffer view");
    return b.data.data() + bv.byteOffset + offset;
  }

  // Elements go to put(i, component, bytes) one component at a time, or,
  // when the stored layout is the output's, to copy(first element, bytes,
  // byte count) a run at a time.
  struct NoCopy {
    // Only its type matters: Read compares it at compile time and then leaves out the branch that
    // would call copy.
    void operator()(size_t, const uint8_t*, size_t) const {}
  };
  // The order of steps is fixed: bounds, budget, alloc, stored elements, sparse replacements.
  // alloc must leave zeros behind, because an accessor without a buffer view stands for zeros and
  // only its sparse entries are written.
  template <typename Alloc, typename Put, typename Copy = NoCopy>
  void Read(const tinygltf::Accessor& a, int comps, const std::string& what, Alloc alloc, Put put, Copy copy = {}) {
    constexpr bool kCopies = !std::is_same_v<Copy, NoCopy>;
    // The cast to unsigned relies on CheckType, which both callers run first and which refuses
    // sizes below 1.
    const uint64_t csize = static_cast<uint64_t>(tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(a.componentType)));
    const uint64_t elem = csize * static_cast<uint64_t>(comps);
    const uint64_t n = a.count;
    // The data is checked against its buffer, and the decoded size against
    // the budget, before anything is allocated.
    const uint8_t* base = nullptr;
    uint64_t stride = elem;
    if (a.bufferView >= 0) {
      const tinygltf::BufferView& bv = m_.bufferViews.at(static_cast<size_t>(a.bufferView));
      // Interleaved vertex data has a stride larger than its elements. Without a byteStride the
      // elements follow each other directly and stride stays at elem.
      if (bv.byteStride) stride = bv.byteStride;
      if (stride < elem) Fail(what + " has a byte stride shorter than its elements");
      base = ViewRange(a.bufferView, a.byteOffset, n, elem, stride, what);
    }
    // Counts 4 bytes for each component, the size in the output, whatever the stored type: 1000
    // VEC3 of bytes cost 12000. The sum is not lowered when an array is freed, so it covers all
    // reads made through this object.
    budget_ += n * static_cast<uint64_t>(comps) * 4;
    if (budget_ > budget_limit_)
      Fail("the decoded vertex data is larger than " + std::to_string(budget_limit_) + " bytes, more than a file of " +
           std::to_string(input_bytes_) + " bytes can hold");
    alloc(static_cast<size_t>(n * static_cast<uint64_t>(comps)));
    if (base) {
      if constexpr (kCopies) {
        // Tightly packed elements form a single run. Otherwise each element is a run of its own,
        // and the bytes between them are skipped.
        if (stride == elem) {
          if (n > 0) copy(0, base, static_cast<size_t>(n * elem));
        } else {
          for (uint64_t i = 0; i < n; ++i) copy(static_cast<size_t>(i), base + i * stride, static_cast<size_t>(elem));
        }
      } else {
        for (uint64_t i = 0; i < n; ++i)
          for (int c = 0; c < comps; ++c) put(static_cast<size_t>(i), c, base + i * stride + static_cast<uint64_t>(c) * csize);
      }
    }
    // Sparse values overwrite what was written above, so this part must come last. They are
    // tightly packed in their own view, whatever the stride of the main data, and have the
    // accessor's component type.
    if (a.sparse.isSparse) {
      if (a.sparse.count < 0 || static_cast<uint64_t>(a.sparse.count) > n)
        Fail(what + " sparse count is larger than the accessor");
      if (a.sparse.indices.byteOffset < 0 || a.sparse.values.byteOffset < 0)
        Fail(what + " sparse offset is negative");
      const uint64_t sc = static_cast<uint64_t>(a.sparse.count);
      int itype = a.sparse.indices.componentType;
      if (itype != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE && itype != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT &&
          itype != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT)
        Fail(what + " sparse indices are not unsigned integers");
      uint64_t isize = static_cast<uint64_t>(tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(itype)));
      const uint8_t* idx = ViewRange(a.sparse.indices.bufferView, static_cast<uint64_t>(a.sparse.indices.byteOffset), sc,
                                     isize, isize, what + " sparse indices");
      const uint8_t* val = ViewRange(a.sparse.values.bufferView, static_cast<uint64_t>(a.sparse.values.byteOffset), sc,
                                     elem, elem, what + " sparse values");
      for (uint64_t s = 0; s < sc; ++s) {
        uint32_t target = ToUInt(itype, idx + s * isize);
        // The index comes from the file and is used directly as a position in the output, so each
        // one is tested.
        if (target >= n) Fail(what + " sparse index " + std::to_string(target) + " is past the accessor");
        // put is used here even when runs were copied above, since the targets can be scattered.
        for (int c = 0; c < comps; ++c) put(target, c, val + s * elem + static_cast<uint64_t>(c) * csize);
      }
    }
  }

  const tinygltf::Model& m_;
  const GltfReadOptions& o_;
  uint64_t input_bytes_;
  uint64_t budget_limit_;
  // Output bytes counted so far, over all calls of Read.
  uint64_t budget_ = 0;
};

// ---------------------------------------------------------------- conversion
std::vector<Vector3> ToVec3(const std::vector<float>& f, const Mirror& mir, bool mirror) {
  // Positions, normals, tangents and morph deltas can share this path: the mirror plane passes
  // through the origin, so points and directions alike just change the sign of one component.
  std::vector<Vector3> out(f.size() / 3);
  for (size_t i = 0; i < out.size(); ++i) {
    Vector3 v(f[i * 3], f[i * 3 + 1], f[i * 3 + 2]);
    out[i] = mirror ? mir.Point(v) : v;
  }
  return out;
}

// Any other value becomes Repeat, which is glTF's default.
GltfWrap ToWrap(int w) {
  if (w == TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE) return GltfWrap::Clamp;
  if (w == TINYGLTF_TEXTURE_WRAP_MIRRORED_REPEAT) return GltfWrap::Mirror;
  return GltfWrap::Repeat;
}

// Lenient, unlike JsonUInt: a member that gives no usable number yields def, so an odd material
// setting does not cost the whole model.
float JsonFloat(const Json& obj, const char* key, float def) {
  auto it = obj.find(key);
  if (it == obj.end()) return def;
  return CheckedNumber<float>(*it).value_or(def);
}

Vector3 JsonVec3(const Json& obj, const char* key, Vector3 def) {
  auto it = obj.find(key);
  if (it == obj.end() || !it->is_array() || it->size() < 3) return def;
  Vector3 v = def;
  for (int i = 0; i < 3; ++i) {
    // Each component falls back on its own, so one unusable entry does not discard the other two.
    v[i] = CheckedNumber<float>((*it)[static_cast<size_t>(i)]).value_or(v[i]);
  }
  return v;
}

// Gives an unset reference when info is absent or has no whole-number index, but refuses the file
// for an index out of range. texture_count must be final by then, so ReadTextures runs before
// ReadMaterials.
GltfTextureRef ReadTextureRef(const Json* info, size_t texture_count) {
  GltfTextureRef r;
  if (!info || !info->is_object()) return r;
  auto idx = info->find("index");
  if (idx == info->end() || !idx->is_number_integer()) return r;
  std::optional<int> i = CheckedNumber<int>(*idx);
  if (!i || *i < 0 || static_cast<size_t>(*i) >= texture_count) Fail("a material refers to a texture that does not exist");
  r.texture = *i;
  auto tc = info->find("texCoord");
  // ReadMeshes keeps two UV sets, so the set is limited to 0 and 1.
  if (tc != info->end() && tc->is_number_integer()) r.tex_coord = ClampedNumber<int>(*tc, 0, 1, 0);
  // One field serves both names: occlusion textures have a strength, normal and shading shift
  // textures a scale. With neither, it is 1.
  r.amount = JsonFloat(*info, info->contains("strength") ? "strength" : "scale", 1.0f);
  auto ext = info->find("extensions");
  if (ext != info->end() && ext->is_object()) {
    auto tt = ext->find("KHR_texture_transform");
    if (tt != ext->end() && tt->is_object()) {
      // Takes both numbers or neither: if one is unusable, the whole pair falls back to def.
      auto pair = [&](const char* key, Vector2 def) {
        auto v = tt->find(key);
        if (v == tt->end() || !v->is_array() || v->size() < 2) return def;
        std::optional<float> x = CheckedNumber<float>((*v)[0]), y = CheckedNumber<float>((*v)[1]);
        return x && y ? Vector2(*x, *y) : def;
      };
      r.offset = pair("offset", Vector2(0.0f));
      r.scale = pair("scale", Vector2(1.0f));
      r.rotation = JsonFloat(*tt, "rotation", 0.0f);
      // A texCoord inside the transform overrides the one outside it, so it has to be read last.
      auto tco = tt->find("texCoord");
      if (tco != tt->end() && tco->is_number_integer()) r.tex_coord = ClampedNumber<int>(*tco, 0, 1, 0);
    }
  }
  return r;
}

// Accepts null and values that are not objects and gives null for them, so that lookups can be
// nested without a test after each step, as TargetNames does with extras and targetNames.
const Json* Member(const Json* obj, const char* key) {
  if (!obj || !obj->is_object()) return nullptr;
  auto it = obj->find(key);
  return it == obj->end() ? nullptr : &*it;
}

// A member left out gets the same default that MToonParams starts with. Odd numbers are tolerated,
// but a texture index out of range still refuses the file through ReadTextureRef.
void ReadMToon(const Json& ext, GltfMaterial& mat, size_t tex_count) {
  MToonParams& t = mat.mtoon;
  mat.has_mtoon = true;
  auto tz = ext.find("transparentWithZWrite");
  if (tz != ext.end() && tz->is_boolean()) t.transparent_with_z_write = tz->get<bool>();
  if (auto q = ext.find("renderQueueOffsetNumber"); q != ext.end())
    t.render_queue_offset = ClampedNumber<int>(*q, -9, 9, 0);
  t.shade_color = JsonVec3(ext, "shadeColorFactor", Vector3(1.0f));
  t.shade_multiply_texture = ReadTextureRef(Member(&ext, "shadeMultiplyTexture"), tex_count);
  t.shading_shift = JsonFloat(ext, "shadingShiftFactor", 0);
  t.shading_shift_texture = ReadTextureRef(Member(&ext, "shadingShiftTexture"), tex_count);
  t.shading_toony = JsonFloat(ext, "shadingToonyFactor", 0.9f);
  t.gi_equalization = JsonFloat(ext, "giEqualizationFactor", 0.9f);
  t.matcap = JsonVec3(ext, "matcapFactor", Vector3(1.0f));
  t.matcap_texture = ReadTextureRef(Member(&ext, "matcapTexture"), tex_count);
  t.rim_color = JsonVec3(ext, "parametricRimColorFactor", Vector3(0.0f));
  t.rim_multiply_texture = ReadTextureRef(Member(&ext, "rimMultiplyTexture"), tex_count);
  t.rim_lighting_mix = JsonFloat(ext, "rimLightingMixFactor", 1);
  t.rim_fresnel_power = JsonFloat(ext, "parametricRimFresnelPowerFactor", 5);
  t.rim_lift = JsonFloat(ext, "parametricRimLiftFactor", 0);
  auto om = ext.find("outlineWidthMode");
  if (om != ext.end() && om->is_string()) {
    std::string m = om->get<std::string>();
    // A mode that is not known means no outline.
    t.outline_mode = m == "worldCoordinates"    ? MToonOutlineMode::World
                     : m == "screenCoordinates" ? MToonOutlineMode::Screen
                                                : MToonOutlineMode::None;
  }
  t.outline_width = std::max(0.0f, JsonFloat(ext, "outlineWidthFactor", 0));
  t.outline_width_texture = ReadTextureRef(Member(&ext, "outlineWidthMultiplyTexture"), tex_count);
  t.outline_color = JsonVec3(ext, "outlineColorFactor", Vector3(0.0f));
  t.outline_lighting_mix = JsonFloat(ext, "outlineLightingMixFactor", 1);
  t.uv_animation_mask_texture = ReadTextureRef(Member(&ext, "uvAnimationMaskTexture"), tex_count);
  t.uv_scroll_x = JsonFloat(ext, "uvAnimationScrollXSpeedFactor", 0);
  t.uv_scroll_y = JsonFloat(ext, "uvAnimationScrollYSpeedFactor", 0);
  t.uv_rotation = JsonFloat(ext, "uvAnimationRotationSpeedFactor", 0);
}

// Works on the JSON, not on tinygltf's model. Each entry adds one material however little it
// holds, so the indices that primitives use stay right.
void ReadMaterials(const Json& root, GltfAsset& asset) {
  const Json* mats = JsonArray(root, "materials");
  if (!mats) return;
  size_t tc = asset.textures.size();
  for (const Json& m : *mats) {
    GltfMaterial mat;
    if (auto n = m.find("name"); n != m.end() && n->is_string()) mat.name = n->get<std::string>();
    if (const Json* pbr = Member(&m, "pbrMetallicRoughness")) {
      // An array shorter than four leaves the default white.
      if (const Json* f = Member(pbr, "baseColorFactor"); f && f->is_array() && f->size() >= 4) {
        float c[4] = {1, 1, 1, 1};
        for (int i = 0; i < 4; ++i)
          c[i] = CheckedNumber<float>((*f)[static_cast<size_t>(i)]).value_or(c[i]);
        mat.base_color = {c[0], c[1], c[2], c[3]};
      }
      mat.base_color_texture = ReadTextureRef(Member(pbr, "baseColorTexture"), tc);
      mat.metallic = JsonFloat(*pbr, "metallicFactor", 1);
      mat.roughness = JsonFloat(*pbr, "roughnessFactor", 1);
      mat.metallic_roughness_texture = ReadTextureRef(Member(pbr, "metallicRoughnessTexture"), tc);
    }
    mat.normal_texture = ReadTextureRef(Member(&m, "normalTexture"), tc);
    mat.occlusion_texture = ReadTextureRef(Member(&m, "occlusionTexture"), tc);
    mat.emissive_texture = ReadTextureRef(Member(&m, "emissiveTexture"), tc);
    mat.emissive = JsonVec3(m, "emissiveFactor", Vector3(0.0f));
    if (auto am = m.find("alphaMode"); am != m.end() && am->is_string()) {
      std::string s = am->get<std::string>();
      // Any other mode is Opaque, glTF's default.
      mat.alpha_mode = s == "MASK" ? GltfAlphaMode::Mask : s == "BLEND" ? GltfAlphaMode::Blend : GltfAlphaMode::Opaque;
    }
    mat.alpha_cutoff = JsonFloat(m, "alphaCutoff", 0.5f);
    if (auto ds = m.find("doubleSided"); ds != m.end() && ds->is_boolean()) mat.double_sided = ds->get<bool>();
    if (const Json* ext = Member(&m, "extensions")) {
      if (Member(ext, "KHR_materials_unlit")) mat.unlit = true;
      if (const Json* mt = Member(ext, "VRMC_materials_mtoon"); mt && mt->is_object()) ReadMToon(*mt, mat, tc);
      // The strength is multiplied into the colour here, so the asset needs no field for it and
      // the colour may go above 1: 0.5 with a strength of 4 gives 2. A file with both extensions
      // gets both factors.
      if (const Json* es = Member(ext, "KHR_materials_emissive_strength"); es && es->is_object())
        mat.emissive *= std::max(0.0f, JsonFloat(*es, "emissiveStrength", 1));
      if (const Json* em = Member(ext, "VRMC_materials_hdr_emissiveMultiplier"); em && em->is_object())
        mat.emissive *= std::max(0.0f, JsonFloat(*em, "emissiveMultiplier", 1));
    }
    for (float* f : {&mat.base_color.r, &mat.base_color.g, &mat.base_color.b, &mat.base_color.a})
      if (!std::isfinite(*f)) *f = 1;
    asset.materials.push_back(std::move(mat));
  }
}

// The result has count entries, empty where the file gives no name, so that GltfMesh::TargetCount
// is right for unnamed targets too. glTF has no member of its own for these names; they are looked
// for in the extras of the mesh and, failing that, of its first primitive.
std::vector<std::string> TargetNames(const Json& root, size_t mesh_index, size_t count) {
  std::vector<std::string> names(count);
  const Json* meshes = JsonArray(root, "meshes");
  if (!meshes || mesh_index >= meshes->size()) return names;
  const Json& mesh = (*meshes)[mesh_index];
  const Json* list = Member(Member(&mesh, "extras"), "targetNames");
  if (!list) {
    const Json* prims = Member(&mesh, "primitives");
    if (prims && prims->is_array() && !prims->empty()) list = Member(Member(&(*prims)[0], "extras"), "targetNames");
  }
  if (list && list->is_array())
    for (size_t i = 0; i < count && i < list->size(); ++i)
      if ((*list)[i].is_string()) names[i] = (*list)[i].get<std::string>();
  return names;
}

// Rewrites the indices as a plain list and sets topo. Points and lines return early, because only
// triangles may reach the reversing loop at the end.
void ExpandIndices(std::vector<uint32_t>& idx, int mode, GltfTopology& topo) {
  std::vector<uint32_t> out;
  switch (mode) {
    case TINYGLTF_MODE_POINTS: topo = GltfTopology::Points; return;
    // Whole division drops an odd index at the end: of 5 indices, 4 stay.
    case TINYGLTF_MODE_LINE: topo = GltfTopology::Lines; idx.resize(idx.size() / 2 * 2); return;
    case TINYGLTF_MODE_LINE_LOOP:
    case TINYGLTF_MODE_LINE_STRIP:
      topo = GltfTopology::Lines;
      for (size_t i = 1; i < idx.size(); ++i) {
        out.push_back(idx[i - 1]);
        out.push_back(idx[i]);
      }
      // The loop is closed by a segment from the last vertex to the first: 0 1 2 gives 0-1, 1-2
      // and 2-0. With two vertices this would only repeat the one segment.
      if (mode == TINYGLTF_MODE_LINE_LOOP && idx.size() > 2) {
        out.push_back(idx.back());
        out.push_back(idx.front());
      }
      idx.swap(out);
      return;
    case TINYGLTF_MODE_TRIANGLE_STRIP:
      topo = GltfTopology::Triangles;
      for (size_t i = 2; i < idx.size(); ++i) {
        // Every second triangle of a strip runs the other way round, so its first two indices are
        // exchanged: 0 1 2 3 gives (0, 1, 2) and (2, 1, 3), both with the same winding.
        if (i % 2 == 0) out.insert(out.end(), {idx[i - 2], idx[i - 1], idx[i]});
        else out.insert(out.end(), {idx[i - 1], idx[i - 2], idx[i]});
      }
      idx.swap(out);
      break;
    case TINYGLTF_MODE_TRIANGLE_FAN:
      topo = GltfTopology::Triangles;
      // The triangles share the first vertex: 0 1 2 3 gives (0, 1, 2) and (0, 2, 3).
      for (size_t i = 2; i < idx.size(); ++i) out.insert(out.end(), {idx[0], idx[i - 1], idx[i]});
      idx.swap(out);
      break;
    default:
      topo = GltfTopology::Triangles;
      // Drops an incomplete triangle at the end: of 8 indices, 6 stay.
      idx.resize(idx.size() / 3 * 3);
      break;
  }
  // glTF fronts are counter-clockwise in a right-handed frame; after the
  // mirror the engine's fronts are clockwise, so each triangle is reversed.
  for (size_t i = 0; i + 2 < idx.size(); i += 3) std::swap(idx[i + 1], idx[i + 2]);
}

// Reads and mirrors the attributes of each primitive and holds every array to the length of
// POSITION. Materials must already be in the asset. Joint indices get only a 16-bit check here,
// since the skin that applies is known from the nodes; ReadSkins does the rest.
void ReadMeshes(const tinygltf::Model& m, const Json& root, Accessors& acc, GltfAsset& asset) {
  const Mirror mir = asset.GetMirror();
  for (size_t mi = 0; mi < m.meshes.size(); ++mi) {
    const tinygltf::Mesh& src = m.meshes[mi];
    GltfMesh mesh;
    mesh.name = src.name;
    size_t target_count = 0;
    // Primitives of one mesh may differ in their number of targets. The largest counts, and the
    // others are filled up with empty targets below, so that one list of weights fits them all.
    for (const auto& p : src.primitives) target_count = std::max(target_count, p.targets.size());
    if (target_count > 4096) Fail("meshes[" + std::to_string(mi) + "] has too many morph targets");
    mesh.target_names = TargetNames(root, mi, target_count);
    mesh.default_weights.assign(target_count, 0.0f);
    // Missing weights stay 0, and weights beyond the last target are ignored.
    for (size_t i = 0; i < target_count && i < src.weights.size(); ++i)
      mesh.default_weights[i] = std::isfinite(src.weights[i]) ? static_cast<float>(src.weights[i]) : 0.0f;
    for (size_t pi = 0; pi < src.primitives.size(); ++pi) {
      const tinygltf::Primitive& sp = src.primitives[pi];
      std::string where = "meshes[" + std::to_string(mi) + "].primitives[" + std::to_string(pi) + "]";
      // A primitive without positions is left out, so indices into mesh.primitives can differ from
      // those in the file.
      auto pos_it = sp.attributes.find("POSITION");
      if (pos_it == sp.attributes.end()) continue;  // nothing to draw
      GltfPrimitive prim;
      Accessors::Info info;
      prim.positions = ToVec3(acc.Floats(pos_it->second, {TINYGLTF_TYPE_VEC3}, where + " POSITION", &info), mir, true);
      const size_t vc = prim.positions.size();
      auto attr = [&](const char* name) -> int {
        auto it = sp.attributes.find(name);
        return it == sp.attributes.end() ? -1 : it->second;
      };
      auto check_count = [&](size_t n, const char* name) {
        if (n != vc) Fail(where + " " + name + " count differs from the vertex count");
      };
      if (int a = attr("NORMAL"); a >= 0) {
        prim.normals = ToVec3(acc.Floats(a, {TINYGLTF_TYPE_VEC3}, where + " NORMAL"), mir, true);
        check_count(prim.normals.size(), "NORMAL");
      }
      if (int a = attr("TANGENT"); a >= 0) {
        auto f = acc.Floats(a, {TINYGLTF_TYPE_VEC4}, where + " TANGENT");
        prim.tangents.resize(f.size() / 4);
        for (size_t i = 0; i < prim.tangents.size(); ++i) {
          // The direction is mirrored like a point, but the mirror also turns handedness round:
          // the cross product of two mirrored vectors is the negative of the mirrored cross
          // product. w changes sign to make up for it.
          Vector3 t = mir.Point({f[i * 4], f[i * 4 + 1], f[i * 4 + 2]});
          prim.tangents[i] = Vector4(t, -f[i * 4 + 3]);
        }
        check_count(prim.tangents.size(), "TANGENT");
      }
      for (int set = 0; set < 2; ++set) {
        int a = attr(set == 0 ? "TEXCOORD_0" : "TEXCOORD_1");
        if (a < 0) continue;
        auto f = acc.Floats(a, {TINYGLTF_TYPE_VEC2}, where + " TEXCOORD");
        auto& uv = set == 0 ? prim.uv0 : prim.uv1;
        uv.resize(f.size() / 2);
        for (size_t i = 0; i < uv.size(); ++i) uv[i] = {f[i * 2], f[i * 2 + 1]};
        check_count(uv.size(), "TEXCOORD");
      }
      if (int a = attr("COLOR_0"); a >= 0) {
        Accessors::Info ci;
        auto f = acc.Floats(a, {TINYGLTF_TYPE_VEC3, TINYGLTF_TYPE_VEC4}, where + " COLOR_0", &ci);
        prim.colors.resize(ci.count);
        for (size_t i = 0; i < ci.count; ++i) {
          // The step follows the stored type, three or four numbers for each vertex; VEC3 colours
          // get an alpha of 1.
          const float* c = &f[i * static_cast<size_t>(ci.comps)];
          prim.colors[i] = {c[0], c[1], c[2], ci.comps == 4 ? c[3] : 1.0f};
        }
        check_count(prim.colors.size(), "COLOR_0");
      }
      int ja = attr("JOINTS_0"), wa = attr("WEIGHTS_0");
      // Joints and weights count only as a pair; one without the other is ignored.
      if (ja >= 0 && wa >= 0) {
        auto j = acc.UInts(ja, {TINYGLTF_TYPE_VEC4}, where + " JOINTS_0");
        auto w = acc.Floats(wa, {TINYGLTF_TYPE_VEC4}, where + " WEIGHTS_0");
        prim.joints.resize(j.size() / 4);
        prim.weights.resize(w.size() / 4);
        // Both counts are checked before the loop, which indexes j and w by vertex number.
        check_count(prim.joints.size(), "JOINTS_0");
        check_count(prim.weights.size(), "WEIGHTS_0");
        for (size_t i = 0; i < vc; ++i) {
          for (int c = 0; c < 4; ++c) {
            uint32_t v = j[i * 4 + static_cast<size_t>(c)];
            // The file may store 32-bit joints, and the cast below would cut them short: 65536
            // would turn into joint 0.
            if (v > 65535) Fail(where + " JOINTS_0 holds a joint index past 65535");
            prim.joints[i][c] = static_cast<uint16_t>(v);
          }
          prim.weights[i] = {w[i * 4], w[i * 4 + 1], w[i * 4 + 2], w[i * 4 + 3]};
        }
      }
      if (sp.indices >= 0) {
        prim.indices = acc.UInts(sp.indices, {TINYGLTF_TYPE_SCALAR}, where + " indices");
        // Tested before ExpandIndices, which only repeats, drops and reorders indices, so its
        // result is in range as well.
        for (uint32_t i : prim.indices)
          if (i >= vc)
            Fail(where + " index " + std::to_string(i) + " is past the vertex count " + std::to_string(vc));
      } else {
        // Without an index list the vertices are used in order, so that later code has to deal
        // with the indexed form only.
        prim.indices.resize(vc);
        for (size_t i = 0; i < vc; ++i) prim.indices[i] = static_cast<uint32_t>(i);
      }
      // A negative mode counts as not given, and glTF's default is triangles.
      ExpandIndices(prim.indices, sp.mode < 0 ? TINYGLTF_MODE_TRIANGLES : sp.mode, prim.topology);
      prim.material = sp.material < 0 ? -1 : sp.material;
      if (prim.material >= static_cast<int>(asset.materials.size())) Fail(where + " material is out of range");
      prim.targets.resize(target_count);
      for (size_t ti = 0; ti < sp.targets.size(); ++ti) {
        GltfMorphTarget& t = prim.targets[ti];
        t.name = mesh.target_names[ti];
        for (const auto& [name, index] : sp.targets[ti]) {
          std::string tw = where + " target " + std::to_string(ti) + " " + name;
          std::vector<Vector3>* dst = name == "POSITION" ? &t.positions
                                      : name == "NORMAL"  ? &t.normals
                                      : name == "TANGENT" ? &t.tangents
                                                          : nullptr;
          // Morph data for other attributes is passed over.
          if (!dst) continue;
          *dst = ToVec3(acc.Floats(index, {TINYGLTF_TYPE_VEC3}, tw), mir, true);
          if (dst->size() != vc) Fail(tw + " count differs from the vertex count");
        }
      }
      // Targets added to fill up the list get the mesh's names, while their arrays stay empty.
      for (size_t ti = sp.targets.size(); ti < target_count; ++ti) prim.targets[ti].name = mesh.target_names[ti];
      mesh.primitives.push_back(std::move(prim));
    }
    asset.meshes.push_back(std::move(mesh));
  }
}

// Works in three passes: copy the transforms and link children to parents, make sure that each
// chain of parents ends within the depth limit, then pick the scene's roots. Code that climbs by
// parent, such as ModelMatrix, depends on the second pass to come to an end.
void ReadNodes(const tinygltf::Model& m, GltfAsset& asset) {
  const Mirror mir = asset.GetMirror();
  const int n = static_cast<int>(m.nodes.size());
  asset.nodes.resize(m.nodes.size());
  for (int i = 0; i < n; ++i) {
    const tinygltf::Node& s = m.nodes[static_cast<size_t>(i)];
    GltfNode& d = asset.nodes[static_cast<size_t>(i)];
    std::string where = "nodes[" + std::to_string(i) + "]";
    d.name = s.name;
    if (s.mesh >= static_cast<int>(m.meshes.size())) Fail(where + ".mesh is out of range");
    if (s.skin >= static_cast<int>(m.skins.size())) Fail(where + ".skin is out of range");
    d.mesh = s.mesh < 0 ? -1 : s.mesh;
    d.skin = s.skin < 0 ? -1 : s.skin;
    Vector3 t(0.0f), sc(1.0f);
    Quaternion r = Quat::Identity();
    // The 16 numbers are stored column by column. They are split into position, rotation and scale
    // because GltfNode holds only those; a shear has no place in them.
    if (s.matrix.size() == 16) {
      Matrix4x4 mat;
      for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) mat[c][row] = static_cast<float>(s.matrix[static_cast<size_t>(c * 4 + row)]);
      t = Mat4::GetPosition(mat);
      sc = Mat4::GetLossyScale(mat);
      r = Mat4::GetRotation(mat);
    } else {
      if (s.translation.size() == 3) t = {float(s.translation[0]), float(s.translation[1]), float(s.translation[2])};
      if (s.rotation.size() == 4)
        r = Quat::Normalize(Quat::Make(float(s.rotation[0]), float(s.rotation[1]), float(s.rotation[2]), float(s.rotation[3])));
      if (s.scale.size() == 3) sc = {float(s.scale[0]), float(s.scale[1]), float(s.scale[2])};
    }
    // The file's numbers are doubles and may be too large for a float, so the test comes after the
    // conversion.
    if (!Vec3::IsFinite(t) || !Vec3::IsFinite(sc) || !Quat::IsFinite(r)) Fail(where + " has a transform that is not finite");
    d.translation = mir.Point(t);
    d.rotation = mir.Rotation(r);
    // Scale needs no mirroring: stretching along an axis is the same in both directions, so
    // flipping before and after cancels out.
    d.scale = sc;
    for (double w : s.weights) d.weights.push_back(std::isfinite(w) ? static_cast<float>(w) : 0.0f);
    for (int c : s.children) {
      if (c < 0 || c >= n) Fail(where + " has a child that does not exist");
      if (c == i) Fail(where + " is its own child");
      // The child may come later in this loop. Setting its parent now works because the nodes were
      // all created up front and the loop does not reset parent.
      GltfNode& child = asset.nodes[static_cast<size_t>(c)];
      // This also catches a child that one node lists twice.
      if (child.parent >= 0) Fail("nodes[" + std::to_string(c) + "] has more than one parent");
      child.parent = i;
      d.children.push_back(c);
    }
  }
  // Every node must reach a root by its parents within kMaxNodeDepth steps.
  // Depths found are kept, so each node is walked over once.
  std::vector<int> depth(asset.nodes.size(), -1);
  std::vector<int> path;
  for (int i = 0; i < n; ++i) {
    path.clear();
    int p = i;
    // Climbs until it passes a root or meets a node of known depth. -1 marks a node not yet
    // visited and -2 one on the current path; both are below 0, so the loop is still running when
    // it meets a -2 again, which means that the parents form a circle.
    while (p >= 0 && depth[static_cast<size_t>(p)] < 0) {
      if (depth[static_cast<size_t>(p)] == -2) Fail("the node hierarchy has a cycle");
      depth[static_cast<size_t>(p)] = -2;  // on the current path
      path.push_back(p);
      if (path.size() > static_cast<size_t>(kMaxNodeDepth) + 1)
        Fail("the node hierarchy is deeper than " + std::to_string(kMaxNodeDepth) + " levels");
      p = asset.nodes[static_cast<size_t>(p)].parent;
    }
    // Starts one level above the topmost node of the path, so a root gets -1 + 1 = 0. The path was
    // gathered upwards and is numbered downwards: if 2 lies under 1 and 1 under 0, starting from 2
    // gives nodes 0, 1 and 2 the depths 0, 1 and 2.
    int d = p < 0 ? -1 : depth[static_cast<size_t>(p)];
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
      // Needed besides the check on the path's length, because a short path can hang below a node
      // that is already deep.
      if (++d > kMaxNodeDepth) Fail("the node hierarchy is deeper than " + std::to_string(kMaxNodeDepth) + " levels");
      depth[static_cast<size_t>(*it)] = d;
    }
  }
  // Without a default scene the first one is taken. If that scene does not exist, each node
  // without a parent becomes a root.
  int scene = m.defaultScene >= 0 ? m.defaultScene : 0;
  if (scene < static_cast<int>(m.scenes.size())) {
    for (int r : m.scenes[static_cast<size_t>(scene)].nodes) {
      if (r < 0 || r >= n) Fail("the scene refers to a node that does not exist");
      if (asset.nodes[static_cast<size_t>(r)].parent >= 0) Fail("a scene root node has a parent");
      // A root listed twice is kept once, at its first place.
      if (std::find(asset.scene_roots.begin(), asset.scene_roots.end(), r) == asset.scene_roots.end())
        asset.scene_roots.push_back(r);
    }
  } else {
    for (int i = 0; i < n; ++i)
      if (asset.nodes[static_cast<size_t>(i)].parent < 0) asset.scene_roots.push_back(i);
  }
}

// Reads the skins and then checks the joint indices that ReadMeshes had to leave open, so both
// nodes and meshes must be in the asset.
void ReadSkins(const tinygltf::Model& m, Accessors& acc, GltfAsset& asset) {
  const Mirror mir = asset.GetMirror();
  for (size_t si = 0; si < m.skins.size(); ++si) {
    const tinygltf::Skin& s = m.skins[si];
    std::string where = "skins[" + std::to_string(si) + "]";
    GltfSkin skin;
    skin.name = s.name;
    if (s.joints.empty()) Fail(where + " has no joints");
    // 65536 is the number of joints that a 16-bit index can name.
    if (s.joints.size() > 65536) Fail(where + " has too many joints");
    for (int j : s.joints) {
      if (j < 0 || static_cast<size_t>(j) >= asset.nodes.size()) Fail(where + " has a joint that does not exist");
      skin.joints.push_back(j);
    }
    // The skeleton node is optional, so an index out of range becomes -1 instead of refusing the
    // file.
    skin.skeleton = (s.skeleton >= 0 && static_cast<size_t>(s.skeleton) < asset.nodes.size()) ? s.skeleton : -1;
    skin.inverse_bind.assign(skin.joints.size(), Mat4::Identity());
    if (s.inverseBindMatrices >= 0) {
      auto f = acc.Floats(s.inverseBindMatrices, {TINYGLTF_TYPE_MAT4}, where + " inverseBindMatrices", nullptr, false);
      // More matrices than joints are accepted, and the surplus is ignored.
      if (f.size() / 16 < skin.joints.size()) Fail(where + " has fewer inverse bind matrices than joints");
      for (size_t j = 0; j < skin.joints.size(); ++j) {
        Matrix4x4 mat;
        for (int c = 0; c < 4; ++c)
          for (int r = 0; r < 4; ++r) mat[c][r] = f[j * 16 + static_cast<size_t>(c * 4 + r)];
        skin.inverse_bind[j] = mir.Matrix(mat);
      }
    }
    asset.skins.push_back(std::move(skin));
  }
  // Joint indices of skinned primitives must name a joint of their skin.
  for (size_t ni = 0; ni < asset.nodes.size(); ++ni) {
    GltfNode& node = asset.nodes[ni];
    if (node.mesh < 0) continue;
    if (node.skin < 0) continue;
    // A mesh used by several nodes is checked against the skin of each, so its weighted joints
    // must fit the smallest of them.
    size_t jc = asset.skins[static_cast<size_t>(node.skin)].joints.size();
    for (auto& prim : asset.meshes[static_cast<size_t>(node.mesh)].primitives)
      for (size_t v = 0; v < prim.joints.size(); ++v)
        for (int c = 0; c < 4; ++c) {
          if (prim.joints[v][c] < jc) continue;
          // A joint past the end of the skin refuses the file only if it has a weight. With weight
          // 0 it does not move the vertex, so it is set to 0, which keeps the index in range.
          if (prim.weights[v][c] != 0.0f)
            Fail("meshes[" + std::to_string(node.mesh) + "] refers to joint " + std::to_string(prim.joints[v][c]) +
                 " of a skin with " + std::to_string(jc) + " joints");
          prim.joints[v][c] = 0;
        }
  }
}

void ReadTextures(const tinygltf::Model& m, GltfAsset& asset) {
  for (size_t i = 0; i < m.textures.size(); ++i) {
    const tinygltf::Texture& s = m.textures[i];
    GltfTexture t;
    t.name = s.name;
    if (s.source >= static_cast<int>(m.images.size())) Fail("textures[" + std::to_string(i) + "].source is out of range");
    t.image = s.source < 0 ? -1 : s.source;
    // Without a sampler the defaults of GltfTexture hold: repeat, linear filters and mipmaps.
    if (s.sampler >= 0) {
      if (s.sampler >= static_cast<int>(m.samplers.size())) Fail("textures[" + std::to_string(i) + "].sampler is out of range");
      const tinygltf::Sampler& sm = m.samplers[static_cast<size_t>(s.sampler)];
      t.wrap_s = ToWrap(sm.wrapS);
      t.wrap_t = ToWrap(sm.wrapT);
      t.mag_filter = sm.magFilter == TINYGLTF_TEXTURE_FILTER_NEAREST ? GltfFilter::Nearest : GltfFilter::Linear;
      // glTF puts two choices into minFilter: how to sample within a mipmap level and how to go
      // from level to level. min_filter keeps the first; of the second, only whether mipmaps are
      // used is kept.
      t.min_filter = (sm.minFilter == TINYGLTF_TEXTURE_FILTER_NEAREST ||
                      sm.minFilter == TINYGLTF_TEXTURE_FILTER_NEAREST_MIPMAP_NEAREST ||
                      sm.minFilter == TINYGLTF_TEXTURE_FILTER_NEAREST_MIPMAP_LINEAR)
                         ? GltfFilter::Nearest
                         : GltfFilter::Linear;
      // Only the two filters without a mipmap part switch mipmaps off, so a sampler that names no
      // filter has them on.
      t.mipmaps = !(sm.minFilter == TINYGLTF_TEXTURE_FILTER_NEAREST || sm.minFilter == TINYGLTF_TEXTURE_FILTER_LINEAR);
    }
    asset.textures.push_back(std::move(t));
  }
}

// Joins each channel with its sampler into one record that owns its key times and mirrored values.
// Channels without a node, a known path, morph targets for their weights or any keys are left out.
// An animation is added even if no channel is left, so animation indices match the file.
void ReadAnimations(const tinygltf::Model& m, Accessors& acc, GltfAsset& asset) {
  const Mirror mir = asset.GetMirror();
  for (size_t ai = 0; ai < m.animations.size(); ++ai) {
    const tinygltf::Animation& s = m.animations[ai];
    GltfAnimation anim;
    anim.name = s.name;
    for (size_t ci = 0; ci < s.channels.size(); ++ci) {
      const tinygltf::AnimationChannel& ch = s.channels[ci];
      std::string where = "animations[" + std::to_string(ai) + "].channels[" + std::to_string(ci) + "]";
      if (ch.target_node < 0) continue;
      if (static_cast<size_t>(ch.target_node) >= asset.nodes.size()) Fail(where + " targets a node that does not exist");
      if (ch.sampler < 0 || static_cast<size_t>(ch.sampler) >= s.samplers.size()) Fail(where + ".sampler is out of range");
      const tinygltf::AnimationSampler& sm = s.samplers[static_cast<size_t>(ch.sampler)];
      GltfAnimChannel out;
      out.node = ch.target_node;
      if (ch.target_path == "translation") out.path = GltfAnimPath::Translation, out.components = 3;
      else if (ch.target_path == "rotation") out.path = GltfAnimPath::Rotation, out.components = 4;
      else if (ch.target_path == "scale") out.path = GltfAnimPath::Scale, out.components = 3;
      else if (ch.target_path == "weights") {
        out.path = GltfAnimPath::Weights;
        int mesh = asset.nodes[static_cast<size_t>(ch.target_node)].mesh;
        if (mesh < 0) continue;
        // The number of weights for each key comes from the target node's mesh, so nodes and
        // meshes must have been read before.
        out.components = static_cast<int>(asset.meshes[static_cast<size_t>(mesh)].TargetCount());
        if (out.components == 0) continue;
      } else {
        continue;
      }
      out.interpolation = sm.interpolation == "STEP"          ? GltfInterpolation::Step
                          : sm.interpolation == "CUBICSPLINE" ? GltfInterpolation::CubicSpline
                                                              : GltfInterpolation::Linear;
      out.times = acc.Floats(sm.input, {TINYGLTF_TYPE_SCALAR}, where + " input", nullptr, false);
      // Two keys at the same time are let through; only a step back is refused.
      for (size_t i = 1; i < out.times.size(); ++i)
        if (out.times[i] < out.times[i - 1]) Fail(where + " key times are not in ascending order");
      Accessors::Info vi;
      out.values = acc.Floats(sm.output, {TINYGLTF_TYPE_SCALAR, TINYGLTF_TYPE_VEC3, TINYGLTF_TYPE_VEC4}, where + " output", &vi);
      // A cubic spline key holds an in-tangent, a value and an out-tangent: for rotations that is
      // 4 * 3 = 12 numbers, so 10 keys need 120.
      size_t per_key = static_cast<size_t>(out.components) * (out.interpolation == GltfInterpolation::CubicSpline ? 3 : 1);
      if (out.values.size() < out.times.size() * per_key) Fail(where + " has fewer values than key times");
      // Cuts off surplus values, so the array's length is exactly keys times per_key.
      out.values.resize(out.times.size() * per_key);
      // Scales and weights are the same on both sides of the mirror and stay as read. For cubic
      // splines the loops convert the tangents along with the values, since the mirror only
      // changes signs.
      if (out.path == GltfAnimPath::Translation) {
        for (size_t i = 0; i + 2 < out.values.size(); i += 3) {
          Vector3 v = mir.Point({out.values[i], out.values[i + 1], out.values[i + 2]});
          out.values[i] = v.x, out.values[i + 1] = v.y, out.values[i + 2] = v.z;
        }
      } else if (out.path == GltfAnimPath::Rotation) {
        for (size_t i = 0; i + 3 < out.values.size(); i += 4) {
          Quaternion q = mir.Rotation(Quat::Make(out.values[i], out.values[i + 1], out.values[i + 2], out.values[i + 3]));
          out.values[i] = q.x, out.values[i + 1] = q.y, out.values[i + 2] = q.z, out.values[i + 3] = q.w;
        }
      }
      if (!out.times.empty()) anim.channels.push_back(std::move(out));
    }
    asset.animations.push_back(std::move(anim));
  }
}

// The extensions this reader, the VRM reader and the VRM animation reader
// read (or decode before reading).
constexpr const char* kReadExtensions[] = {
    "KHR_texture_transform", "KHR_materials_unlit", "KHR_materials_emissive_strength", "KHR_mesh_quantization",
    "EXT_meshopt_compression", "KHR_meshopt_compression", "KHR_draco_mesh_compression", "EXT_texture_webp",
    "VRM", "VRMC_vrm", "VRMC_springBone", "VRMC_springBone_extended_collider", "VRMC_node_constraint",
    "VRMC_materials_mtoon", "VRMC_materials_hdr_emissiveMultiplier", "VRMC_vrm_animation"};

// Looks at extensionsRequired alone, so an unknown extension that is merely listed as used does
// not stop the load. ReadGltf calls it before the file is unpacked or given to tinygltf, so the
// message can name the extension.
void CheckRequiredExtensions(const Json& root) {
  const Json* req = Member(&root, "extensionsRequired");
  if (!req) return;
  if (!req->is_array()) Fail("\"extensionsRequired\" is not an array");
  for (const Json& e : *req) {
    if (!e.is_string()) Fail("\"extensionsRequired\" holds a value that is not a name");
    const std::string name = e.get<std::string>();
    if (std::none_of(std::begin(kReadExtensions), std::end(kReadExtensions), [&](const char* k) { return name == k; }))
      Fail("the file requires the unsupported extension " + name, Refusal::UnsupportedExtension, name);
  }
}

}  // namespace

bool IsReadExtension(std::string_view name) {
  return std::any_of(std::begin(kReadExtensions), std::end(kReadExtensions), [&](const char* k) { return name == k; });
}

Matrix4x4 Mirror::Matrix(const Matrix4x4& m) const {
  Matrix4x4 r = m;
  int a = axis == MirrorAxis::X ? 0 : 2;
  // This is S * m * S, where S flips axis a. An entry in both row a and column a is flipped twice
  // and stays; one in just one of them changes sign. For X, r[0][0] stays, while r[3][0], the x of
  // the translation, is negated.
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row)
      if ((c == a) != (row == a)) r[c][row] = -r[c][row];
  return r;
}

// Takes the last key of each channel, which is its latest because the times are ascending. Without
// keys the result is 0.
float GltfAnimation::Duration() const {
  float d = 0;
  for (const auto& c : channels)
    if (!c.times.empty()) d = std::max(d, c.times.back());
  return d;
}

std::vector<int> GltfAsset::NodesWithMesh(int mesh) const {
  std::vector<int> out;
  for (size_t i = 0; i < nodes.size(); ++i)
    if (nodes[i].mesh == mesh) out.push_back(static_cast<int>(i));
  return out;
}

// Climbs from the node to its root, putting each parent's matrix in front, so the result is root *
// ... * parent * node. An index out of range gives the identity. The loop ends only if the parents
// form no circle, which ReadNodes makes sure of.
Matrix4x4 GltfAsset::ModelMatrix(int node) const {
  Matrix4x4 m = Mat4::Identity();
  for (int n = node; n >= 0 && static_cast<size_t>(n) < nodes.size(); n = nodes[static_cast<size_t>(n)].parent) {
    const GltfNode& g = nodes[static_cast<size_t>(n)];
    m = Mat4::TRS(g.translation, g.rotation, g.scale) * m;
  }
  return m;
}

size_t GltfAsset::DecodedBytes() const {
  size_t b = 0;
  for (const auto& mesh : meshes)
    for (const auto& p : mesh.primitives) {
      // The factors are the bytes of one element: 12 for three floats, 16 for four, 8 for two
      // floats or four 16-bit joints, and 4 for an index.
      b += p.positions.size() * 12 + p.normals.size() * 12 + p.tangents.size() * 16 + p.uv0.size() * 8 +
           p.uv1.size() * 8 + p.colors.size() * 16 + p.joints.size() * 8 + p.weights.size() * 16 + p.indices.size() * 4;
      for (const auto& t : p.targets) b += (t.positions.size() + t.normals.size() + t.tangents.size()) * 12;
    }
  for (const auto& im : images)
    if (im.pixels) b += im.pixels->SizeBytes();
  return b;
}

// Looks only at the first four bytes, so a damaged GLB still counts as one and gets its exact
// reason from SplitGlb.
bool IsGlb(std::span<const uint8_t> bytes) { return bytes.size() >= 4 && ReadU32(bytes.data()) == kGlbMagic; }

// The result points into bytes, so it must not outlive them. Throws as SplitGlb does.
std::string_view GlbJsonChunk(std::span<const uint8_t> bytes) { return SplitGlb(bytes).json; }

GltfDocument ReadGltf(std::span<const uint8_t> bytes, const GltfReadOptions& options) {
  GltfDocument doc;
  GlbParts glb;
  std::string_view json_text;
  if (IsGlb(bytes)) {
    glb = SplitGlb(bytes);
    json_text = glb.json;
    doc.binary = true;
  } else {
    size_t i = 0;
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\n' || bytes[i] == '\r' || bytes[i] == '\t')) ++i;
    // Empty input has a reason of its own, so it is told apart before the test for an opening
    // brace.
    if (bytes.empty()) Fail("file is empty", Refusal::Empty);
    if (i >= bytes.size() || bytes[i] != '{') Fail("wrong magic (neither GLB nor glTF JSON)", Refusal::NotGltf);
    json_text = std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
  // Works on the raw text, so that a document nested too deeply is refused before ParseJson builds
  // it.
  if (JsonNestedDeeperThan(json_text, kMaxGltfJsonDepth)) Fail("the JSON is nested too deeply");
  try {
    doc.json = ParseJson(json_text);
  } catch (const FormatError& e) {
    Fail(std::string("the JSON is damaged: ") + e.what());
  }
  CheckRequiredExtensions(doc.json);
  if (NeedsUnpacking(doc.json)) {
    // Compressed data may decode to many times its size, within a budget
    // that still grows with the file.
    GltfReadOptions inner = options;
    inner.max_decoded_bytes = DecodedBudget(bytes.size(), options, kCompressedDecodeFactor);
    std::vector<uint8_t> plain =
        UnpackGltf(doc.json, doc.binary ? glb.bin : std::span<const uint8_t>{}, inner.max_decoded_bytes);
    // The unpacked bytes are read from the start like a file of their own, so the document
    // returned describes them and not the packed input. inner hands on the raised limit.
    return ReadGltf(plain, inner);
  }
  PrecheckJson(doc.json, doc.binary ? &glb : nullptr);

  const Json* ext = Member(&doc.json, "extensions");
  // A file with both extensions counts as VRM 1.0. The mirror has to be set before the Read
  // functions run, because they take it from the asset; a mirror given in the options wins.
  bool vrm0 = Member(ext, "VRM") && !Member(ext, "VRMC_vrm");
  doc.asset.mirror = options.mirror.value_or(vrm0 ? MirrorAxis::Z : MirrorAxis::X);

  tinygltf::Model model;
  ImageContext images;
  images.options = &options;
  {
    tinygltf::TinyGLTF loader;
    // Both sets of callbacks must be in place before loading, as tinygltf hands over the pictures
    // while it parses.
    loader.SetImageLoader(&LoadImageCallback, &images);
    tinygltf::FsCallbacks fs{&RefuseFileExists, &KeepPath, &RefuseRead, &RefuseWrite, nullptr};
    loader.SetFsCallbacks(fs);
    std::string err, warn;
    bool ok = false;
    try {
      if (doc.binary)
        ok = loader.LoadBinaryFromMemory(&model, &err, &warn, bytes.data(), static_cast<unsigned int>(bytes.size()), "");
      else
        ok = loader.LoadASCIIFromString(&model, &err, &warn, json_text.data(), static_cast<unsigned int>(json_text.size()), "");
    } catch (const std::exception& e) {
      Fail(std::string("the file is damaged (") + e.what() + ")");
    }
    if (!ok) {
      while (!err.empty() && (err.back() == '\n' || err.back() == ' ')) err.pop_back();
      // The loader can fail without leaving a message, so a general one stands in.
      Fail(err.empty() ? std::string("the file is damaged") : err);
    }
    // The encoded pictures have all been collected by now, so they can be decoded side by side.
    // One that fails refuses the whole file.
    DecodeImages(images);
    if (!images.error.empty()) Fail(images.error);
  }
  doc.asset.generator = model.asset.generator;
  doc.asset.extensions_used = model.extensionsUsed;

  Accessors acc(model, options, bytes.size());
  doc.asset.images.resize(model.images.size());
  for (size_t i = 0; i < model.images.size(); ++i) {
    doc.asset.images[i].name = model.images[i].name;
    doc.asset.images[i].mime_type = model.images[i].mimeType;
    // The callback lengthens its list only as far as the highest index it was given, so the list
    // can be shorter than model.images; the pictures beyond it keep null pixels.
    if (i < images.images.size()) doc.asset.images[i].pixels = images.images[i];
  }
  ReadTextures(model, doc.asset);
  ReadMaterials(doc.json, doc.asset);
  ReadMeshes(model, doc.json, acc, doc.asset);
  ReadNodes(model, doc.asset);
  ReadSkins(model, acc, doc.asset);
  ReadAnimations(model, acc, doc.asset);
  return doc;
}

GltfDocument ReadGltfFile(const std::filesystem::path& path, const GltfReadOptions& options) {
  std::vector<uint8_t> bytes = Files::ReadBytes(path, kMaxGltfFileBytes);
  // The document owns its data, so the file's bytes can be freed on return.
  return ReadGltf(bytes, options);
}

}  // namespace tv
