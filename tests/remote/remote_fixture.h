#pragma once
// A game process for the remote layer's tests: a fresh engine and profile, a settings asset that
// logs, and services built on a scripted document source (the device's country as given).
#include <optional>
#include <string>
#include <vector>

#include "platform/content/json.h"
#include "platform/core/log.h"
#include "platform/services/scripted_document_source.h"
#include "platform/services/services.h"
#include "remote/remote_config_wrapper.h"
#include "remote/third_part_asset.h"
#include "support/game_test.h"

namespace remotetest {

class RemoteTest : public gametest::GameTest {
 protected:
  RemoteTest() {
    settings = engine::GameObject::Create("Settings")->AddComponent<ThirdPartAsset>();
    settings->ShowDetailAdLog = true;
    ThirdPartAsset::Instance = settings;
    logMark = engine::Debug::LastSequence();
  }

  // Services whose fetch answers `set` (none: no network), on a device of `country` (none: no
  // locale at all).
  void UseServices(std::optional<engine::DocumentSet> set, engine::ScriptedFetch fetch = engine::ScriptedFetch::Ok,
                   std::optional<std::string> country = "US") {
    engine::ServiceDrivers drivers;
    if (set) drivers.documents = std::make_shared<engine::ScriptedDocumentSource>(set, fetch);
    if (country) drivers.locale = engine::Locale{"en", *country};
    engine::Services::Install(std::move(drivers));
    eventMark = 0;  // the new SDK counts its events afresh
  }
  void UseDocuments(const std::map<std::string, std::string>& documents, std::optional<std::string> country = "US") {
    UseServices(engine::DocumentSet{documents, {}}, engine::ScriptedFetch::Ok, country);
  }

  // Init, then frames until the one fetch has reported.
  void StartRemoteConfig() {
    RemoteConfigWrapper::Init();
    for (int i = 0; i < 10; ++i) {
      Frames(1);
      const engine::LastFetchStatus s = engine::Services::RemoteConfig().Info().lastFetchStatus;
      if (s != engine::LastFetchStatus::None && s != engine::LastFetchStatus::Pending) break;
    }
    Frames(1);  // the activation reports
  }

  // Log lines since the last call.
  std::vector<std::string> NewLog() {
    std::vector<std::string> lines;
    for (const engine::LogEntry& e : engine::Debug::Since(logMark)) {
      lines.push_back(e.text);
      logMark = e.sequence;
    }
    return lines;
  }
  // Analytics events since the last call, as the SDK calls they were.
  std::vector<engine::Json> NewEvents() {
    std::vector<engine::Json> events;
    for (const engine::SentEvent& e : engine::Services::Analytics().EventsSince(eventMark)) {
      events.push_back(engine::Json::parse(e.json));
      eventMark = e.sequence;
    }
    return events;
  }
  static engine::Json Named(const std::string& name) { return {{"kind", "named"}, {"name", name}}; }

  ThirdPartAsset* settings = nullptr;
  uint64_t logMark = 0;
  uint64_t eventMark = 0;
};

}  // namespace remotetest
