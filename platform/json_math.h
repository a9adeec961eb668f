/*
 * Writes and reads glm vectors and quaternions as JSON objects with one member per component. The
 * codecs handle the object layer and hand each number to WriteJson or ReadJson for the component
 * type, passing a path extended by the member's name. Reading is lenient about absent members, so
 * a partial object changes just the components it names.
 */
#pragma once
// JSON forms of the maths types: vectors {"x","y"[,"z"[,"w"]]}, quaternions
// {"x","y","z","w"}, colours {"r","g","b","a"}.
#include "platform/json.h"
#include "platform/math.h"

namespace tv {

namespace json_detail {
// Indexed by component number, so four names cover vectors up to length 4.
inline constexpr const char* kAxisNames[4] = {"x", "y", "z", "w"};
}

template <glm::length_t L, typename T, glm::qualifier Q>
struct JsonCodec<glm::vec<L, T, Q>> {
  static void Write(Json& out, const glm::vec<L, T, Q>& v, const JsonPath& path) {
    out = Json::object();
    for (glm::length_t i = 0; i < L; ++i) {
      const char* name = json_detail::kAxisNames[i];
      WriteJson(out[name], v[i], path.Member(name));
    }
  }
  static void Read(const Json& in, glm::vec<L, T, Q>& v, const JsonPath& path) {
    json_detail::ExpectObject(in, path);
    for (glm::length_t i = 0; i < L; ++i) {
      const char* name = json_detail::kAxisNames[i];
      auto it = in.find(name);
      // A missing member leaves v[i] as the caller set it: {"y":2} read into (1,1,1) gives
      // (1,2,1).
      if (it != in.end()) ReadJson(*it, v[i], path.Member(name));
    }
  }
};

template <typename T, glm::qualifier Q>
struct JsonCodec<glm::qua<T, Q>> {
  static void Write(Json& out, const glm::qua<T, Q>& q, const JsonPath& path) {
    out = Json::object();
    WriteJson(out["x"], q.x, path.Member("x"));
    WriteJson(out["y"], q.y, path.Member("y"));
    WriteJson(out["z"], q.z, path.Member("z"));
    WriteJson(out["w"], q.w, path.Member("w"));
  }
  static void Read(const Json& in, glm::qua<T, Q>& q, const JsonPath& path) {
    json_detail::ExpectObject(in, path);
    // Pointers in x, y, z, w order match kAxisNames and do not depend on glm's own order, whose
    // constructor takes w first.
    T* parts[4] = {&q.x, &q.y, &q.z, &q.w};
    for (int i = 0; i < 4; ++i) {
      const char* name = json_detail::kAxisNames[i];
      auto it = in.find(name);
      if (it != in.end()) ReadJson(*it, *parts[i], path.Member(name));
    }
  }
};

TV_JSON_FIELDS(Color, r, g, b, a)
TV_JSON_FIELDS(Color32, r, g, b, a)

}  // namespace tv
