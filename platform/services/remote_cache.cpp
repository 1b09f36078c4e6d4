/*
 * Reads the kept values once, in the constructor, and answers from memory afterwards. Saving one
 * part replaces it whole and rewrites the file with both parts, so neither save drops the other's
 * values.
 */
#include "platform/services/remote_cache.h"

#include "platform/content/json.h"
#include "platform/core/log.h"
#include "platform/services/profile_file.h"

namespace engine {

RemoteCache::RemoteCache(std::filesystem::path file) : file_(std::move(file)) {
  const std::optional<Json> doc = ReadProfileFile(file_);
  if (!doc) return;
  std::string error;
  const std::optional<DocumentSet> set = ReadDocumentSet(*doc, error);
  if (!set) {
    Debug::LogWarning(file_.string() + ": " + error + "; the remote values kept from the last run are ignored");
    return;
  }
  // The parsed set has both maps either way, so the file's own keys decide which part was ever
  // saved: an empty saved map stays distinct from none.
  if (doc->contains("documents")) documents_ = set->documents;
  if (doc->contains("values")) values_ = set->values;
}

void RemoteCache::SaveDocuments(const std::map<std::string, std::string>& documents) {
  documents_ = documents;
  Write();
}

void RemoteCache::SaveValues(const std::map<std::string, std::string>& values) {
  values_ = values;
  Write();
}

void RemoteCache::Write() const {
  if (file_.empty()) return;
  Json doc = Json::object();
  const Json all = WriteDocumentSet({documents_.value_or(std::map<std::string, std::string>{}),
                                     values_.value_or(std::map<std::string, std::string>{})});
  // A part never saved is left out, so the next start reads nullopt for it and not an empty map.
  if (documents_) doc["documents"] = all["documents"];
  if (values_) doc["values"] = all["values"];
  WriteProfileFile(file_, doc);
}

}  // namespace engine
