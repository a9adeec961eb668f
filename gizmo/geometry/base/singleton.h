#pragma once
// Singleton bases of the kit's services.
//
// Singleton<T>: a plain object made through T's parameterless constructor on
// first use and kept for the whole run (never destroyed, so services that
// hold platform resources outlive nothing they depend on).
namespace tv {

template <typename T>
class Singleton {
public:
  static T& Get() {
    static T* instance = new T();
    return *instance;
  }

protected:
  Singleton() = default;
  ~Singleton() = default;
  Singleton(const Singleton&) = delete;
  Singleton& operator=(const Singleton&) = delete;
};

}  // namespace tv
