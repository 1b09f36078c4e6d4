/*
 * Runs a level from loading to its outcome. ResetGame clears the shared state and starts a
 * coroutine that builds theme and lot, while EnterGameState follows at once; m_isStageReady holds
 * presses back until the coroutine is through. A press rewinds the lot and picks a vehicle,
 * dragging extends its route, and the release sets the vehicles going and records the undo steps.
 * GameSuccess and GameFail both pass through EnterResultState, and the state check lets just the
 * first outcome count until play is entered again.
 */
#include "gameplay/game_play.h"

#include <algorithm>
#include <limits>

#include "ads/ads.h"
#include "device/audio_manager.h"
#include "device/vibrator.h"
#include "framework/content_paths.h"
#include "framework/game.h"
#include "framework/user.h"
#include "gameplay/camera_shake.h"
#include "gameplay/car.h"
#include "gameplay/goal.h"
#include "gameplay/level.h"
#include "gameplay/level_bundle.h"
#include "gameplay/level_manager.h"
#include "gameplay/manager.h"
#include "gameplay/screen_flow.h"
#include "gameplay/start_line.h"
#include "gameplay/vehicle.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/camera/camera.h"
#include "platform/content/asset_store.h"
#include "platform/core/clone.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/strings.h"
#include "platform/device/vibration.h"
#include "platform/input/pointer_input.h"
#include "platform/physics/physics.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tween.h"
#include "presentation/random_tools.h"
#include "remote/analytics_wrapper.h"
#include "skins/skin_manager.h"

using namespace engine;
using Vandrel::Game::Car;
using Vandrel::Game::Goal;
using Vandrel::Game::StartLine;

ENGINE_DEFINE_ENUM(GameState, "GameState",
                   {{"Hall", GameState::Hall}, {"Gaming", GameState::Gaming}, {"Result", GameState::Result}});

ENGINE_COMPONENT(GamePlay, "GamePlay") {
  t.Field("GameCamera", &GamePlay::GameCamera);
  t.Field("ResultParticle", &GamePlay::ResultParticle);
  t.Field("MainRoot", &GamePlay::MainRoot);
  t.Field("Manager", &GamePlay::Manager);
  t.Field("Theme", &GamePlay::Theme);
  t.Field("RouteSegDist", &GamePlay::RouteSegDist);
  t.Field("CarMoveSpeed", &GamePlay::CarMoveSpeed);
  t.Field("CarMoveBackSpeed", &GamePlay::CarMoveBackSpeed);
  t.Field("CarMaxRotateSpeed", &GamePlay::CarMaxRotateSpeed);
  t.Field("GoalInDist", &GamePlay::GoalInDist);
  t.Field("BulldozerForce", &GamePlay::BulldozerForce);
  t.Field("BulldozerDownForce", &GamePlay::BulldozerDownForce);
  t.Field("CarCrash", &GamePlay::CarCrash);
  t.Field("WallCrashCar", &GamePlay::WallCrashCar);
  t.Field("BlockCrashCar", &GamePlay::BlockCrashCar);
  t.Field("BlockCrashBlock", &GamePlay::BlockCrashBlock);
  t.Field("PoleCrash", &GamePlay::PoleCrash);
  t.Field("m_camLeftX", &GamePlay::m_camLeftX);
  t.Field("m_camRightX", &GamePlay::m_camRightX);
}

namespace {

constexpr float kCameraSlideSeconds = 0.3f;
// Ceiling for the points total saved by GameSuccessCo.
constexpr int kMaxLevelPoints = 100;

}  // namespace

GamePlay::GamePlay() = default;

Vandrel::Game::Vehicle* GamePlay::Vehicle() const { return m_vehicle.Get(); }

// ---- Creation and first run -------------------------------------------------------------------

