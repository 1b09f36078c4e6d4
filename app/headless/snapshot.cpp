/*
 * Builds one JSON object describing the running game at the moment of the call. Current state,
 * such as vehicles, preferences and the UI, is read afresh, while sounds, vibrations, ad calls,
 * analytics events and log lines come from journals read onward from a sequence mark. Copying a
 * record moves its mark in SnapshotMarks, so the caller must keep one marks object across
 * snapshots or records are reported again. The helpers turn single subsystems into JSON, and
 * MakeSnapshot joins their results under fixed keys.
 */
#include "app/headless/snapshot.h"

#include "ads/ads.h"
#include "app/headless/ui_snapshot.h"
#include "framework/game.h"
#include "framework/user.h"
#include "gameplay/block.h"
#include "gameplay/car.h"
#include "gameplay/game_play.h"
#include "gameplay/goal.h"
#include "gameplay/item.h"
#include "gameplay/level.h"
#include "gameplay/route_hint.h"
#include "gameplay/start_line.h"
#include "gameplay/vehicle.h"
#include "platform/ads/ad_network_simulator.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_system.h"
#include "platform/content/json.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/device/recording_vibration_device.h"
#include "platform/prefs/pref_store.h"
#include "platform/services/services.h"
#include "platform/ui/button.h"
#include "remote/remote_config_wrapper.h"
#include "shop/car_skin_item_ui.h"
#include "shop/shop_screen.h"
#include "skins/car_skin_info.h"

using engine::Json;
using Vandrel::Game::Car;
using Vandrel::Game::Vehicle;

