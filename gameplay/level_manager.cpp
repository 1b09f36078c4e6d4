/*
 * Reads the level table from JSON into StageList through the StageInfo bindings and answers
 * lookups by level number. Init fills the list that GetStageInfo reads, so it has to run first. A
 * failed load leaves the list empty, with the reason logged and kept in m_error.
 */
#include "gameplay/level_manager.h"

#include "framework/content_paths.h"
#include "framework/game.h"
#include "platform/content/asset_store.h"
#include "platform/content/json.h"
#include "platform/core/log.h"

ENGINE_DECLARE_STRUCT(StageInfo);
ENGINE_DEFINE_STRUCT(StageInfo, "StageInfo") {
  t.Field("StageId", &StageInfo::StageId);
  t.Field("Point", &StageInfo::Point);
  t.Field("Parking", &StageInfo::Parking);
  t.Field("DoubleReward", &StageInfo::DoubleReward);
}

::LevelManager& GGame::Game::LevelManager() { return Get<::LevelManager>(); }

void LevelManager::Init() {
  StageList.clear();
  const auto table = engine::AssetStore::Current().LoadText(ContentPaths::LevelTable);
  std::string error;
  if (!table) {
    error = "the level table is missing";
  } else if (const auto doc = engine::ParseJson(table->text, &error);
             !doc || !engine::ReadJsonValue(*doc, StageList, error, {.ignoreUnknownMembers = true})) {
    // Rows read before the error must not stay, or lookups would serve a partial table.
    StageList.clear();
  } else if (StageList.empty()) {
    error = "the level table has no rows";
  }
  m_error = error.empty() ? std::string() : std::string(ContentPaths::LevelTable) + ": " + error;
  if (!m_error.empty()) engine::Debug::LogError(m_error);
}

StageInfo LevelManager::GetStageInfo(int level) const {
  if (StageList.empty()) return {};  // a content error, reported by Init
  const int row = level - 1;
  // With 3 rows, level 2 gives row 1, level 0 gives row 0 and level 9 gives row 2.
  if (row < 0) return StageList.front();  // no level below 1 exists; never read past the table
  if (row < static_cast<int>(StageList.size())) return StageList[static_cast<size_t>(row)];
  return StageList.back();
}
