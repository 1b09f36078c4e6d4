#pragma once
// Level files ("level/1"): the compact form level designers write by hand. The asset store turns
// one into a level template made of entity templates from content (docs/levels.md); the format
// registers itself with the store.
#include <optional>
#include <string>
#include <vector>

#include "platform/content/json_fwd.h"
#include "platform/math/vector.h"

namespace LevelFile {

inline constexpr const char* kFormat = "level/1";

// One drag of a reference solution: it starts on the vehicle's start marker and passes the points
// (ground x, z).
struct SolutionDrag {
  std::string id;
  std::vector<engine::Vector2> path;
};

// The template/1 document a level file stands for; nullopt with `error` naming the member.
std::optional<engine::Json> ToTemplate(const engine::Json& level, std::string& error);
// The reference solution of a level file; nullopt with `error` naming the member.
std::optional<std::vector<SolutionDrag>> ReadSolution(const engine::Json& level, std::string& error);

}  // namespace LevelFile
