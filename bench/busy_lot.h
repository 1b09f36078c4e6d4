#pragma once
// The busy lot of bench/fixtures (43 entities: 4 cars, a bulldozer, 30 walls...), as the
// benchmarks and the memory probe play it.
#include <filesystem>

#include "app/game_options.h"

namespace bench {

std::filesystem::path BusyLotFile();
// The shipped content with the busy lot as every level, on the profile in `dataDir`.
GameOptions BusyLotOptions(const std::filesystem::path& dataDir);
// Straight runs up each vehicle's lane, without drawing; every vehicle starts driving.
void DriveEveryVehicle();

}  // namespace bench
