#pragma once
// JSON for game code: parsing without exceptions, and tables read into records through the same
// field tables that templates use.
//
//   struct StageInfo { int StageId = 0; int Point = 0; int Parking = 0; bool DoubleReward = false; };
//   ENGINE_DECLARE_STRUCT(StageInfo);            // header
//   ENGINE_DEFINE_STRUCT(StageInfo, "StageInfo") { t.Field("StageId", &StageInfo::StageId); ... }
//
//   std::optional<Json> doc = ParseJson(text->text, &error);
//   std::vector<StageInfo> rows;
//   if (!doc || !ReadJsonValue(*doc, rows, error, {.ignoreUnknownMembers = true})) Debug::LogError(error);
//
// A member missing from an object leaves its field as it was (the record's default). Content
// documents (a level file, a script, a material) are records too, read with ReadJsonDocument or
// ParseJsonDocument; the fields' limits (required, non-empty, number ranges) are checked as they
// are read, and every message names the member path and quotes the value found:
//   member "cars[0].color": "Purple" is not one of Red, Blue, Green, Yellow
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/json_fwd.h"
#include "platform/core/type_registry.h"

namespace engine {

// The document, or nullopt with `error` (when given) telling where the text is wrong. Never throws.
std::optional<Json> ParseJson(std::string_view text, std::string* error = nullptr);

struct JsonReadOptions {
  // Tables ignore members that name no field; content files treat them as mistakes.
  bool ignoreUnknownMembers = false;
};

// Reads a value of a field-table type (numbers, strings, enums by name, vectors, records, lists...).
// Object references cannot be expressed in a plain table and are refused; asset fields load by
// content path from the current asset store. On failure `error` names the member at fault.
bool ReadJsonValue(const Json& value, const TypeDesc& type, void* out, std::string& error,
                   const JsonReadOptions& options = {});
template <class T>
bool ReadJsonValue(const Json& value, T& out, std::string& error, const JsonReadOptions& options = {}) {
  return ReadJsonValue(value, TypeDescOf<T>(), &out, error, options);
}

// A content document: a JSON object whose "format" member is `format`, its other members read as
// the record's fields (unknown members are refused). On failure `error` names the member.
bool ReadJsonDocument(const Json& doc, std::string_view format, const TypeDesc& type, void* out, std::string& error);
template <class T>
bool ReadJsonDocument(const Json& doc, std::string_view format, T& out, std::string& error) {
  return ReadJsonDocument(doc, format, TypeDescOf<T>(), &out, error);
}
// The same from the document's text.
template <class T>
bool ParseJsonDocument(std::string_view text, std::string_view format, T& out, std::string& error) {
  const std::optional<Json> doc = ParseJson(text, &error);
  return doc && ReadJsonDocument(*doc, format, TypeDescOf<T>(), &out, error);
}

// A problem found after reading, worded as the reader words its own: member "path": problem.
std::string MemberError(std::string_view path, std::string_view problem);
// "\"Purple\" is not one of Red, Blue, Green, Yellow".
std::string NotOneOf(std::string_view found, const std::vector<std::string>& names);

// The JSON form of a value, as ReadJsonValue reads it back. References are written as null.
Json WriteJsonValue(const TypeDesc& type, const void* value);
template <class T>
Json WriteJsonValue(const T& value) {
  return WriteJsonValue(TypeDescOf<T>(), &value);
}

}  // namespace engine
