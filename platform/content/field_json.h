#pragma once
// Field values to and from JSON, driven by their type descriptions. Readers of content supply how
// references and assets are found (by path within a file, by content path); json.h offers the
// plain-table form.
//
// JSON forms: int and float are numbers (an int must be a whole number that fits), bool, string,
// enum by value name, Vector2/3/4 and Rect as arrays of numbers ([x, y, width, height] for a
// rectangle), Quaternion as Euler degrees [x, y, z] or components [x, y, z, w], Color as
// [r, g, b] or [r, g, b, a], curve as a list of keys [time, value] or
// [time, value, inTangent, outTangent], record as an object by field name, list as an array,
// reference as null or an object the context understands, asset as null or a content path.
#include <memory>
#include <string>

#include "platform/content/json_fwd.h"
#include "platform/core/type_registry.h"

namespace engine {

class FieldReadContext {
 public:
  virtual ~FieldReadContext() = default;
  virtual bool ignoreUnknownMembers() const { return false; }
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
// "a string", "an array"... for messages.
std::string JsonKindName(const Json& value);

}  // namespace engine
