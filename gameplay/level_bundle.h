#pragma once
// Settings naming the level templates: their folder and their names in play order. Authored as a
// one-object template whose root carries this component.
#include <string>
#include <vector>

#include "platform/core/component.h"

class LevelBundle : public engine::Component {
 public:
  std::string _levelRootPath;
  std::vector<std::string> _levelNames;
};
