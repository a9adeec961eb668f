/*
 * Keeps full-screen shader passes with their named parameters in an ordered list owned by the
 * chain. Passes are looked up by name, and AddPass keeps names unique by replacing a match.
 * References and pointers handed out stay valid while their pass is in the list, even when others
 * are added or moved, but end when it is replaced, removed or the chain is cleared or assigned.
 */
#include "platform/render/post_process.h"

#include <algorithm>
#include <atomic>

namespace tv {

namespace {
uint64_t NextPassId() {
  // Atomic, so passes made on different threads still get different ids.
  static std::atomic<uint64_t> next{1};
  return next++;
}
}  // namespace

PostProcessPass::PostProcessPass(std::string name, std::string fragment_source)
    : name_(std::move(name)), source_(std::move(fragment_source)), id_(NextPassId()) {}

void PostProcessPass::SetFloat(std::string_view name, float v) { floats_.insert_or_assign(std::string(name), v); }
// Colours share the vector map, so SetColor and SetVector with one name overwrite each other.
// Floats and textures have maps of their own.
void PostProcessPass::SetColor(std::string_view name, const Color& c) { SetVector(name, c.ToVector4()); }
void PostProcessPass::SetVector(std::string_view name, const Vector4& v) { vectors_.insert_or_assign(std::string(name), v); }
void PostProcessPass::SetTexture(std::string_view name, std::shared_ptr<Texture> t) {
  textures_.insert_or_assign(std::string(name), std::move(t));
}

float PostProcessPass::GetFloat(std::string_view name) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? 0.0f : it->second;
}
Vector4 PostProcessPass::GetVector(std::string_view name) const {
  auto it = vectors_.find(name);
  return it == vectors_.end() ? Vector4(0.0f) : it->second;
}
Color PostProcessPass::GetColor(std::string_view name) const {
  Vector4 v = GetVector(name);
  return Color(v.x, v.y, v.z, v.w);
}
std::shared_ptr<Texture> PostProcessPass::GetTexture(std::string_view name) const {
  auto it = textures_.find(name);
  // Null means either that the name was never set or that it was set to a null texture.
  return it == textures_.end() ? nullptr : it->second;
}

PostProcessChain::PostProcessChain(const PostProcessChain& o) { *this = o; }

PostProcessChain& PostProcessChain::operator=(const PostProcessChain& o) {
  // Must come before the clear, or self-assignment would empty the chain.
  if (this == &o) return *this;
  passes_.clear();
  for (const auto& p : o.passes_) {
    // Built through the constructor rather than copied, so the new pass draws its own id. The
    // setters then carry over the parameters; textures are shared, not duplicated.
    auto c = std::make_unique<PostProcessPass>(p->Name(), p->FragmentSource());
    c->SetEnabled(p->Enabled());
    for (auto& [k, v] : p->Floats()) c->SetFloat(k, v);
    for (auto& [k, v] : p->Vectors()) c->SetVector(k, v);
    for (auto& [k, v] : p->Textures()) c->SetTexture(k, v);
    passes_.push_back(std::move(c));
  }
  return *this;
}

PostProcessPass& PostProcessChain::AddPass(std::string name, std::string fragment_source) {
  for (auto& p : passes_)
    if (p->Name() == name) {
      bool enabled = p->Enabled();
      // The new pass keeps the old one's position and enabled flag, but its parameters start empty
      // and must be set again.
      p = std::make_unique<PostProcessPass>(std::move(name), std::move(fragment_source));
      p->SetEnabled(enabled);
      return *p;
    }
  passes_.push_back(std::make_unique<PostProcessPass>(std::move(name), std::move(fragment_source)));
  return *passes_.back();
}

PostProcessPass* PostProcessChain::FindPass(std::string_view name) {
  for (auto& p : passes_)
    if (p->Name() == name) return p.get();
  return nullptr;
}

bool PostProcessChain::RemovePass(std::string_view name) {
  for (auto it = passes_.begin(); it != passes_.end(); ++it)
    if ((*it)->Name() == name) {
      passes_.erase(it);
      return true;
    }
  return false;
}

void PostProcessChain::MovePass(std::string_view name, int index) {
  for (size_t i = 0; i < passes_.size(); ++i)
    if (passes_[i]->Name() == name) {
      auto p = std::move(passes_[i]);
      passes_.erase(passes_.begin() + static_cast<std::ptrdiff_t>(i));
      // The index counts positions after the pass has been taken out. In A, B, C, moving A to 1
      // gives B, A, C; moving it to 5 clamps to 2 and gives B, C, A. A negative index means the
      // front, and an unknown name changes nothing.
      size_t at = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(passes_.size())));
      passes_.insert(passes_.begin() + static_cast<std::ptrdiff_t>(at), std::move(p));
      return;
    }
}

bool PostProcessChain::HasEnabledPasses() const {
  return std::any_of(passes_.begin(), passes_.end(), [](const auto& p) { return p->Enabled(); });
}

std::vector<const PostProcessPass*> PostProcessChain::EnabledPasses() const {
  std::vector<const PostProcessPass*> out;
  for (const auto& p : passes_)
    if (p->Enabled()) out.push_back(p.get());
  return out;
}

}  // namespace tv
