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
#include "support/scratch_dir.h"

namespace gametest {

inline std::filesystem::path FixtureContent() { return std::filesystem::path(VANDREL_TEST_FIXTURES) / "content"; }
inline std::filesystem::path ShippedContent() { return engine::AssetStore::DefaultRoot(); }

class GameTest : public ::testing::Test {
 protected:
  explicit GameTest(const std::filesystem::path& contentRoot = FixtureContent()) {
    engine::Prefs::Open(dataDir);
    engine::AssetStore::Current().SetRoot(contentRoot);
  }
  ~GameTest() override {
    engineInstance.reset();  // the engine takes its objects, the profile and the managers with it
  }
  void Frames(int n, double dt = 1.0 / 60.0) {
    for (int i = 0; i < n; ++i) engineInstance->Step(dt);
  }
  engine::Engine& engine() { return *engineInstance; }

  const enginetest::ScratchDir scratch{"game-test"};
  const std::filesystem::path dataDir = scratch.path();
  std::unique_ptr<engine::Engine> engineInstance = std::make_unique<engine::Engine>();
};

}  // namespace gametest
