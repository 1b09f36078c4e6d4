#pragma once
// The document set that remote configuration serves: named documents (the remote-configuration
// service's values, each a text, usually a JSON document of its own) and plain values (the
// analytics SDK's remote switches, each a text).
//
//   {"documents": {"ad_banner": "{\"default\": \"u,a1\"}", "ad_inter": {"default": "a1"}},
//    "values": {"show_ad": "0", "in_startlv": 5}}
//
// A document is a string or a JSON object or array (kept as its JSON text); a value is a string
// or a number (kept as its decimal text). Either member may be missing, not both.
#include <map>
#include <optional>
#include <string>

#include "platform/content/json_fwd.h"

namespace engine {

struct DocumentSet {
  std::map<std::string, std::string> documents;
  std::map<std::string, std::string> values;
  bool operator==(const DocumentSet&) const = default;
};

// The set, or nullopt with `error` naming the member and the value found.
std::optional<DocumentSet> ReadDocumentSet(const Json& doc, std::string& error);
// Parses the text first; `error` then also covers text that is not JSON.
std::optional<DocumentSet> ParseDocumentSet(std::string_view text, std::string& error);
Json WriteDocumentSet(const DocumentSet& set);

}  // namespace engine
