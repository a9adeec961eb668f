#pragma once
// A camera's post-processing chain: full-screen shader passes run in order
// over the camera's picture after its scene pass (before its after-camera
// steps, so gizmos and labels stay crisp).
//
// A pass is a GLSL 3.30 fragment shader. The device prepends:
//   in vec2 uv;                      // 0..1 over the camera's viewport
//   out vec4 fragColor;
//   uniform sampler2D _MainTex;      // the picture so far (linear filtering, clamped)
//   uniform vec4 _MainTex_TexelSize; // (1 / width, 1 / height, width, height)
//   uniform float _Time;             // seconds since start
// and the source declares its own uniforms (float, vec4 for colours and
// vectors, sampler2D for textures) under the names its parameters are set
// with, and defines main().
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/render_types.h"
#include "platform/render/texture.h"

namespace tv {

class PostProcessPass {
public:
  PostProcessPass(std::string name, std::string fragment_source);

  const std::string& Name() const { return name_; }
  const std::string& FragmentSource() const { return source_; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool e) { enabled_ = e; }

  void SetFloat(std::string_view name, float v);
  void SetColor(std::string_view name, const Color& c);
  void SetVector(std::string_view name, const Vector4& v);
  void SetTexture(std::string_view name, std::shared_ptr<Texture> t);
  float GetFloat(std::string_view name) const;  // 0 when unset
  Vector4 GetVector(std::string_view name) const;
  Color GetColor(std::string_view name) const;
  std::shared_ptr<Texture> GetTexture(std::string_view name) const;

  const std::map<std::string, float, std::less<>>& Floats() const { return floats_; }
  const std::map<std::string, Vector4, std::less<>>& Vectors() const { return vectors_; }
  const std::map<std::string, std::shared_ptr<Texture>, std::less<>>& Textures() const { return textures_; }
  // Unique to this pass (a replaced or copied pass gets a new one). Devices
  // keep compiled programs by source, so passes with one source share one.
  uint64_t Id() const { return id_; }

private:
  std::string name_;
  std::string source_;
  bool enabled_ = true;
  uint64_t id_;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, Vector4, std::less<>> vectors_;
  std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
};

class PostProcessChain {
public:
  PostProcessChain() = default;
  // Copies hold copies of the passes.
  PostProcessChain(const PostProcessChain& o);
  PostProcessChain& operator=(const PostProcessChain& o);

  // Appends a pass; a pass of the same name is replaced in place.
  PostProcessPass& AddPass(std::string name, std::string fragment_source);
  // None when absent.
  PostProcessPass* FindPass(std::string_view name);
  bool RemovePass(std::string_view name);
  // Moves the named pass to position `index` (clamped).
  void MovePass(std::string_view name, int index);
  void Clear() { passes_.clear(); }
  int Count() const { return static_cast<int>(passes_.size()); }
  PostProcessPass& At(int i) { return *passes_.at(static_cast<size_t>(i)); }
  bool HasEnabledPasses() const;
  // The enabled passes in order.
  std::vector<const PostProcessPass*> EnabledPasses() const;

private:
  std::vector<std::unique_ptr<PostProcessPass>> passes_;
};

}  // namespace tv
