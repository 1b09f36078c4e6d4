#pragma once
// A document source that answers as a script says: the given set, a failure, or nothing ever.
// Without a set it fails as a device with no network does.
#include <optional>

#include "platform/services/document_source.h"

namespace engine {

enum class ScriptedFetch { Ok, Fail, Never };

class ScriptedDocumentSource : public DocumentSource {
 public:
  ScriptedDocumentSource() = default;
  ScriptedDocumentSource(std::optional<DocumentSet> set, ScriptedFetch mode) : set_(std::move(set)), mode_(mode) {}

  void Fetch(std::function<void(const FetchOutcome&)> done) override;

 private:
  std::optional<DocumentSet> set_;
  ScriptedFetch mode_ = ScriptedFetch::Ok;
};

}  // namespace engine
