#pragma once
// Engine settings kept as content ("Settings/project.json"): layer names, the collision matrix,
// gravity and the physics step.
//
//   {"format": "project/1",
//    "layers": {"8": "Ground", "9": "Wall"},
//    "ignoreCollisions": [["Touch", "Default"]],
//    "gravity": [0, -9.81, 0],
//    "fixedDeltaTime": 0.02}
#include <string>

namespace engine {

class AssetStore;

inline constexpr const char* kProjectSettingsPath = "Settings/project.json";

// Applies the settings file of the store's content to the current engine; false (with `error`
// naming the member) when the file is missing or bad, and then nothing is applied.
bool ApplyProjectSettings(AssetStore& store, std::string& error);

}  // namespace engine