void GamePlay::Awake() {
  // The first instance outlives scene loads, so a second one arriving with a scene removes itself
  // before it touches any shared state.
  if (Instance && Instance.Get() != this) {
    Destroy(&gameObject());
    return;
  }
  KeepAcrossSceneLoads(&gameObject());
  Instance = this;
  // The member has the same name as its enum, so the type needs the leading colons.
  GameState = ::GameState::Hall;
  m_isStageReady = false;
  Random::InitState(RandomTools::LocalMilliseconds());
  GGame::Game::User().Init();
  GGame::Game::LevelManager().Init();
  GGame::Game::SkinManager().Init();
  // The level table comes first because ReportContentError keeps the first problem: if both tables
  // fail, the level table's error is the one that stays.
  for (const std::string* tableError : {&GGame::Game::LevelManager().Error(), &GGame::Game::SkinManager().Error()})
    if (!tableError->empty()) ReportContentError(*tableError);
  // The camera's home: ResetGame puts it back here and the slide to a new level ends here, so it
  // is read before anything moves the camera.
  if (GameCamera) m_camInitPos = GameCamera->transform().position();
  if (Manager && Manager->_levelCompleteRoot) {
    Manager->_levelCompleteRoot->Play("Start", 0, 0.0f);
    Manager->_levelCompleteRoot->gameObject().SetActive(false);
  }
}

void GamePlay::Start() {
  ResetGame(false);
  EnterGameState();
  if (ScreenFlow* screens = ScreenFlow::Current()) {
    // The finger guide is for level 1; from level 2 on it is switched off.
    if (GGame::Game::User().LevelNum() > 1) screens->SetFingerGuideActive(false);
    screens->SetTextGuideActive(true);
  }
  AnalyticsWrapper::DE_Enter();
}

// ---- Reset and the camera slide ---------------------------------------------------------------

void GamePlay::ResetGame(bool /*isHall*/) {
  SetScore(0);
  // Presses are refused from here until ResetGameCo finishes, and clearing m_isPressed ends a drag
  // already under way.
  m_isStageReady = false;
  m_isPressed = false;
  Time::SetTimeScale(1);
  // The number comes from the player's saved progress, so a next level appears because
  // GameSuccessCo has raised it beforehand.
  m_currentLevel = GGame::Game::User().LevelNum();
  SetProgress(0);
  if (ResultParticle) {
    ResultParticle->Clear();
    ResultParticle->Stop();
  }
  m_undoStack.clear();
  if (GameCamera) {
    Transform& cam = GameCamera->transform();
    // Completing a tween moves the camera to the tween's end, so the home position must be set
    // after this.
    Tweens::Complete(&cam);
    Tweens::Kill(&cam);
    cam.SetPosition(m_camInitPos);
  }
  if (Manager && Manager->_levelCompleteRoot) Manager->_levelCompleteRoot->gameObject().SetActive(false);
  StartRoutine(ResetGameCo());
}

Routine GamePlay::ResetGameCo() {
  // A new theme replaces the slide: the lot changes in place. Otherwise, when moving on to a next
  // level, the camera slides off first, and the old lot is destroyed once it is out of the way.
  if (ResetTheme()) {
    m_needTransLevel = false;
  } else if (m_needTransLevel) {
    co_await MoveCamera(m_camLeftX);
  }
  // On failure m_isStageReady stays false, so OnPointerDown keeps ignoring presses.
  if (!LoadLevel()) {
    m_needTransLevel = false;
    co_return;  // not ready: there is nothing to play
  }
  if (m_needTransLevel && GameCamera) {
    Transform& cam = GameCamera->transform();
    const Vector3 p = cam.position();
    // The jump to the other side is instant; the slide home then brings the new lot in.
    cam.SetPosition({m_camRightX, p.y, p.z});
    co_await MoveCamera(m_camInitPos.x);
  }
  m_needTransLevel = false;
  m_isStageReady = true;
}

// Moves the camera along x at an even pace, keeping y and z: from 0 to -10, half of the 0.3 s puts
// it at -5. Callers await it, so their next step finds the camera in place.
Routine GamePlay::MoveCamera(float tarX) {
  if (!GameCamera) co_return;
  const Vector3 start = GameCamera->transform().position();
  const double startTime = Time::timeAsDouble();
  for (;;) {
    const float elapsed = static_cast<float>(Time::timeAsDouble() - startTime);
    if (elapsed >= kCameraSlideSeconds) break;
    const float x = start.x + Clamp(elapsed / kCameraSlideSeconds, 0.0f, 1.0f) * (tarX - start.x);
    GameCamera->transform().SetPosition({x, start.y, start.z});
    co_await Wait::NextFrame();
  }
  // The loop ends without a step for its last frame, so the target is set exactly here.
  const Vector3 p = GameCamera->transform().position();
  GameCamera->transform().SetPosition({tarX, p.y, p.z});
}

