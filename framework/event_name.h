#pragma once
// The names of the game's events, each equal to its constant's name.
namespace EventName {

inline constexpr const char* StartGameSolo = "StartGameSolo";
inline constexpr const char* StartGameVersus = "StartGameVersus";
inline constexpr const char* GotoShop = "GotoShop";
inline constexpr const char* Rate = "Rate";
inline constexpr const char* ShowRank = "ShowRank";

}  // namespace EventName
