/*
 * Spells each key once, so that code reading a value and code writing it agree on the string. The
 * string is what ties a saved value to its setting: change it and a read misses the value saved
 * under the old key and yields the fallback. Two constants with equal strings would share one
 * store entry.
 */
#pragma once
// Preference-store keys of the player profile; each constant's value is its own name.
struct AttrName {
  static constexpr const char* Keys = "Keys";
  static constexpr const char* Coins = "Coins";
  static constexpr const char* Points = "Points";
  static constexpr const char* SkinRewardToPlayed = "SkinRewardToPlayed";
  static constexpr const char* ChestSkinPassed = "ChestSkinPassed";
  static constexpr const char* UserName = "UserName";
  static constexpr const char* PlayCount = "PlayCount";
  static constexpr const char* NoAds = "NoAds";
  static constexpr const char* IsNeedTutorials = "IsNeedTutorials";
  static constexpr const char* VibratorEnable = "VibratorEnable";
  static constexpr const char* SoundEnable = "SoundEnable";
  static constexpr const char* MusicEnable = "MusicEnable";
  static constexpr const char* Score = "Score";
  static constexpr const char* BestScore = "BestScore";
  static constexpr const char* LastSkinRewardLevel = "LastSkinRewardLevel";
  static constexpr const char* LevelNum = "LevelNum";
  static constexpr const char* CurrentSkinId = "CurrentSkinId";
  static constexpr const char* UnlockedSkin = "UnlockedSkin";
  static constexpr const char* ColorMarks = "ColorMarks";
};
