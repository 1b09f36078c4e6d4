/*
 * Holds the skin table and the saved choices of skin and parking look. Init reads the table first
 * and then marks the unlocked rows from UnlockedSkin; UnlockSkin later updates both, so the saved
 * ids and the rows agree. Lookups and picks hand out pointers into SkinList, which another Init
 * would invalidate.
 */
#include "skins/skin_manager.h"

#include <algorithm>

#include "framework/attr_name.h"
#include "framework/content_paths.h"
#include "framework/game.h"
#include "platform/content/asset_store.h"
#include "platform/content/json.h"
#include "platform/core/log.h"
#include "presentation/random_tools.h"

::SkinManager& GGame::Game::SkinManager() { return Get<::SkinManager>(); }

SkinManager::SkinManager()
    : CurrentSkinId(AttrName::CurrentSkinId, 1), UnlockedSkin(AttrName::UnlockedSkin, ""), CurrentParking("CurrentParking", 0) {}

void SkinManager::Init() {
  CurrentParking.Init();

  SkinList.clear();
  const auto table = engine::AssetStore::Current().LoadText(ContentPaths::SkinTable);
  std::string error;
  if (!table) {
    error = "the skin table is missing";
  } else if (const auto doc = engine::ParseJson(table->text, &error);
             !doc || !engine::ReadJsonValue(*doc, SkinList, error, {.ignoreUnknownMembers = true})) {
    // A read that fails midway may have added rows, so none are kept.
    SkinList.clear();
  }
  m_error = error.empty() ? std::string() : std::string(ContentPaths::SkinTable) + ": " + error;
  if (!m_error.empty()) engine::Debug::LogError(m_error);

  UnlockedSkin.Init();
  // The first row is owned from the start. IsUnlock is only switched on here, so a row the table
  // itself marks as unlocked stays so.
  for (size_t i = 0; i < SkinList.size(); ++i)
    if (i == 0 || UnlockedSkin.Contains(SkinList[i].SkinId)) SkinList[i].IsUnlock = true;

  CurrentSkinId.Init();
  // A saved 0 becomes 1, while 5 stays 5.
  CurrentSkinId.SetValue(std::max(CurrentSkinId.Value(), 1));
}

void SkinManager::UnlockSkin(int skinId) {
  UnlockedSkin.Add(skinId);
  if (CarSkinInfo* row = GetSkinInfo(skinId)) row->IsUnlock = true;
}

CarSkinInfo* SkinManager::GetSkinInfo(int id) {
  for (CarSkinInfo& row : SkinList)
    if (row.SkinId == id) return &row;
  return nullptr;
}

bool SkinManager::HasUnownedSkin() const {
  return std::any_of(SkinList.begin(), SkinList.end(), [](const CarSkinInfo& r) { return !r.IsUnlock; });
}

CarSkinInfo* SkinManager::PickUnownedSkin() {
  std::vector<CarSkinInfo*> unowned;
  for (CarSkinInfo& row : SkinList)
    if (!row.IsUnlock) unowned.push_back(&row);
  if (unowned.empty()) return nullptr;
  return RandomTools::PickRandomOne(unowned);
}
