#include "platform/content/json.h"

#include "platform/content/asset_store.h"
#include "platform/content/field_json.h"
#include "platform/core/strings.h"

namespace engine {
namespace {

// Tables name no objects; their assets come from the current store.
class TableReadContext final : public FieldReadContext {
 public:
  explicit TableReadContext(const JsonReadOptions& options) : options_(options) {}
  bool ignoreUnknownMembers() const override { return options_.ignoreUnknownMembers; }
  GameObject* ResolveReference(const Json&, std::string&, std::string& problem) override {
    problem = "references to objects can only be made in template and scene files";
    return nullptr;
  }
  std::shared_ptr<Asset> LoadAsset(const std::string& assetType, const std::string& contentPath,
                                   std::string& problem) override {
    std::shared_ptr<Asset> asset = Engine::CurrentOrNull() ? AssetStore::Current().Load(assetType, contentPath) : nullptr;
    if (!asset) problem = Concat("no ", assetType, " at \"", contentPath, "\"");
    return asset;
  }

 private:
  const JsonReadOptions& options_;
};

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
  // A table's top level has no field name; drop the empty one from the message.
  error = StartsWith(error, "\"\": ") ? error.substr(4) : "member " + error;
  return false;
}

Json WriteJsonValue(const TypeDesc& type, const void* value) {
  TableWriteContext context;
  return WriteFieldValue(type, value, context);
}

}  // namespace engine
