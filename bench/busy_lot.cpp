/*
 * Supplies the options and the vehicle routes for playing one fixed level; the routes need a
 * running game with its level loaded.
 */
#include "busy_lot.h"

#include "gameplay/game_play.h"
#include "gameplay/level.h"
#include "gameplay/vehicle.h"
#include "platform/content/asset_store.h"

namespace bench {

std::filesystem::path BusyLotFile() { return std::filesystem::path(VANDREL_BENCH_FIXTURES) / "busy_lot.json"; }

GameOptions BusyLotOptions(const std::filesystem::path& dataDir) {
  GameOptions options;
  options.dataDir = dataDir;
  options.contentDir = engine::AssetStore::DefaultRoot();
  options.levelFile = BusyLotFile();
  return options;
}

void DriveEveryVehicle() {
  for (const auto& v : GamePlay::Instance->Level->Vehicles) {
    // Copied, since growing the list may move its storage. The 40 added points reach 40 × 0.35 =
    // 14 units along z.
    const engine::Vector3 p = v->RoutePoints[0];
    v->RoutePoints.resize(1);
    for (int i = 1; i <= 40; ++i) v->RoutePoints.push_back(p + engine::Vector3{0, 0, i * 0.35f});
    v->OnEndDrawRoute();
  }
}

}  // namespace bench
