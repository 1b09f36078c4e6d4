/*
 * Converts between JSON and a document set whose entries are all held as text. Reading is strict:
 * the first unknown member or value of the wrong type refuses the whole set, with the reason in
 * the error.
 */
#include "platform/services/document_set.h"

#include "platform/content/json.h"

namespace engine {
namespace {

// What a refused value looks like in an error, kept short.
std::string Shown(const Json& value) {
  std::string text = value.dump();
  // 41 characters or more become 37 plus the dots, so the result is never longer than 40.
  if (text.size() > 40) text = text.substr(0, 37) + "...";
  return text;
}

bool ReadTexts(const Json& doc, const char* member, bool documents, std::map<std::string, std::string>& out,
               std::string& error) {
  if (!doc.contains(member)) return true;
  const Json& table = doc[member];
  if (!table.is_object()) {
    error = std::string(member) + ": expected an object, found " + Shown(table);
    return false;
  }
  for (const auto& [key, value] : table.items()) {
    if (value.is_string()) {
      // Strings are stored without their JSON quotes, so "5" and the number 5 both end up as the
      // text 5.
      out[key] = value.get<std::string>();
    } else if (documents ? value.is_structured() : value.is_number()) {
      out[key] = value.dump();
    } else {
      error = std::string(member) + "." + key + ": expected " +
              (documents ? "a string or a JSON document" : "a string or a number") + ", found " + Shown(value);
      return false;
    }
  }
  return true;
}

}  // namespace

std::optional<DocumentSet> ReadDocumentSet(const Json& doc, std::string& error) {
  if (!doc.is_object()) {
    error = "expected an object with \"documents\" and \"values\", found " + Shown(doc);
    return std::nullopt;
  }
  for (const auto& [key, value] : doc.items()) {
    if (key != "documents" && key != "values") {
      error = key + ": unknown member (expected \"documents\" and \"values\")";
      return std::nullopt;
    }
  }
  if (!doc.contains("documents") && !doc.contains("values")) {
    error = "expected a member \"documents\" or \"values\"";
    return std::nullopt;
  }
  DocumentSet set;
  // A failed read may leave the set partly filled; it is dropped here, so callers never see half a
  // set.
  if (!ReadTexts(doc, "documents", true, set.documents, error) || !ReadTexts(doc, "values", false, set.values, error))
    return std::nullopt;
  return set;
}

std::optional<DocumentSet> ParseDocumentSet(std::string_view text, std::string& error) {
  const std::optional<Json> doc = ParseJson(text, &error);
  if (!doc) return std::nullopt;
  return ReadDocumentSet(*doc, error);
}

Json WriteDocumentSet(const DocumentSet& set) {
  Json documents = Json::object();
  // Each entry is written as a JSON string, even one that was read as an object. Reading the
  // result back gives an equal set.
  for (const auto& [key, text] : set.documents) documents[key] = text;
  Json values = Json::object();
  for (const auto& [key, text] : set.values) values[key] = text;
  return Json{{"documents", std::move(documents)}, {"values", std::move(values)}};
}

}  // namespace engine
