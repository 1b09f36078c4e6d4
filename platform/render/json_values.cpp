/*
 * Parses an asset document and reads its members one by one into typed variables. ParseDocument
 * yields the root object, which the caller then hands to the typed reads. Each of those looks the
 * key up, checks the kind of value and only then converts it; the colour, vector and rectangle
 * reads all go through ReadNumbers with a small local array. Every problem passes through Fail
 * into the one error string of the reader, so a caller may run a series of reads and test failed()
 * once at the end.
 */
#include "platform/render/json_values.h"

#include "platform/core/strings.h"

namespace engine {

std::optional<JsonReader::Json> JsonReader::ParseDocument(const std::string& text, const char* format) {
  std::string problem;
  std::optional<Json> doc = ParseJson(text, &problem);
  if (!doc) {
    Fail("(document)", problem);
    return std::nullopt;
  }
  if (!doc->is_object()) {
    Fail("(document)", "expected a JSON object");
    return std::nullopt;
  }
  std::string found;
  // A missing "format" is no error to ReadString and leaves `found` empty, so it is the comparison
  // below that refuses the document, showing found "".
  if (!ReadString(*doc, "", "format", found)) return std::nullopt;
  if (found != format) {
    Fail("format", Concat("expected \"", format, "\", found \"", found, "\""));
    return std::nullopt;
  }
  return doc;
}

bool JsonReader::Fail(const std::string& member, const std::string& problem) {
  // Nothing in the class clears the error, so a reader that has failed once stays failed even when
  // later reads succeed. Use a new reader for each document.
  if (error_.empty()) error_ = Concat(file_, ": ", member, ": ", problem);
  return false;
}

std::string JsonReader::Member(const std::string& where, const char* key) {
  return where.empty() ? std::string(key) : where + "." + key;
}

bool JsonReader::ReadFloat(const Json& obj, const std::string& where, const char* key, float& out) {
  const auto it = obj.find(key);
  if (it == obj.end()) return true;
  // Whole numbers pass as well: 2 is read as 2.0.
  if (!it->is_number()) return Fail(Member(where, key), "expected a number");
  out = it->get<float>();
  return true;
}

bool JsonReader::ReadInt(const Json& obj, const std::string& where, const char* key, int& out) {
  const auto it = obj.find(key);
  if (it == obj.end()) return true;
  // Stricter than ReadFloat: a number written with a fraction is refused, even 3.0.
  if (!it->is_number_integer()) return Fail(Member(where, key), "expected an integer");
  out = it->get<int>();
  return true;
}

bool JsonReader::ReadBool(const Json& obj, const std::string& where, const char* key, bool& out) {
  const auto it = obj.find(key);
  if (it == obj.end()) return true;
  if (!it->is_boolean()) return Fail(Member(where, key), "expected true or false");
  out = it->get<bool>();
  return true;
}

bool JsonReader::ReadString(const Json& obj, const std::string& where, const char* key, std::string& out) {
  const auto it = obj.find(key);
  if (it == obj.end()) return true;
  if (!it->is_string()) return Fail(Member(where, key), "expected a string");
  out = it->get<std::string>();
  return true;
}

// `out` must have room for maxCount floats. The whole array is checked before the first write, so
// a wrong element at the end does not leave `out` half filled.
bool JsonReader::ReadNumbers(const Json& obj, const std::string& where, const char* key, float* out,
                             size_t minCount, size_t maxCount) {
  const auto it = obj.find(key);
  if (it == obj.end()) return true;
  const auto shape = [&] {
    return Fail(Member(where, key), minCount == maxCount ? Concat("expected an array of ", minCount, " numbers")
                                                         : Concat("expected an array of ", minCount, " to ",
                                                                  maxCount, " numbers"));
  };
  if (!it->is_array() || it->size() < minCount || it->size() > maxCount) return shape();
  for (const Json& v : *it)
    if (!v.is_number()) return shape();
  // Writes only as many slots as the array has; the caller's values stay in the rest.
  for (size_t i = 0; i < it->size(); ++i) out[i] = (*it)[i].get<float>();
  return true;
}

bool JsonReader::ReadColor(const Json& obj, const std::string& where, const char* key, Color& out) {
  // The fourth slot starts at 1, so a colour of three numbers comes out opaque: [1, 0, 0] gives
  // (1, 0, 0, 1).
  float c[4] = {out.r, out.g, out.b, 1.0f};
  if (!ReadNumbers(obj, where, key, c, 3, 4)) return false;
  out = Color(c[0], c[1], c[2], c[3]);
  return true;
}

bool JsonReader::ReadVector2(const Json& obj, const std::string& where, const char* key, Vector2& out) {
  // Starts from the current value because ReadNumbers also returns true for an absent member, and
  // the assignment below then writes the same numbers back.
  float v[2] = {out.x, out.y};
  if (!ReadNumbers(obj, where, key, v, 2, 2)) return false;
  out = Vector2(v[0], v[1]);
  return true;
}

bool JsonReader::ReadVector4(const Json& obj, const std::string& where, const char* key, Vector4& out) {
  float v[4] = {out.x, out.y, out.z, out.w};
  if (!ReadNumbers(obj, where, key, v, 4, 4)) return false;
  out = Vector4(v[0], v[1], v[2], v[3]);
  return true;
}

bool JsonReader::ReadRect(const Json& obj, const std::string& where, const char* key, Rect& out) {
  float v[4] = {out.x, out.y, out.width, out.height};
  if (!ReadNumbers(obj, where, key, v, 4, 4)) return false;
  out = Rect(v[0], v[1], v[2], v[3]);
  return true;
}

}  // namespace engine