bool GamePlay::ResetTheme() {
  int interval = Manager ? Manager->_backgroundSwitchInterval : 1;
  if (interval < 1) {
    // Zero would divide by zero; the content promises at least 1.
    Debug::LogError("Vandrel.Game.Manager._backgroundSwitchInterval must be at least 1");
    interval = 1;
  }
  // Three themes take turns. With an interval of 5, levels 1 to 5 give 0, 6 to 10 give 1, 11 to 15
  // give 2, and level 16 starts over at 0.
  const int index = ((m_currentLevel - 1) / interval) % 3;
  // The result tells ResetGameCo whether the theme changed; while the index stays the same, the
  // present theme object is kept.
  if (index == m_lastBgIndex) return false;
  m_lastBgIndex = index;
  Transform* parent = nullptr;
  if (Theme) {
    // Taken before the old theme is destroyed, so the new one hangs in the same place.
    parent = Theme->transform().parent();
    Destroy(Theme);
  }
  GameObject* templ = AssetStore::Current().LoadTemplate(ContentPaths::Theme(index + 1));
  Theme = templ ? Instantiate(*templ, parent) : nullptr;
  return true;
}

bool GamePlay::LoadLevel() {
  LevelBundle* bundle = Manager ? Manager->_levelBundle.Get() : nullptr;
  // Doubles as the outcome: while it is empty, levelTemplate is set and the level can be built.
  std::string problem;
  Vandrel::Game::Level* levelTemplate = nullptr;
  if (!bundle || bundle->_levelNames.empty()) {
    problem = "the level bundle names no level templates";
  } else {
    // No level below 1 exists: such a number plays level 1, as the level table reads it.
    const int n = static_cast<int>(bundle->_levelNames.size());
    // Levels past the end of the list start over: with 30 names, level 31 plays index 0 and level
    // 32 index 1.
    const int index = (std::max(m_currentLevel, 1) - 1) % n;
    const std::string path = ToLower(bundle->_levelRootPath) + "/" + bundle->_levelNames[static_cast<size_t>(index)];
    GameObject* templ = AssetStore::Current().LoadTemplate(path);
    levelTemplate = templ ? templ->GetComponent<Vandrel::Game::Level>() : nullptr;
    if (!levelTemplate) problem = "no level template at \"" + path + "\"";
  }
  // The lot in play goes either way: a level that cannot be loaded must not leave the previous
  // one playable under the new number.
  if (Level) Destroy(&Level->gameObject());
  Level = nullptr;
  if (!problem.empty()) {
    ReportContentError(Concat("level ", m_currentLevel, ": ", problem));
    return false;
  }
  Level = Instantiate(*levelTemplate, MainRoot.Get());
  Level->Init(*this);
  return true;
}

// A lot that is switched off (behind the shop) is not drawn at all, so nothing waits for it.
bool GamePlay::IsLotDressed() const { return !Level || Level->started() || !Level->isActiveAndEnabled(); }

void GamePlay::ReportContentError(const std::string& problem) {
  Debug::LogError("the game cannot be played: " + problem);
  // Each problem is logged, but the first one is kept, as later ones may merely follow from it.
  if (m_contentError.empty()) m_contentError = problem;
}

// ---- States -----------------------------------------------------------------------------------

void GamePlay::EnterGameState() {
  // Also reached through Revive without a reset, so nothing here may rely on a freshly loaded lot.
  GameState = ::GameState::Gaming;
  if (ScreenFlow* screens = ScreenFlow::Current()) {
    screens->ShowGameUI();
    screens->ResetGameScreen(m_currentLevel, m_progress, m_score);
    screens->OnGameStart();
    screens->UpdateSkipButton();
  }
  Time::SetTimeScale(1);
  // Counts each entry into play, restarts and revives included.
  GGame::Game::User().CurrentPlayCount += 1;
  if (ResultParticle) {
    ResultParticle->Clear();
    ResultParticle->Stop();
  }
  AnalyticsWrapper::OnProgressionStart(m_currentLevel);
}

