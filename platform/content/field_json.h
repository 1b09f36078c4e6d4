#pragma once
// Field values to and from JSON, driven by their type descriptions. Readers of content supply how
// references and assets are found (by path within a file, by content path); json.h offers the
// plain-table form.
//
// JSON forms: int, float and double are numbers (an int must be a whole number that fits), bool, string,
// enum by value name, Vector2/3/4 and Rect as arrays of numbers ([x, y, width, height] for a
// rectangle), Quaternion as Euler degrees [x, y, z] or components [x, y, z, w], Color as
// [r, g, b] or [r, g, b, a], curve as a list of keys [time, value] or
// [time, value, inTangent, outTangent], record as an object by field name, list as an array,
// reference as null or an object the context understands, asset as null or a content path, a
// std::array as an array of exactly its size, optional as its value (null or absent: none),
// variant as the first alternative whose shape the value has, NamedValues as an object. A
// record's members must meet its fields' limits (required, non-empty, range).
#include <memory>
#include <string>

#include "platform/content/json_fwd.h"
#include "platform/core/type_registry.h"

namespace engine {

class FieldReadContext {
 public:
  virtual ~FieldReadContext() = default;
  virtual bool ignoreUnknownMembers() const { return false; }
  // Members of a record the reader passes over (a document's "format", checked before).
  virtual bool SkipsMember(const std::string& /*path*/) const { return false; }
  // The object a (non-null) reference value names; on failure nullptr and `problem` says why.
  // `described` receives a short name of what was referred to, for messages.
  virtual GameObject* ResolveReference(const Json& value, std::string& described, std::string& problem) = 0;
  // The asset at a content path; on failure nullptr and `problem` says why.
  virtual std::shared_ptr<Asset> LoadAsset(const std::string& assetType, const std::string& contentPath,
                                           std::string& problem) = 0;
};

class FieldWriteContext {
 public:
  virtual ~FieldWriteContext() = default;
  // How a reference to `target` is written; null when it cannot be.
  virtual Json DescribeReference(const Object& target) = 0;
  // How an asset field is written; by default its content path, or null for run-time assets.
  virtual Json DescribeAsset(const Asset& asset);
};

// Reads `value` into `out`. On failure `error` reads `"speed": problem`, the name growing into a
// path inside records and lists (`"stops[2].wait": problem`).
bool ReadFieldValue(const Json& value, const TypeDesc& type, void* out, FieldReadContext& context,
                    const std::string& fieldName, std::string& error);
Json WriteFieldValue(const TypeDesc& type, const void* value, FieldWriteContext& context);

// A float as the shortest decimal that reads back as the same float (0.1f is written 0.1).
Json FloatToJson(float value);
// What was found, for messages: "the string \"Purple\"", "the number 5", "[0, 1]", "null".
std::string JsonKindName(const Json& value);
// What a type reads, for messages: "a whole number", "an array of 2 numbers", "one of Red, Blue".
std::string JsonShapeName(const TypeDesc& type);

}  // namespace engine
