/*
 * Sets up the profile in two steps: the constructor pairs each attribute with a preference key and
 * a default, then Init has each one load itself. The level number is a plain int that goes through
 * SetLevelNum instead.
 */
#include "framework/user.h"

#include "framework/attr_name.h"
#include "platform/prefs/pref_store.h"

User::User()
    : Keys(AttrName::Keys, 0),
      Coins(AttrName::Coins, 0),
      Points(AttrName::Points, 0),
      SkinRewardToPlayed(AttrName::SkinRewardToPlayed, -1),
      ChestSkinPassed(AttrName::ChestSkinPassed, 100),
      Name(AttrName::UserName, ""),
      PlayCount(AttrName::PlayCount, 0),
      IsNoAds(AttrName::NoAds, false),
      IsNeedTutorials(AttrName::IsNeedTutorials, true),
      VibratorEnable(AttrName::VibratorEnable, true),
      SoundEnable(AttrName::SoundEnable, false),
      MusicEnable(AttrName::MusicEnable, true),
      Score(AttrName::Score, 0),
      BestScore(AttrName::BestScore, 0),
      LastSkinRewardLevel(AttrName::LastSkinRewardLevel, 0),
      ColorMarks(AttrName::ColorMarks, false) {
  Init();
}

void User::Init() {
  // An attribute added to the class needs a line here as well as in the constructor, or this
  // function won't load it.
  Keys.Init();
  Coins.Init();
  Points.Init();
  SkinRewardToPlayed.Init();
  ChestSkinPassed.Init();
  Name.Init();
  PlayCount.Init();
  IsNoAds.Init();
  LastSkinRewardLevel.Init();
  Score.Init();
  BestScore.Init();
  IsNeedTutorials.Init();
  VibratorEnable.Init();
  SoundEnable.Init();
  MusicEnable.Init();
  ColorMarks.Init();
  // Setting writes the number back, so a profile without one has 1 stored from its first load.
  SetLevelNum(engine::Prefs::GetInt(AttrName::LevelNum, 1));
}

void User::SetLevelNum(int value) {
  levelNum = value;
  engine::Prefs::SetInt(AttrName::LevelNum, value);
}