void GamePlay::Play() {
  ResetGame(false);
  EnterGameState();
}

void GamePlay::Restart() {
  ResetGame(false);
  EnterGameState();
}

void GamePlay::EnterHallState() {
  // Goes straight on to the Gaming state, just as Play and Restart do.
  ResetGame(false);
  EnterGameState();
}

// No reset: the lot, the score, the progress and the undo steps carry on as they were when the
// level failed.
void GamePlay::Revive() { EnterGameState(); }

void GamePlay::NextLevel() {
  // Must be set before ResetGame, whose coroutine reads it to decide on the slide and clears it
  // afterwards.
  m_needTransLevel = true;
  ResetGame(false);
  EnterGameState();
  if (ScreenFlow* screens = ScreenFlow::Current()) screens->ShowSkinButton();
}

void GamePlay::ShowSkinScene() {
  // The scene is added to the running one, so the lot stays loaded and is merely switched off
  // until CloseSkinScene.
  Engine::Current().scenes().LoadSceneAdditive(ContentPaths::SkinScene);
  if (MainRoot) MainRoot->gameObject().SetActive(false);
}

void GamePlay::CloseSkinScene() {
  if (MainRoot) MainRoot->gameObject().SetActive(true);
  Engine::Current().scenes().UnloadSceneAsync(ContentPaths::SkinScene);
}

void GamePlay::ShowParkingScene() {
  Engine::Current().scenes().LoadSceneAdditive(ContentPaths::ParkingScene);
  if (MainRoot) MainRoot->gameObject().SetActive(false);
}

void GamePlay::CloseParkingScene() {
  // Switched on before NextLevel, because the next lot is created under MainRoot.
  if (MainRoot) MainRoot->gameObject().SetActive(true);
  Engine::Current().scenes().UnloadSceneAsync(ContentPaths::ParkingScene);
  NextLevel();
}

// Leaves MainRoot as it is, unlike the skin and parking scenes.
void GamePlay::ShowCoinRewardScene() { Engine::Current().scenes().LoadSceneAdditive(ContentPaths::CoinRewardScene); }

void GamePlay::CloseCoinRewardScene() {
  if (MainRoot) MainRoot->gameObject().SetActive(true);
  Engine::Current().scenes().UnloadSceneAsync(ContentPaths::CoinRewardScene);
  NextLevel();
}

void GamePlay::SetProgress(float value) {
  // Kept even when no screen is there; EnterGameState passes it on again through ResetGameScreen.
  m_progress = value;
  if (ScreenFlow* screens = ScreenFlow::Current()) screens->SetProgresss(value);
}

void GamePlay::SetScore(int value) {
  m_score = value;
  if (ScreenFlow* screens = ScreenFlow::Current()) screens->SetScore(value);
}

// ---- Route drawing and undo -------------------------------------------------------------------

Ray GamePlay::TouchRay() const {
  // Without a camera the ray is a default one, which does no harm because CastTouchRay then
  // reports no hits.
  return GameCamera ? GameCamera->ScreenPointToRay(PointerInput::Current().position()) : Ray{};
}

int GamePlay::CastTouchRay(const Ray& ray, int layerMask) {
  // The hits land in the shared m_hits, where the next cast overwrites them; entries from the
  // returned count onwards must not be read.
  return GameCamera ? Physics::RaycastAll(ray, m_hits, kMaxFloat, layerMask) : 0;
}

void GamePlay::StartDrawSound() {
  // OnDrag calls this for each ground point, so a loop already playing is left alone.
  if (!m_drawSound && AudioManager::Instance) m_drawSound = AudioManager::Instance->PlaySoundLoop("route_draw", 1.0f);
}

void GamePlay::StopDrawSound() {
  if (m_drawSound) m_drawSound->Stop();
  m_drawSound = nullptr;
}

