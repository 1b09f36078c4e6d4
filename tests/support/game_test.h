#pragma once
// A fresh game process for each test: its own engine, an empty profile in a temporary data
// folder, and content from a given root (the fixtures by default).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/content/asset_store.h"
#include "platform/core/engine.h"
#include "platform/prefs/pref_store.h"

namespace gametest {

inline std::filesystem::path FixtureContent() { return std::filesystem::path(VANDREL_TEST_FIXTURES) / "content"; }
inline std::filesystem::path ShippedContent() { return engine::AssetStore::DefaultRoot(); }

class GameTest : public ::testing::Test {
 protected:
  explicit GameTest(const std::filesystem::path& contentRoot = FixtureContent()) {
    static int counter = 0;
    dataDir = std::filesystem::temp_directory_path() /
              ("vandrel-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    std::filesystem::create_directories(dataDir);
    engine::Prefs::Open(dataDir);
    engine::AssetStore::Current().SetRoot(contentRoot);
  }
  ~GameTest() override {
    engineInstance.reset();  // the engine takes its objects, the profile and the managers with it
    std::filesystem::remove_all(dataDir);
  }
  void Frames(int n, double dt = 1.0 / 60.0) {
    for (int i = 0; i < n; ++i) engineInstance->Step(dt);
  }
  engine::Engine& engine() { return *engineInstance; }

  std::unique_ptr<engine::Engine> engineInstance = std::make_unique<engine::Engine>();
  std::filesystem::path dataDir;
};

}  // namespace gametest
