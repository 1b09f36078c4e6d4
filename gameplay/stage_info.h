#pragma once
// One row of the level table.
struct StageInfo {
  int StageId = 0;
  int Point = 0;
  int Parking = 0;
  bool DoubleReward = false;
};
