#pragma once
// The level-progress widget: the current and next level numbers and a bar of the level's
// progress; on the failure screen also the "cleared" or "completed" line.
#include "platform/core/component.h"
#include "platform/math/vector.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class ProgressUI : public engine::Component {
 public:
  engine::Ref<engine::Text> CurrLevelNum1;
  engine::Ref<engine::Text> CurrLevelNum2;
  engine::Ref<engine::Text> NextLevelNum1;
  engine::Ref<engine::Text> NextLevelNum2;
  engine::Ref<engine::Image> ProgressBar;
  // The fill shown for progress 0 (x) and 1 (y).
  engine::Vector2 ProgressBarRange{0, 1};
  engine::Ref<engine::Text> CompletedText;
  engine::Ref<engine::Text> CleardText;

  void SetLevel(int lv);
  void SetProgresss(float p);
  void RefreshResultUI(bool succ);
};