void GamePlay::RewindLot() {
  if (!Level) return;
  // Puts vehicles, start markers and the rest of the lot back to the beginning. Routes are not
  // reset here, which lets the next release drive them again.
  bool rewound = false;  // a press on a lot that is already at rest stays silent
  for (const Ref<Vandrel::Game::Vehicle>& v : Level->Vehicles) {
    if (!v) continue;
    // Asked before MoveBack, which would make the answer useless.
    rewound = rewound || v->IsAwayFromStart();
    if (Car* car = v->car.Get()) {
      if (car->goal) car->OnExitGoal();
      if (car->StartLine) car->StartLine->HideStartPoint(false);
    }
    v->MoveBack();
  }
  Level->Restore();
  if (Manager && Manager->_crashParticles) Manager->_crashParticles->SetActive(false);
  if (rewound && AudioManager::Instance) AudioManager::Instance->PlaySound("rewind", 1.0f);
}

void GamePlay::OnPointerDown(PointerEventData& /*eventData*/) {
  if (!m_isStageReady) return;
  m_isDragged = false;
  // After an outcome the lot is frozen until EnterGameState runs again.
  if (GameState == ::GameState::Result) return;
  if (GameState == ::GameState::Hall) {
    ResetGame(false);
    EnterGameState();
  }
  m_isPressed = false;
  m_vehicle = nullptr;
  if (!Manager || !Level) return;
  const int hits = CastTouchRay(TouchRay(), Manager->_touchBeginLayerMask);
  StartLine* start = nullptr;
  // The first hit that carries a start marker wins; other objects under the finger are passed
  // over.
  for (int i = 0; i < hits && !start; ++i)
    if (GameObject* go = m_hits[static_cast<size_t>(i)].gameObject()) start = go->GetComponent<StartLine>();
  if (!start || !start->Vehicle) return;

  // A route is drawn on a lot at rest, so the whole lot goes back first. Then the pressed vehicle
  // alone is reset.
  RewindLot();
  // The rewind that the top undo record stands for has just happened, so that record is dropped;
  // otherwise the next Undo would seem to do nothing.
  RemoveUndoRestore();
  if (ScreenFlow* screens = ScreenFlow::Current()) {
    screens->RestoreRedoBtnAnim();
    screens->SetTextGuideActive(false);
    screens->HideSkinButton(false);
  }
  Vandrel::Game::Vehicle* vehicle = start->Vehicle.Get();
  vehicle->Reset();
  m_vehicle = vehicle;
  // Cleared after RewindLot, which still needs the old goal to empty its fill. The new route has
  // to reach a goal of its own.
  if (vehicle->car) vehicle->car->goal = nullptr;
  if (Manager->_gravelEffect) Manager->_gravelEffect->startColor = vehicle->Color;
  m_isPressed = true;
}

void GamePlay::OnDrag(PointerEventData& /*eventData*/) {
  Vandrel::Game::Vehicle* vehicle = m_vehicle.Get();
  if (!m_isPressed || !vehicle || !Manager) return;
  const Ray ray = TouchRay();
  const int hits = CastTouchRay(ray, Manager->_touchBeginLayerMask);
  // Goals are tried before the ground. A vehicle without a car skips them, and a goal of another
  // colour is passed over, so the route can run on across it.
  if (Car* car = vehicle->car.Get()) {
    for (int i = 0; i < hits; ++i) {
      GameObject* go = m_hits[static_cast<size_t>(i)].gameObject();
      Goal* goal = go ? go->GetComponent<Goal>() : nullptr;
      if (!goal || goal->_color != car->_bodyColor) continue;
      m_isDragged = true;
      car->goal = goal;
      // The route ends at the goal's own position, not where the finger touched it.
      vehicle->DrawRoute(goal->transform().position());
      m_isPressed = false;  // the route is complete
      StopDrawSound();
      return;
    }
  }
  RaycastHit ground;
  if (GameCamera && Physics::Raycast(ray, ground, kMaxFloat, Manager->_drawableLayerMask)) {
    m_isDragged = true;
    vehicle->DrawRoute(ground.point);
    StartDrawSound();
  } else {
    // m_vehicle and m_isDragged keep their values, so lifting the finger still sets the vehicles
    // going.
    m_isPressed = false;  // the finger left the ground: the route ends where it is
    StopDrawSound();
  }
}

