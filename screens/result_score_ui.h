#pragma once
// The score of the level just played, with the best score or, when the level set one, the
// record badge.
#include "platform/core/component.h"

namespace engine {
class Text;
}

class ResultScoreUI : public engine::Component {
 public:
  engine::Ref<engine::Text> ScoreText;
  engine::Ref<engine::GameObject> NewRecord;
  engine::Ref<engine::Text> BestScoreText;

  void Refresh();
};
