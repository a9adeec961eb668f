#pragma once
// MonoSingleton<T>: base of the kit's scene-component singletons. Get()
// returns the one loaded, active T of the current scene, or none when there
// is none or more than one. A found instance is cached until it is destroyed.
#include <mutex>

#include "platform/scene.h"

namespace tv {

template <typename T>
class MonoSingleton : public Component {
public:
  static T* Get() {
    if (T* cached = _instance.Get()) return cached;
    std::lock_guard<std::mutex> lock(_singletonLock);
    Scene* scene = Scene::Current();
    if (!scene) return nullptr;
    std::vector<T*> found = scene->FindObjectsOfType<T>();
    if (found.size() != 1) return nullptr;
    _instance = found[0];
    return found[0];
  }

protected:
  MonoSingleton() = default;
  MonoSingleton(const MonoSingleton& o) : Component(o) {}

private:
  static inline std::mutex _singletonLock;
  static inline Ref<T> _instance;
};

}  // namespace tv
