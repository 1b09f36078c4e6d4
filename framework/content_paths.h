#pragma once
// Every content path the game builds, in one place.
#include <iterator>
#include <string>

namespace ContentPaths {

inline constexpr const char* LevelTable = "Table/level.0.json";
inline constexpr const char* SkinTable = "Table/skin.0.json";
inline constexpr const char* CarSkinIconFolder = "CarSkinIcon/";
inline constexpr const char* CarBodyFolder = "cars/";
inline constexpr const char* DefaultClipFolder = "AudioClip";
inline constexpr const char* LevelBundle = "Settings/LevelBundle";
inline constexpr const char* StoreSettings = "Settings/Store";

inline constexpr const char* LaunchScene = "Launch";
inline constexpr const char* MainScene = "Main";
inline constexpr const char* SkinScene = "Skin";
inline constexpr const char* ParkingScene = "Parking";
inline constexpr const char* CoinRewardScene = "CoinReward";

// "Theme/Scene_{0}" with the theme number 1, 2 or 3.
inline std::string Theme(int number) { return "Theme/Scene_" + std::to_string(number); }
// "Parking/img_parking_{0}_{1}": a parking look and a colour value.
inline std::string ParkingMark(int look, int color) {
  return "Parking/img_parking_" + std::to_string(look) + "_" + std::to_string(color);
}
// "Parking/img_parking_sign_{0}_{1}": the sign a bay of a parking look keeps upright, in a colour value.
inline std::string ParkingSign(int look, int color) {
  return "Parking/img_parking_sign_" + std::to_string(look) + "_" + std::to_string(color);
}
// "Parking/img_parking_{0}_0": the preview of a parking look, and the sign shown over it.
inline std::string ParkingPreview(int look) { return ParkingMark(look, 0); }
inline std::string ParkingPreviewSign(int look) { return ParkingSign(look, 0); }
// "Sprites/mark_{shape}": the shape that marks a colour value (circle, square, triangle, diamond);
// empty for a value that is no colour.
inline std::string ColorMark(int color) {
  static constexpr const char* kShapes[] = {"circle", "square", "triangle", "diamond"};
  if (color < 0 || color >= static_cast<int>(std::size(kShapes))) return {};
  return std::string("Sprites/mark_") + kShapes[color];
}
// "Skin/PeopleSkinUI/Skin{0:D2}": the reward picture of a skin, two digits.
inline std::string SkinRewardPicture(int skinId) {
  const std::string digits = std::to_string(skinId);
  return "Skin/PeopleSkinUI/Skin" + (digits.size() < 2 ? "0" + digits : digits);
}

}  // namespace ContentPaths
