#pragma once
// The player profile: everything the game remembers about the player, written through to the
// preference store the moment it changes.
#include "framework/attr_value.h"

class User {
 public:
  // Creates every attribute with its key and default, then loads them (Init).
  User();

  // Loads (and writes back) every value, in a fixed order, then the level number.
  void Init();

  int LevelNum() const { return levelNum; }
  // Stores the level number and writes it at once; raises no event.
  void SetLevelNum(int value);

  IntAttrValue Keys;
  IntAttrValue Coins;
  IntAttrValue Points;
  IntAttrValue SkinRewardToPlayed;
  IntAttrValue ChestSkinPassed;
  StringAttrValue Name;
  IntAttrValue PlayCount;
  BoolAttrValue IsNoAds;
  BoolAttrValue IsNeedTutorials;
  BoolAttrValue VibratorEnable;
  BoolAttrValue SoundEnable;
  // The background music, on by default; the sound switch, as the master volume, silences it too.
  BoolAttrValue MusicEnable;
  IntAttrValue Score;
  IntAttrValue BestScore;
  IntAttrValue LastSkinRewardLevel;
  // A shape per colour on the cars, their start markers and their bays, for players who cannot
  // tell the colours apart; off by default.
  BoolAttrValue ColorMarks;

 private:
  int levelNum = 0;

 public:
  // Times the playing state was entered in this process; not persisted.
  int CurrentPlayCount = 0;
};
