#pragma once
// A map that can be stored as two parallel lists (keys, values). The lists
// are only a storage image: filled just before saving, emptied after loading.
// Entries keep insertion order.
#include <algorithm>
#include <type_traits>
#include <utility>
#include <vector>

namespace tv {

namespace detail {
// A key counts as null when it equals the key type's default, or, for keys
// that test as a truth value (pointers, scene references), when it tests false.
template <typename K>
bool IsNullKey(const K& key) {
  if constexpr (std::is_constructible_v<bool, const K&>) {
    return !static_cast<bool>(key);
  } else {
    return key == K{};
  }
}
}  // namespace detail

template <typename K, typename V>
class SerializableDictionary {
public:
  using Entries = std::vector<std::pair<K, V>>;

  const Entries& Dictionary() const { return _dictionary; }
  int Count() const { return static_cast<int>(_dictionary.size()); }

  // Indexer write: the value of `key`, added with a default value when absent.
  V& operator[](const K& key) {
    if (V* v = Find(key)) return *v;
    _dictionary.emplace_back(key, V{});
    return _dictionary.back().second;
  }
  // Indexer read: none when absent.
  V* Find(const K& key) {
    for (auto& e : _dictionary)
      if (e.first == key) return &e.second;
    return nullptr;
  }
  const V* Find(const K& key) const { return const_cast<SerializableDictionary*>(this)->Find(key); }
  // False (and nothing changes) when the key is present already.
  bool Add(const K& key, const V& value) {
    if (ContainsKey(key)) return false;
    _dictionary.emplace_back(key, value);
    return true;
  }
  bool ContainsKey(const K& key) const { return Find(key) != nullptr; }
  bool Remove(const K& key) {
    auto it = std::find_if(_dictionary.begin(), _dictionary.end(), [&](const auto& e) { return e.first == key; });
    if (it == _dictionary.end()) return false;
    _dictionary.erase(it);
    return true;
  }
  void Clear() { _dictionary.clear(); }
  void Copy(const SerializableDictionary& other) {
    if (&other == this) return;
    _dictionary = other._dictionary;
  }
  void RemoveNullKeys() {
    std::erase_if(_dictionary, [](const auto& e) { return detail::IsNullKey(e.first); });
  }

  // Storage image.
  std::vector<K>& SerializedKeys() { return _serializedKeys; }
  std::vector<V>& SerializedValues() { return _serializedValues; }

  void OnBeforeSerialize() {
    RemoveNullKeys();
    _serializedKeys.clear();
    _serializedValues.clear();
    for (const auto& e : _dictionary) {
      _serializedKeys.push_back(e.first);
      _serializedValues.push_back(e.second);
    }
  }
  // Rebuilds the map from the pairs of the two lists (up to the shorter
  // one's length); null keys are dropped and a repeated key keeps its last
  // value. Both lists are emptied.
  void OnAfterDeserialize() {
    _dictionary.clear();
    size_t n = std::min(_serializedKeys.size(), _serializedValues.size());
    for (size_t i = 0; i < n; ++i) {
      if (detail::IsNullKey(_serializedKeys[i])) continue;
      (*this)[_serializedKeys[i]] = _serializedValues[i];
    }
    _serializedKeys.clear();
    _serializedValues.clear();
  }

private:
  Entries _dictionary;
  std::vector<K> _serializedKeys;
  std::vector<V> _serializedValues;
};

}  // namespace tv
