/*
 * Converts attribute values to and from the preference store's ints and strings. Scalars map
 * directly, while an int list is joined into one string by Format and split again by Parse.
 */
#include "framework/attr_value.h"

#include "platform/core/strings.h"
#include "platform/prefs/pref_store.h"

int AttrStorage<int>::Read(const std::string& key, int fallback) { return engine::Prefs::GetInt(key, fallback); }
void AttrStorage<int>::Write(const std::string& key, int value) { engine::Prefs::SetInt(key, value); }

bool AttrStorage<bool>::Read(const std::string& key, bool fallback) {
  return engine::Prefs::GetInt(key, fallback ? 1 : 0) != 0;
}
void AttrStorage<bool>::Write(const std::string& key, bool value) { engine::Prefs::SetInt(key, value ? 1 : 0); }

std::string AttrStorage<std::string>::Read(const std::string& key, const std::string& fallback) {
  return engine::Prefs::GetString(key, fallback);
}
void AttrStorage<std::string>::Write(const std::string& key, const std::string& value) {
  engine::Prefs::SetString(key, value);
}

// "3||x|5" gives 3, 0, 5: the empty part is dropped and "x" becomes 0. An empty text is one blank
// part, so it gives an empty list.
std::vector<int> IntListAttrValue::Parse(const std::string& text) {
  std::vector<int> out;
  size_t start = 0;
  for (;;) {
    const size_t bar = text.find('|', start);
    const std::string_view part(text.data() + start, (bar == std::string::npos ? text.size() : bar) - start);
    if (!engine::IsBlank(part)) out.push_back(engine::ParseDecimalInt(part).value_or(0));  // unparsable: 0
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  return out;
}

std::string IntListAttrValue::Format(const std::vector<int>& list) {
  std::string out;
  for (size_t i = 0; i < list.size(); ++i) {
    if (i) out += '|';
    out += std::to_string(list[i]);
  }
  return out;
}

// Saving at once rewrites a stored "3||x|5" as "3|0|5" and raises the event, so handlers
// subscribed earlier receive the loaded list.
void IntListAttrValue::Init() {
  m_value = Parse(engine::Prefs::GetString(Name, Default));
  Save();
}

void IntListAttrValue::SetValue(std::vector<int> value) {
  m_value = std::move(value);
  onChanged.Raise(m_value);
}

// Duplicates are kept, so after adding 5 twice a single Remove(5) leaves one 5.
void IntListAttrValue::Add(int v) {
  m_value.push_back(v);
  Save();
}

void IntListAttrValue::Remove(int v) {
  const auto it = std::find(m_value.begin(), m_value.end(), v);
  if (it != m_value.end()) m_value.erase(it);
  Save();
}

void IntListAttrValue::Clear() {
  m_value.clear();
  Save();
}

// The store is written before the event is raised, so a handler that reads the store finds the new
// list.
void IntListAttrValue::Save() {
  engine::Prefs::SetString(Name, Format(m_value));
  onChanged.Raise(m_value);
}

bool IntListAttrValue::Contains(int v) const { return std::find(m_value.begin(), m_value.end(), v) != m_value.end(); }
