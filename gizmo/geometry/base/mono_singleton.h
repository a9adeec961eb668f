#pragma once
// MonoSingleton<T>: base of the kit's scene-component singletons. Get()
// returns the one loaded, active T of the current scene, or none when there
// is none or more than one. The answer is cached in the scene and kept until
// the scene's structure changes (an object or component made, destroyed,
// activated or deactivated), so it never outlives a deactivated or
// destroyed instance, a second instance, or a switch to another scene.
#include <cstdint>
#include <mutex>

#include "platform/scene.h"

namespace tv {

template <typename T>
class MonoSingleton : public Component {
public:
  static T* Get() {
    Scene* scene = Scene::Current();
    if (!scene) return nullptr;
    Cache& cache = scene->Service<Cache>();
    if (cache.version == scene->StructureVersion()) return cache.instance.Get();
    std::lock_guard<std::mutex> lock(_singletonLock);
    std::vector<T*> found = scene->FindObjectsOfType<T>();
    cache.instance = found.size() == 1 ? found[0] : nullptr;
    cache.version = scene->StructureVersion();
    return cache.instance.Get();
  }

protected:
  MonoSingleton() = default;
  MonoSingleton(const MonoSingleton& o) : Component(o) {}

private:
  struct Cache {
    Ref<T> instance;
    uint64_t version = UINT64_MAX;
  };
  static inline std::mutex _singletonLock;
};

}  // namespace tv
