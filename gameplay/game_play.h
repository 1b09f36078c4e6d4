#pragma once
// The game controller: the play state, loading the player's level with its theme, the camera
// slide between levels, the tuning values of the gameplay, route drawing with undo, and the
// outcome of a level.
#include <array>
#include <string>
#include <vector>

#include "presentation/explosion_force.h"
#include "gameplay/game_state.h"
#include "gameplay/game_undo.h"
#include "platform/core/component.h"
#include "platform/core/engine_instance.h"
#include "platform/math/vector.h"
#include "platform/physics/physics.h"

namespace engine {
class AudioSource;
class Camera;
class ParticleSystem;
struct PointerEventData;
}  // namespace engine

namespace Vandrel::Game {
class Manager;
class Level;
class Vehicle;
}  // namespace Vandrel::Game

class GamePlay : public engine::Component {
 public:
  static inline engine::EngineInstance<GamePlay> Instance;

  GamePlay();
  void Awake() override;
  void Start() override;

  // ---- Level flow -----------------------------------------------------------------------------
  void ResetGame(bool isHall);
  void EnterGameState();
  void Play();
  void Restart();
  void EnterHallState();
  void Revive();
  void NextLevel();
  void ShowSkinScene();
  void CloseSkinScene();
  void ShowParkingScene();
  void CloseParkingScene();
  void ShowCoinRewardScene();
  void CloseCoinRewardScene();
  bool IsGameState() const { return GameState == ::GameState::Gaming; }
  bool IsPlaying() const { return GameState != ::GameState::Result; }

  // ---- Route drawing and undo -----------------------------------------------------------------
  void OnPointerDown(engine::PointerEventData& eventData);
  void OnDrag(engine::PointerEventData& eventData);
  void OnPointerUp(engine::PointerEventData& eventData);
  void Undo();
  void UpdateRedoBtn();
  void RemoveUndoRestore();

  // ---- Outcome --------------------------------------------------------------------------------
  // How long the success sequence waits before it raises the level number.
  static constexpr float kSuccessDelaySeconds = 1.0f;
  void GameSuccess();
  void GameFail(bool arrive);
  void EnterResultState(bool isSucc, bool arrive);
  int GetLevelPoint() const;
  bool HasDoubleReward() const;

  // ---- State ----------------------------------------------------------------------------------
  ::GameState GameState = ::GameState::Hall;
  bool IsStageReady() const { return m_isStageReady; }
  // False from a level's load until its objects first run, at the start of the next frame: a
  // picture of that moment would show the lot before its ground, car bodies and bay paint are on.
  // A lot that is switched off counts as dressed: it is not drawn.
  bool IsLotDressed() const;
  // Why the game cannot be played (a table, or the level being loaded, is missing or broken);
  // empty while it can. The first such error is kept: the front ends stop on it.
  const std::string& ContentError() const { return m_contentError; }
  // Logs that the game cannot be played and keeps the first such problem (the session stops on it).
  void ReportContentError(const std::string& problem);
  float Progress() const { return m_progress; }
  void SetProgress(float value);
  int Score() const { return m_score; }
  void SetScore(int value);
  int CurrentLevel() const { return m_currentLevel; }
  Vandrel::Game::Vehicle* Vehicle() const;
  const std::vector<GameUndo>& UndoStack() const { return m_undoStack; }
  bool IsPressed() const { return m_isPressed; }
  bool IsDragged() const { return m_isDragged; }

  bool IsNewRecord = false;
  int ResetCount = 0;
  bool HasUndo = false;

  // ---- Settings (authored in the scene) -------------------------------------------------------
  engine::Ref<engine::Camera> GameCamera;
  engine::Ref<engine::ParticleSystem> ResultParticle;
  engine::Ref<engine::Transform> MainRoot;
  engine::Ref<Vandrel::Game::Manager> Manager;
  engine::Ref<Vandrel::Game::Level> Level;
  engine::Ref<engine::GameObject> Theme;
  float RouteSegDist = 0.2f;
  float CarMoveSpeed = 10;
  float CarMoveBackSpeed = 50;
  float CarMaxRotateSpeed = 100;
  float GoalInDist = 0.1f;
  float BulldozerForce = 10;
  float BulldozerDownForce = 1;
  ExplosionForce CarCrash;
  ExplosionForce WallCrashCar;
  ExplosionForce BlockCrashCar;
  ExplosionForce BlockCrashBlock;
  ExplosionForce PoleCrash;
  float m_camLeftX = 26;
  float m_camRightX = -26;

 private:
  engine::Routine ResetGameCo();
  engine::Routine MoveCamera(float tarX);
  engine::Routine GameSuccessCo();
  engine::Routine GameFailCo(bool arrive);
  bool ResetTheme();
  // False (a content error) when the current level has no template to clone.
  bool LoadLevel();
  void RewindLot();
  // The other routes' hints, again: a bulldozer's route drawn or taken back changes which crates
  // stand in a car's way. Called while the lot is at rest.
  void RefreshRouteHints(const Vandrel::Game::Vehicle* drawn);
  // The ray from the camera through the current pointer position, with unlimited length.
  engine::Ray TouchRay() const;
  // Every hit of the ray on the mask, into m_hits; the hit count.
  int CastTouchRay(const engine::Ray& ray, int layerMask);
  // The drawing sound loops from the route's first point until the finger stops drawing.
  void StartDrawSound();
  void StopDrawSound();

  bool m_isStageReady = false;
  std::string m_contentError;
  float m_progress = 0;
  int m_score = 0;
  bool m_isPressed = false;
  bool m_isDragged = false;
  int m_currentLevel = 0;
  int m_lastBgIndex = -1;
  std::array<engine::RaycastHit, 32> m_hits{};
  engine::Ref<Vandrel::Game::Vehicle> m_vehicle;
  engine::Ref<engine::AudioSource> m_drawSound;
  std::vector<GameUndo> m_undoStack;
  bool m_needTransLevel = false;
  engine::Vector3 m_camInitPos;
};