void GamePlay::RefreshRouteHints(const Vandrel::Game::Vehicle* drawn) {
  if (!Level) return;
  // The vehicle just drawn is left out; the others show their hints against the lot as it now
  // stands.
  for (const Ref<Vandrel::Game::Vehicle>& v : Level->Vehicles)
    if (v && v.Get() != drawn) v->ShowRouteHint();
}

void GamePlay::OnPointerUp(PointerEventData& /*eventData*/) {
  StopDrawSound();
  // A press without a drag gets no further: the lot has been rewound, but nothing drives and no
  // undo step is added.
  if (m_vehicle && m_isDragged && Level) {
    RefreshRouteHints(m_vehicle.Get());  // before anything drives: the lot is still at rest
    bool driving = false;
    for (const Ref<Vandrel::Game::Vehicle>& v : Level->Vehicles) {
      if (!v) continue;
      v->OnEndDrawRoute();
      // Gathered over all vehicles so that the start sound plays once, however many set off, and
      // not at all if none does.
      driving = driving || v->Moving;
    }
    if (driving && AudioManager::Instance) AudioManager::Instance->PlaySound("car_start", 1.0f);
    UpdateRedoBtn();
    // Two records per drawn route. Undo takes them from the top, so the one without a vehicle
    // comes first and the one naming the drawn vehicle second.
    m_undoStack.emplace_back(m_vehicle);
    m_undoStack.emplace_back();
  }
  m_vehicle = nullptr;
  m_isDragged = false;
  m_isPressed = false;
}

void GamePlay::RemoveUndoRestore() {
  if (!m_undoStack.empty() && m_undoStack.back().IsMoveBack) m_undoStack.pop_back();
}

void GamePlay::Undo() {
  if (m_undoStack.empty()) return;
  // A copy, because the entry itself is gone after pop_back.
  const GameUndo record = m_undoStack.back();
  m_undoStack.pop_back();
  if (record.IsMoveBack) {
    RewindLot();
    if (m_vehicle && m_vehicle->car) m_vehicle->car->goal = nullptr;
  } else if (record.Vehicle) {
    // Takes back the vehicle's route; the other vehicles' hints are then refreshed, since they may
    // have depended on it.
    record.Vehicle->Reset();
    RefreshRouteHints(record.Vehicle.Get());
  }
  // Stays set until GameSuccessCo has reported it, so several undos in a level count as one.
  HasUndo = true;
}

void GamePlay::UpdateRedoBtn() {
  if (!Level) return;
  // One vehicle still under way, a bulldozer included, puts the verdict off.
  for (const Ref<Vandrel::Game::Vehicle>& v : Level->Vehicles)
    if (v && !v->IsMoveEnd()) return;
  bool allDrawn = true, someMissed = false;
  for (const Ref<Vandrel::Game::Vehicle>& v : Level->Vehicles) {
    if (!v || !v->car) continue;
    // Fewer than two points make no line, so the car counts as not drawn. The redo button is
    // animated when each car has a route and at least one misses its goal: with three cars, one
    // undrawn means the player is still busy, and nothing plays.
    if (v->RoutePoints.size() < 2) {
      allDrawn = false;
    } else if (!v->car->goal) {
      someMissed = true;
    }
  }
  if (someMissed && allDrawn)
    if (ScreenFlow* screens = ScreenFlow::Current()) screens->PlayRedoBtnAnim();
}

// ---- Outcome ----------------------------------------------------------------------------------

void GamePlay::GameSuccess() {
  // Covers a car parking after a crash has already decided the level.
  if (GameState == ::GameState::Result) return;
  Vibrator::VibratorMedium();
  if (ScreenFlow* screens = ScreenFlow::Current()) {
    screens->SetTextGuideActive(false);
    screens->SetFingerGuideActive(false);
  }
  EnterResultState(false, false);
  StartRoutine(GameSuccessCo());
}

