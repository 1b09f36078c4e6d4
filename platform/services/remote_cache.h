#pragma once
// The remote values a device last had, kept in the player's data folder so that the next start
// has them before its own fetch: the documents the remote-configuration service last activated
// and the analytics SDK's last remote values. Without a file (headless, tests) it keeps nothing.
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "platform/services/document_set.h"

namespace engine {

class RemoteCache {
 public:
  RemoteCache() = default;
  explicit RemoteCache(std::filesystem::path file);

  // What the file holds: each part only if it was ever saved.
  const std::optional<std::map<std::string, std::string>>& documents() const { return documents_; }
  const std::optional<std::map<std::string, std::string>>& values() const { return values_; }
  void SaveDocuments(const std::map<std::string, std::string>& documents);
  void SaveValues(const std::map<std::string, std::string>& values);

 private:
  void Write() const;

  std::filesystem::path file_;
  std::optional<std::map<std::string, std::string>> documents_;
  std::optional<std::map<std::string, std::string>> values_;
};

}  // namespace engine
