#pragma once
// Reading the small JSON asset files (materials, sprites, clips, controllers). Only platform
// sources include this header. The first problem found is kept as "<file>: <member>: <problem>"
// so that a content error names the file and the member.
//
// Every Read* leaves `out` unchanged and returns true when the member is absent, and returns
// false (recording the error) when it is present with the wrong kind of value.
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>

#include "platform/content/json.h"
#include "platform/math/color.h"
#include "platform/math/rect.h"
#include "platform/math/vector.h"

namespace engine {

class JsonReader {
 public:
  using Json = engine::Json;

  explicit JsonReader(std::string file) : file_(std::move(file)) {}

  // The parsed document when it is a JSON object whose "format" member equals `format`.
  std::optional<Json> ParseDocument(const std::string& text, const char* format);

  // Records a problem (the first one is kept) and returns false.
  bool Fail(const std::string& member, const std::string& problem);
  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }
  const std::string& file() const { return file_; }

  // The member name as errors show it: "where.key", or "key" at the top.
  static std::string Member(const std::string& where, const char* key);

  bool ReadFloat(const Json& obj, const std::string& where, const char* key, float& out);
  bool ReadInt(const Json& obj, const std::string& where, const char* key, int& out);
  bool ReadBool(const Json& obj, const std::string& where, const char* key, bool& out);
  bool ReadString(const Json& obj, const std::string& where, const char* key, std::string& out);
  // [r, g, b] or [r, g, b, a], channels 0..1.
  bool ReadColor(const Json& obj, const std::string& where, const char* key, Color& out);
  bool ReadVector2(const Json& obj, const std::string& where, const char* key, Vector2& out);
  bool ReadVector4(const Json& obj, const std::string& where, const char* key, Vector4& out);
  // [x, y, width, height].
  bool ReadRect(const Json& obj, const std::string& where, const char* key, Rect& out);

  // A string member that must be one of the given names.
  template <class E>
  bool ReadEnum(const Json& obj, const std::string& where, const char* key, E& out,
                std::initializer_list<std::pair<const char*, E>> names) {
    std::string text;
    if (!obj.contains(key)) return true;
    if (!ReadString(obj, where, key, text)) return false;
    for (const auto& [name, value] : names)
      if (text == name) {
        out = value;
        return true;
      }
    std::string allowed;
    for (const auto& [name, value] : names) allowed += allowed.empty() ? name : std::string(", ") + name;
    return Fail(Member(where, key), "\"" + text + "\" is not one of " + allowed);
  }

 private:
  bool ReadNumbers(const Json& obj, const std::string& where, const char* key, float* out, size_t minCount,
                   size_t maxCount);

  std::string file_;
  std::string error_;
};

}  // namespace engine
