#pragma once
// Persisted typed values: each holds its value in memory, writes it through to the preference
// store under a fixed key at every assignment, and raises a change event.
#include <string>
#include <vector>

#include "framework/change_event.h"

// How a value type is kept in the preference store.
template <class T>
struct AttrStorage;

template <>
struct AttrStorage<int> {
  static int Read(const std::string& key, int fallback);
  static void Write(const std::string& key, int value);
};

template <>
struct AttrStorage<bool> {
  // Kept as an integer: 1 for true, 0 for false; any non-zero integer reads as true.
  static bool Read(const std::string& key, bool fallback);
  static void Write(const std::string& key, bool value);
};

template <>
struct AttrStorage<std::string> {
  static std::string Read(const std::string& key, const std::string& fallback);
  static void Write(const std::string& key, const std::string& value);
};

// An int, bool or string attribute. The value is unset until Init reads the store.
template <class T>
class ScalarAttrValue {
 public:
  ScalarAttrValue(std::string name, T defaultValue) : Name(std::move(name)), Default(std::move(defaultValue)) {}

  // Reads the store (Default when the key is absent) and assigns through Value, so the key is
  // written back and the change event fires.
  void Init() { SetValue(AttrStorage<T>::Read(Name, Default)); }
  const T& Value() const { return m_value; }
  // Writes the store and raises the event on every assignment, also of an equal value.
  void SetValue(T value) {
    m_value = std::move(value);
    AttrStorage<T>::Write(Name, m_value);
    onChanged.Raise(m_value);
  }
  void Refresh() { onChanged.Raise(m_value); }

 private:
  T m_value{};

 public:
  ChangeEvent<const T&> onChanged;
  const std::string Name;
  const T Default;
};

using IntAttrValue = ScalarAttrValue<int>;
using BoolAttrValue = ScalarAttrValue<bool>;
using StringAttrValue = ScalarAttrValue<std::string>;

// A list of ints kept as one store string: "3|0|5", the empty list as "".
class IntListAttrValue {
 public:
  IntListAttrValue(std::string name, std::string defaultText) : Name(std::move(name)), Default(std::move(defaultText)) {}

  // Parses the stored text (empty and blank parts dropped, unparsable parts read as 0) and
  // saves the normalised list back.
  void Init();
  // The list itself; change it through Add, Remove, Clear, or call Save afterwards.
  std::vector<int>& Value() { return m_value; }
  // Replaces the list and raises the event; the store is written by the next Save.
  void SetValue(std::vector<int> value);
  void Add(int v);
  // Removes the first element equal to v, if any; saves either way.
  void Remove(int v);
  void Clear();
  void Save();
  void Refresh() { onChanged.Raise(m_value); }
  bool Contains(int v) const;

  static std::string Format(const std::vector<int>& list);
  static std::vector<int> Parse(const std::string& text);

 private:
  std::vector<int> m_value;

 public:
  ChangeEvent<const std::vector<int>&> onChanged;
  const std::string Name;
  const std::string Default;
};