void GamePlay::EnterResultState(bool /*isSucc*/, bool /*arrive*/) {
  // Both arguments are ignored; what sets success and failure apart is the coroutine the caller
  // starts next.
  m_isPressed = false;
  if (GameState == ::GameState::Result) return;
  GameState = ::GameState::Result;
  IsNewRecord = false;
  User& user = GGame::Game::User();
  // Equalling the best score is not a record.
  if (user.BestScore.Value() < m_score) {
    user.BestScore.SetValue(m_score);
    IsNewRecord = true;
  }
  if (ScreenFlow* screens = ScreenFlow::Current()) {
    screens->OnGameFinished();
    screens->ShowResultUI();  // the touch receiver goes off: no further touches reach the lot
    screens->JumpUndoButtonToRestored();
  }
}

Routine GamePlay::GameSuccessCo() {
  if (ResultParticle) ResultParticle->Play();
  if (AudioManager::Instance) AudioManager::Instance->PlaySound("level_complete", 1.0f);
  co_await Wait::Seconds(kSuccessDelaySeconds);
  // Saved progress moves on here, while m_currentLevel keeps the level just passed until the next
  // ResetGame. The reward lookups and reports below count on that.
  User& user = GGame::Game::User();
  // The last level number stays: one more would not fit.
  user.SetLevelNum(user.LevelNum() < std::numeric_limits<int>::max() ? user.LevelNum() + 1 : user.LevelNum());
  if (HasDoubleReward()) {
    ShowCoinRewardScene();
    // The total stops at the ceiling: 90 points plus 20 are saved as 100.
    user.Points.SetValue(std::min(user.Points.Value() + GetLevelPoint(), kMaxLevelPoints));
  } else if (ScreenFlow* screens = ScreenFlow::Current()) {
    screens->ShowSuccScreen();  // it adds the level's points itself
  }
  AnalyticsWrapper::OnProgressionComplete(m_currentLevel);
  AnalyticsWrapper::PE_ResetClickCount(m_currentLevel, ResetCount);
  if (HasUndo) AnalyticsWrapper::PE_UndoClick(m_currentLevel);
  // Cleared after being reported, so the next level counts from nothing.
  ResetCount = 0;
  HasUndo = false;
  Debug::Log("Pass Level :" + std::to_string(m_currentLevel));
}

void GamePlay::GameFail(bool arrive) {
  if (GameState == ::GameState::Result) return;
  engine::Vibration::Current().PlayDefault();  // a failed level always buzzes, whatever the setting
  // Sets the Result state before the wait in GameFailCo, so a car that parks meanwhile cannot win
  // the level.
  EnterResultState(false, false);
  StartRoutine(GameFailCo(arrive));
}

Routine GamePlay::GameFailCo(bool arrive) {
  CameraShake* shake = GameCamera ? GameCamera->gameObject().GetComponent<CameraShake>() : nullptr;
  if (shake) shake->ShakeIt();
  // Gives the shake time to show; the loop after it then holds the fail screen back until the
  // flash sprite is switched off.
  co_await Wait::Seconds(0.3f);
  while (shake && shake->Flash && shake->Flash->gameObject().activeSelf()) co_await Wait::NextFrame();
  // The revive is offered when a revive video is ready and the car did not arrive.
  const bool canRevive = Ads::Instance && Ads::Instance->IsRewardedVideoReady(AdPlacement::ReviveReward);
  if (ScreenFlow* screens = ScreenFlow::Current()) screens->ShowFailUI(arrive, canRevive && !arrive);
  AnalyticsWrapper::OnProgressionFailScore(m_currentLevel);
}

int GamePlay::GetLevelPoint() const {
  const int s = AnalyticsWrapper::ParkingPopStartLevel();
  // Stages count from the level where points begin: with a start of 5, level 5 reads stage 1,
  // level 7 reads stage 3, and level 4 earns nothing.
  if (m_currentLevel - s < 0) return 0;
  return GGame::Game::LevelManager().GetStageInfo(m_currentLevel - s + 1).Point;
}

bool GamePlay::HasDoubleReward() const {
  const int d = AnalyticsWrapper::DoubleRewardStartLevel();
  // Counted from its own start level, so one level can read a different stage here than in
  // GetLevelPoint: with a start of 10, level 12 reads stage 3.
  if (m_currentLevel - d < 0) return false;
  return GGame::Game::LevelManager().GetStageInfo(m_currentLevel - d + 1).DoubleReward;
}
