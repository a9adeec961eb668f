#pragma once
// Values held by reference so that several owners read and change one value
// (share them through std::shared_ptr).
#include "platform/math.h"

namespace tv {

class ColorRef {
public:
  ColorRef() = default;
  explicit ColorRef(const Color& value) : _value(value) {}
  const Color& Value() const { return _value; }
  void SetValue(const Color& value) { _value = value; }

private:
  Color _value = Color::White();
};

class QuaternionRef {
public:
  QuaternionRef() = default;
  explicit QuaternionRef(const Quaternion& value) : _value(value) {}
  const Quaternion& Value() const { return _value; }
  void SetValue(const Quaternion& value) { _value = value; }

private:
  Quaternion _value = Quat::Identity();
};

class Vector3Ref {
public:
  Vector3Ref() = default;
  explicit Vector3Ref(const Vector3& value) : _value(value) {}
  const Vector3& Value() const { return _value; }
  void SetValue(const Vector3& value) { _value = value; }

private:
  Vector3 _value{0.0f};
};

}  // namespace tv
