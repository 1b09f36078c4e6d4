/*
 * Reads the script members that replace outside conditions and later hands them to the engine as
 * drivers. Read checks each member by hand and stores it; Install passes on what was stored, so it
 * has to come after a successful Read. An absent member leaves its field at the default, and
 * Install then sets nothing for it. ParseScript uses IsMember to drop these keys before its strict
 * reading of the rest.
 */
#include "app/headless/service_script.h"

#include "platform/content/json.h"
#include "platform/services/services.h"

using engine::Json;

namespace headless {

// These keys must match the ones Read handles: a key missing here would stay in the document and
// reach the table reader too.
bool ServiceScript::IsMember(std::string_view key) {
  return key == "clock" || key == "country" || key == "remote" || key == "openedFromNotification";
}

bool ServiceScript::Read(const Json& doc, std::string& error) {
  if (!doc.is_object()) return true;  // the table reader names that
  auto fail = [&](const std::string& where, const std::string& what) {
    error = engine::MemberError(where, what);
    return false;
  };
  if (doc.contains("clock")) {
    const Json& v = doc["clock"];
    // A value of the wrong type and a string that does not parse both end as an empty optional, so
    // one message covers both.
    clock = v.is_string() ? engine::ParseLocalTime(v.get<std::string>()) : std::nullopt;
    if (!clock) return fail("clock", "expected a local date and time like \"2026-03-03T11:59:00\", got " + v.dump());
  }
  if (doc.contains("country")) {
    const Json& v = doc["country"];
    if (!v.is_string()) return fail("country", "expected a country code like \"tr\", got " + v.dump());
    country = v.get<std::string>();
  }
  if (doc.contains("openedFromNotification")) {
    const Json& v = doc["openedFromNotification"];
    if (!v.is_boolean()) return fail("openedFromNotification", "expected true or false, got " + v.dump());
    openedFromNotification = v.get<bool>();
  }
  if (doc.contains("remote")) {
    const Json& r = doc["remote"];
    if (!r.is_object()) return fail("remote", "expected an object with \"documents\", \"values\" and \"fetch\"");
    // Both members start as empty objects, so a "remote" that gives only "fetch" still has a
    // complete set to read.
    Json set = {{"documents", Json::object()}, {"values", Json::object()}};
    for (const auto& [key, value] : r.items()) {
      if (key == "fetch") {
        const std::string mode = value.is_string() ? value.get<std::string>() : "";
        if (mode != "ok" && mode != "fail" && mode != "never")
          return fail("remote.fetch", "expected \"ok\", \"fail\" or \"never\", got " + value.dump());
        fetch = mode == "ok" ? engine::ScriptedFetch::Ok
                : mode == "fail" ? engine::ScriptedFetch::Fail
                                 : engine::ScriptedFetch::Never;
      } else if (key == "documents" || key == "values") {
        set[key] = value;
      } else {
        return fail("remote." + key, "unknown member");
      }
    }
    std::string problem;
    remote = engine::ReadDocumentSet(set, problem);
    // The set's errors begin with the member at fault: "documents.ad_banner: expected ...".
    const size_t colon = problem.find(": ");
    // The member path is moved under "remote": "documents.ad_banner: expected ..." yields the
    // place "remote.documents.ad_banner", and the 2 skips the colon and the space. A message
    // without that separator is reported against "remote" as a whole.
    if (!remote) return colon == std::string::npos ? fail("remote", problem)
                                                  : fail("remote." + problem.substr(0, colon), problem.substr(colon + 2));
  }
  return true;
}

void ServiceScript::Install() const {
  if (clock) engine::WallClock::SetVirtual(*clock);
  engine::ServiceDrivers drivers;
  // Without a "remote" member the device has no network.
  if (remote) drivers.documents = std::make_shared<engine::ScriptedDocumentSource>(remote, fetch);
  if (country) drivers.locale = engine::Locale{"", *country};
  if (openedFromNotification) drivers.openedBy = engine::NotificationIntent{1};
  engine::Services::Install(std::move(drivers));
}

}  // namespace headless