namespace headless {
namespace {

// An enum value by the name its type registers.
template <class E>
Json NameOf(E value) {
  const std::string* name = engine::EnumTraits<E>::Info().NameOf(static_cast<int>(value));
  // A value with no registered name becomes "?", so an unknown enum value does not stop the
  // snapshot.
  return name ? Json(*name) : Json("?");
}

Json Vec(const engine::Vector3& v) { return Json::array({v.x, v.y, v.z}); }

// Hidden, shown small (a route is drawn) or big (draw again).
std::string MarkerState(const Vandrel::Game::StartLine* s) {
  // "none" covers both a vehicle with no start line and a start line without an animator.
  if (!s || !s->_startPointAnimator) return "none";
  const engine::GameObject& marker = s->_startPointAnimator->gameObject();
  if (!marker.activeSelf()) return "hidden";
  // Only the x scale tells the two sizes apart: exactly 3 still reads "small", 3.1 reads "big".
  return marker.transform().localScale().x > 3 ? "big" : "small";
}

Json VehicleJson(const Vehicle& v, const Vandrel::Game::Level& level) {
  const Car* car = v.car.Get();
  const Vandrel::Game::StartLine* start = nullptr;
  // The start line is found by comparing addresses. Null slots are skipped, the last match would
  // win, and with no match the marker reads "none".
  for (const auto& s : level.StartLines)
    if (s && s->Vehicle.Get() == &v) start = s.Get();
  Json j = {{"id", v.gameObject().name()},
            {"pos", Vec(v.transform().position())},
            {"Moving", v.Moving},
            {"MovingBack", v.MovingBack},
            {"TargetPointIndex", v.TargetPointIndex},
            {"routePoints", v.RoutePoints.size()},
            {"routeBlocked", v.RouteLineHint ? v.RouteLineHint->BlockedCount() : 0},
            {"marker", MarkerState(start)}};
  // Without a car only "color" is written, as null; "IsInGoal" and "goal" are then absent, whereas
  // a car that has no goal gets "goal": null.
  if (car) {
    j["color"] = NameOf(car->_bodyColor);
    j["IsInGoal"] = car->IsInGoal;
    j["goal"] = car->goal ? Json(car->goal->gameObject().name()) : Json(nullptr);
  } else {
    j["color"] = nullptr;
  }
  return j;
}

// The facade's tasks in flight, the banner on screen, and the requests and callbacks since the
// last snapshot.
Json AdsJson(SnapshotMarks& marks) {
  // The facade and the simulator may each be missing; the result then keeps its three keys, with 0
  // tasks, no calls or banner "none".
  const Ads* ads = Ads::Instance.Get();
  const engine::AdNetworkSimulator* network = engine::AdNetworkSimulator::Installed();
  const engine::AdNetworkSimulator::BannerView view =
      network ? network->bannerView() : engine::AdNetworkSimulator::BannerView::None;
  Json calls = Json::array();
  if (ads)
    for (const AdCall& c : ads->Journal().Since(marks.adCall)) {
      // A request is written as its string. An entry with an empty request is a callback, written
      // as an array of success, rewarded and the ad's name.
      calls.push_back(c.request.empty() ? Json::array({c.isShowSucc, c.isRewarded, NameOf(c.ad)}) : Json(c.request));
      marks.adCall = c.sequence;
    }
  return {{"tasks", ads ? ads->Tasks().size() : 0},
          {"banner", view == engine::AdNetworkSimulator::BannerView::Shown    ? "shown"
                     : view == engine::AdNetworkSimulator::BannerView::Hidden ? "hidden"
                                                                              : "none"},
          {"calls", std::move(calls)}};
}

// The mark is the caller's own, moved forward here. Events are stored as JSON text and parsed, so
// they nest as values instead of quoted strings.
Json AnalyticsSince(uint64_t& mark) {
  Json events = Json::array();
  for (const engine::SentEvent& e : engine::Services::Analytics().EventsSince(mark)) {
    events.push_back(Json::parse(e.json));
    mark = e.sequence;
  }
  return events;
}

Json RemoteJson() {
  return {{"isServiceInitialized", RemoteConfigWrapper::isServiceInitialized()},
          {"lastFetchStatus", engine::LastFetchStatusName(engine::Services::RemoteConfig().Info().lastFetchStatus)}};
}

// No mark is involved: a notification is listed in every snapshot taken while it is pending.
Json NotificationsJson() {
  Json pending = Json::array();
  for (const engine::LocalNotification& n : engine::Services::Notifications().Pending())
    pending.push_back({{"title", n.title},
                       {"text", n.text},
                       {"fireTime", engine::FormatLocalTime(n.fireTime)},
                       {"channel", n.channel}});
  return pending;
}

// The visible page of an open shop; a page with nothing left to draw has its button hidden,
// which reads as not interactable.
Json ShopJson(const ShopScreen& shop) {
  const int page = shop.CurrentPage();
  Json cells = Json::array();
  // A cell without Data keeps its place in the array, with skinId 0.
  for (const CarSkinItemUI* cell : shop.PageCells(page))
    cells.push_back({{"skinId", cell->Data ? cell->Data->SkinId : 0},
                     {"owned", cell->IsOwned()},
                     {"selected", cell->IsSelected()},
                     {"randoming", cell->IsRandoming()}});
  // The cast lets one comparison reject both ends: a page of -1 becomes a huge size_t. The button
  // is then null and "buyInteractable" is false.
  const engine::Button* buy = static_cast<size_t>(page) < shop.BtnBuys.size() ? shop.BtnBuys[page].Get() : nullptr;
  return {{"page", page},
          {"cells", std::move(cells)},
          {"price", shop.CurrentBuyCost()},
          {"buyInteractable", buy && buy->isActiveAndEnabled() && buy->IsInteractable()}};
}

}  // namespace

Json MakeSnapshot(const std::string& label, SnapshotMarks& marks, const engine::RecordingVibrationDevice* haptics) {
  const engine::TimeState& time = engine::Engine::Current().time();
  Json snap = {{"label", label}, {"frame", time.frameCount}, {"time", time.time}};
  GamePlay* game = GamePlay::Instance.Get();
  // With no controller "state" is null, and "IsStageReady" and "CurrentLevel" are left out.
  if (game) {
    snap["state"] = NameOf(game->GameState);
    snap["IsStageReady"] = game->IsStageReady();
    snap["CurrentLevel"] = game->CurrentLevel();
  } else {
    snap["state"] = nullptr;
  }
  // Taken from the user's profile, so it is reported even with no controller.
  snap["LevelNum"] = GGame::Game::User().LevelNum();

  Json prefs = Json::object();
  for (const engine::PrefEntry& e : engine::Prefs::All()) {
    // An entry that is not an int must hold a string; std::get throws for any other alternative.
    if (const int* i = std::get_if<int>(&e.value)) {
      prefs[e.key] = *i;
    } else {
      prefs[e.key] = std::get<std::string>(e.value);
    }
  }
  snap["prefs"] = std::move(prefs);

  // Set up before the level is looked at, so these keys exist, empty or zero, when none is loaded.
  Json vehicles = Json::array();
  Json blocks = Json::array();
  Json coins = {{"count", 0}, {"collected", 0}};
  Json undo = Json::array();
  if (game && game->Level) {
    const Vandrel::Game::Level& level = *game->Level;
    // Null slots are dropped, so an array index here may differ from the level's own; match
    // entries by "id".
    for (const auto& v : level.Vehicles)
      if (v) vehicles.push_back(VehicleJson(*v, level));
    for (const auto& b : level.Blocks)
      if (b) blocks.push_back({{"id", b->gameObject().name()}, {"pos", Vec(b->transform().position())}});
    coins = {{"count", level.Coins.size()}, {"collected", level.GetEatCoins()}};
  }
  // The undo stack belongs to the controller, so it is read even without a level. Entries look
  // like "run", "route:red", or "route:(gone)" when the vehicle no longer exists.
  if (game)
    for (const GameUndo& u : game->UndoStack())
      undo.push_back(u.IsMoveBack ? std::string("run") : "route:" + (u.Vehicle ? u.Vehicle->gameObject().name() : "(gone)"));
  snap["vehicles"] = std::move(vehicles);
  snap["blocks"] = std::move(blocks);
  snap["coins"] = std::move(coins);
  snap["undo"] = std::move(undo);
  snap["ui"] = UiSnapshot();
  // The "shop" key appears only once the shop has been built; readers must allow for its absence.
  if (const ShopScreen* shop = ShopScreen::Instance.Get(); shop && shop->IsBuilt()) snap["shop"] = ShopJson(*shop);

  Json sounds = Json::array();
  // One entry per play, so a clip played twice since the last snapshot is listed twice.
  for (const engine::AudioPlayRecord& r : engine::AudioSystem::Current().PlaysSince(marks.sound)) {
    sounds.push_back(r.clip);
    marks.sound = r.sequence;
  }
  snap["sounds"] = std::move(sounds);
  // Both counts start at 0, so a null haptics device still gives the full object.
  Json ticks = {{"pattern", 0}, {"default", 0}};
  if (haptics)
    for (const engine::VibrationRecord& r : haptics->Since(marks.haptics)) {
      // A reference into ticks, so the next line updates it in place. Any kind but Pattern counts
      // as default: two patterns and one other give 2 and 1.
      Json& count = ticks[r.kind == engine::VibrationKind::Pattern ? "pattern" : "default"];
      count = count.get<int>() + 1;
      marks.haptics = r.sequence;
    }
  snap["haptics"] = std::move(ticks);
  snap["ads"] = AdsJson(marks);
  snap["analytics"] = AnalyticsSince(marks.analytics);
  snap["remote"] = RemoteJson();
  snap["notifications"] = NotificationsJson();
  Json log = Json::array();
  // Read last, so a line logged while the sections above were being built belongs to this snapshot
  // and not the next.
  for (const engine::LogEntry& e : engine::Debug::Since(marks.log)) {
    log.push_back(e.text);
    marks.log = e.sequence;
  }
  snap["log"] = std::move(log);
  return snap;
}

}  // namespace headless
