#include "app/game_session.h"

#include <filesystem>

#include "app/ad_network_setup.h"
#include "framework/attr_name.h"
#include "framework/content_paths.h"
#include "gameplay/game_play.h"
#include "gameplay/level.h"
#include "gameplay/level_bundle.h"
#include "platform/content/asset_store.h"
#include "platform/content/project_settings.h"
#include "platform/core/engine.h"
#include "platform/core/read_file.h"
#include "platform/prefs/pref_store.h"
#include "screens/launch.h"

namespace {
// Where a level file from the command line is served from.
constexpr const char* kLevelFileFolder = "levelfile";
constexpr const char* kLevelFileName = "level";
}  // namespace

GameSession::GameSession(GameOptions options)
    : options_(std::move(options)), engine_(std::make_unique<engine::Engine>()) {}

// The engine takes everything of the session with it: objects first (they may still write the
// profile as they go), then the managers, the profile and the preference store.
GameSession::~GameSession() = default;

bool GameSession::Start(std::string& error, const std::function<void()>& beforeMainScene) {
  // A folder that cannot even be made (a name too long, a file in the way) is a mistake on the
  // command line, not a store to fall back from: say so rather than play on without saving.
  std::error_code ec, isFolder;
  std::filesystem::create_directories(options_.dataDir, ec);
  if (ec && !std::filesystem::is_directory(options_.dataDir, isFolder)) {
    error = "the data folder \"" + options_.dataDir.string() + "\" cannot be made: " + ec.message();
    return false;
  }
  engine::Prefs::Open(options_.dataDir);
  engine::AssetStore& store = engine::AssetStore::Current();
  store.SetRoot(options_.contentDir);
  if (!engine::ApplyProjectSettings(store, error)) return false;
  if (options_.levelFile && !UseLevelFile(*options_.levelFile, error)) return false;
  if (!adsetup::SetUpAdNetwork(options_.dataDir, error)) return false;
  if (beforeMainScene) beforeMainScene();
  if (options_.level) engine::Prefs::SetInt(AttrName::LevelNum, *options_.level);
  if (!engine_->scenes().LoadSceneNow(ContentPaths::LaunchScene, false)) {
    error = std::string("the scene \"") + ContentPaths::LaunchScene + "\" cannot be loaded (see the log)";
    return false;
  }
  error = ContentError();  // the tables are read as the controller wakes
  return error.empty();
}

bool GameSession::UseLevelFile(const std::filesystem::path& file, std::string& error) {
  const std::optional<std::string> text = engine::ReadWholeFile(file, error);
  if (!text) {
    error = file.string() + ": " + error;
    return false;
  }
  engine::AssetStore& store = engine::AssetStore::Current();
  const std::string path = std::string(kLevelFileFolder) + "/" + kLevelFileName;
  if (!store.AddTemplate(path, file.string(), *text, error)) return false;
  const engine::GameObject* level = store.LoadTemplate(path);
  if (!level || !level->GetComponent<Vandrel::Game::Level>()) {
    error = file.string() + ": not a level: its root has no Level component";
    return false;
  }
  // The bundle is a settings template: pointing it at the one level makes every level this one.
  engine::GameObject* bundleTemplate = store.LoadTemplate(ContentPaths::LevelBundle);
  LevelBundle* bundle = bundleTemplate ? bundleTemplate->GetComponent<LevelBundle>() : nullptr;
  if (!bundle) {
    error = std::string(ContentPaths::LevelBundle) + ": no level bundle to put the level file in";
    return false;
  }
  bundle->_levelRootPath = kLevelFileFolder;
  bundle->_levelNames = {kLevelFileName};
  return true;
}

std::string GameSession::ContentError() const {
  if (const GamePlay* game = GamePlay::Instance.Get()) return game->ContentError();
  if (Launch::Instance) return {};  // the splash is still up: the main scene comes later
  const engine::Scene* active = engine_->scenes().GetActiveScene();
  if (active && active->name() == ContentPaths::LaunchScene)
    return std::string("the scene \"") + ContentPaths::LaunchScene + "\" did not open \"" + ContentPaths::MainScene + "\"";
  return std::string("the scene \"") + ContentPaths::MainScene + "\" has no game controller";
}

void GameSession::Frame(double realSeconds, const std::function<void()>& input) {
  engine::Prefs::Current().Retry();  // what a busy store could not take yet
  if (!input) {
    engine_->Step(realSeconds);
    return;
  }
  engine::Engine::HookId hook = 0;
  hook = engine_->AddHook(engine::EnginePhase::Input, [&] {
    engine_->RemoveHook(hook);
    input();
  });
  engine_->Step(realSeconds);
  engine_->RemoveHook(hook);  // a frame that never reached its input phase
}

bool GameSession::RunUntilReady(double frameSeconds, int maxFrames) {
  const auto ready = [] { return GamePlay::Instance && GamePlay::Instance->IsStageReady() && GamePlay::Instance->Level; };
  for (int i = 0; i < maxFrames && !ready() && ContentError().empty(); ++i) Frame(frameSeconds);
  return ready();
}

std::string GameSession::NotReadyError() const {
  std::string error = ContentError();
  return error.empty() ? "the main scene's level did not get ready to play" : error;
}
