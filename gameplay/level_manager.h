#pragma once
// The level table: one StageInfo per level, in level order (row 0 describes level 1).
#include <string>
#include <vector>

#include "gameplay/stage_info.h"

class LevelManager {
 public:
  // Reads "Table/level.0.json" into StageList.
  void Init();
  // The row for a level number: row level - 1, or the last row past the end of the table.
  StageInfo GetStageInfo(int level) const;
  // What was wrong with the table at the last Init (missing, malformed, no rows); empty if nothing.
  const std::string& Error() const { return m_error; }

  std::vector<StageInfo> StageList;

 private:
  std::string m_error;
};
