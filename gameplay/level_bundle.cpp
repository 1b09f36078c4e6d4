/*
 * Registers the level folder and name list as fields templates can set.
 */
#include "gameplay/level_bundle.h"

#include "platform/core/type_registry.h"

ENGINE_COMPONENT(LevelBundle, "LevelBundle") {
  t.Field("_levelRootPath", &LevelBundle::_levelRootPath);
  t.Field("_levelNames", &LevelBundle::_levelNames);
}
