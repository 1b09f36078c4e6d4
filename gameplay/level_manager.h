#pragma once
// The level table: one StageInfo per level, in level order (row 0 describes level 1).
#include <vector>

#include "gameplay/stage_info.h"

class LevelManager {
 public:
  // Reads "Table/level.0.json" into StageList.
  void Init();
  // The row for a level number: row level - 1, or the last row past the end of the table.
  StageInfo GetStageInfo(int level) const;

  std::vector<StageInfo> StageList;
};
