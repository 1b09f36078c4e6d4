/*
 * Turns JSON text into values of described types and back, for callers that work without scene
 * objects. ParseJson converts the library's exceptions into an error string; ReadJsonValue and
 * ReadJsonDocument hand the parsed value to ReadFieldValue with a TableReadContext, which supplies
 * assets and refuses references. A document must also be an object with the expected format,
 * checked before any field is written. Both readers pass failures through MemberErrorOf, so their
 * messages share one wording.
 */
#include "platform/content/json.h"

#include "platform/content/asset_store.h"
#include "platform/content/field_json.h"
#include "platform/core/strings.h"

namespace engine {
namespace {

// Tables name no objects; their assets come from the current store.
class TableReadContext final : public FieldReadContext {
 public:
  // Keeps a reference to the options, so they must outlive the context; ReadJsonDocument therefore
  // holds its defaults in a named local.
  explicit TableReadContext(const JsonReadOptions& options, bool isDocument = false)
      : options_(options), isDocument_(isDocument) {}
  bool ignoreUnknownMembers() const override { return options_.ignoreUnknownMembers; }
  bool SkipsMember(const std::string& path) const override { return isDocument_ && path == "format"; }
  GameObject* ResolveReference(const Json&, std::string&, std::string& problem) override {
    problem = "references to objects can only be made in template and scene files";
    return nullptr;
  }
  std::shared_ptr<Asset> LoadAsset(const std::string& assetType, const std::string& contentPath,
                                   std::string& problem) override {
    // Without a running engine the store is not asked for, and the field fails with the same
    // message as a missing asset.
    std::shared_ptr<Asset> asset = Engine::CurrentOrNull() ? AssetStore::Current().Load(assetType, contentPath) : nullptr;
    if (!asset) problem = Concat("no ", assetType, " at \"", contentPath, "\"");
    return asset;
  }

 private:
  const JsonReadOptions& options_;
  bool isDocument_;
};

// A table's top level has no member name; drop the empty one from the message.
std::string MemberErrorOf(const std::string& readError) {
  // The four characters are two quotes, a colon and a space. A failure at cars[0].color does not
  // start that way and becomes: member "cars[0].color": problem.
  return StartsWith(readError, "\"\": ") ? readError.substr(4) : "member " + readError;
}

class TableWriteContext final : public FieldWriteContext {
 public:
  Json DescribeReference(const Object&) override { return nullptr; }
};

}  // namespace

std::optional<Json> ParseJson(std::string_view text, std::string* error) {
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const Json::exception& e) {
    if (error) {
      const std::string what = e.what();  // "[json.exception.parse_error.101] parse error at line 3, column 7: ..."
      const size_t tag = what.find("] ");
      *error = "the text is not valid JSON: " + (tag == std::string::npos ? what : what.substr(tag + 2));
    }
    return std::nullopt;
  }
}

bool ReadJsonValue(const Json& value, const TypeDesc& type, void* out, std::string& error,
                   const JsonReadOptions& options) {
  TableReadContext context(options);
  if (ReadFieldValue(value, type, out, context, "", error)) return true;
  error = MemberErrorOf(error);
  return false;
}

bool ReadJsonDocument(const Json& doc, std::string_view format, const TypeDesc& type, void* out, std::string& error) {
  if (!doc.is_object()) {
    error = "expected an object, got " + JsonKindName(doc);
    return false;
  }
  const auto found = doc.find("format");
  // A format that is not a string compares unequal too, so a number here gets the second message.
  if (found == doc.end() || *found != format) {
    error = MemberError("format", found == doc.end() ? Concat("missing (expected \"", format, "\")")
                                                     : Concat("expected \"", format, "\", got ", JsonKindName(*found)));
    return false;
  }
  const JsonReadOptions options;
  TableReadContext context(options, true);
  if (ReadFieldValue(doc, type, out, context, "", error)) return true;
  error = MemberErrorOf(error);
  return false;
}

std::string MemberError(std::string_view path, std::string_view problem) {
  return Concat("member \"", path, "\": ", problem);
}

std::string NotOneOf(std::string_view found, const std::vector<std::string>& names) {
  return Concat("\"", found, "\" is not one of ", Join(names, ", "));
}

Json WriteJsonValue(const TypeDesc& type, const void* value) {
  TableWriteContext context;
  return WriteFieldValue(type, value, context);
}

}  // namespace engine
