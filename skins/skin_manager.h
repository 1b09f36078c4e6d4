#pragma once
// The skin catalogue and what the player owns: unlocked skins, the skin the cars wear and the
// parking-lot look the goals wear.
#include <string>
#include <vector>

#include "framework/attr_value.h"
#include "skins/car_skin_info.h"

class SkinManager {
 public:
  SkinManager();

  // Loads the parking look, the table, the unlocked skins (the first row is always owned) and
  // the current skin (raised to at least 1), in that order.
  void Init();
  // What was wrong with the skin table at the last Init (missing or malformed); empty if nothing.
  const std::string& Error() const { return m_error; }
  // Adds the id to the unlocked list (saved at once) and marks the first row with that id.
  void UnlockSkin(int skinId);
  // The first row with this id, or nullptr.
  CarSkinInfo* GetSkinInfo(int id);
  CarSkinInfo* GetCurrSkinInfo() { return GetSkinInfo(CurrentSkinId.Value()); }
  bool HasVideoRewardSkin() const { return HasUnownedSkin(); }
  bool HasChestRewardSkin() const { return HasUnownedSkin(); }
  // A row not owned yet, picked uniformly with the shared random picks; nullptr when all are owned.
  CarSkinInfo* GetRandVideoRewardSkin() { return PickUnownedSkin(); }
  CarSkinInfo* GetRandChestRewardSkin() { return PickUnownedSkin(); }

  std::vector<CarSkinInfo> SkinList;
  IntAttrValue CurrentSkinId;
  IntListAttrValue UnlockedSkin;
  IntAttrValue CurrentParking;

 private:
  bool HasUnownedSkin() const;
  CarSkinInfo* PickUnownedSkin();

  std::string m_error;
};
