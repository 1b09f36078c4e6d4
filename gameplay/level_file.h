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

// The limits of the format (docs/levels.md): ground units and degrees.
inline constexpr double kMaxCoordinate = 100;  // every point and centre lies within +-100 on x and z
inline constexpr double kMaxSize = 200;        // sizes are above 0 and at most this
inline constexpr double kMaxHeight = 100;      // wall heights likewise
inline constexpr double kMaxHeading = 360;     // headings from -360 to 360

// One drag of a reference solution: it starts on the vehicle's start marker and passes the points
// (ground x, z).
struct SolutionDrag {
  std::string id;
  std::vector<engine::Vector2> path;
};

// The template/1 document a level file stands for; nullopt with `error` naming the member.
std::optional<engine::Json> ToTemplate(const engine::Json& level, std::string& error);
// The reference solution of a level file, which is checked whole; nullopt with `error` naming the member.
std::optional<std::vector<SolutionDrag>> ReadSolution(const engine::Json& level, std::string& error);

}  // namespace LevelFile
