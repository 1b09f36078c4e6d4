#pragma once
// A fresh engine whose asset store reads a content folder made for the test, and a few component
// and asset types that cover every kind of authored field.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../core/engine_fixture.h"
#include "platform/content/asset_store.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"
#include "tests/support/scratch_dir.h"

namespace contenttest {

enum class Gear { Park = 0, Drive = 2, Reverse = 5 };

struct Stop {
  float wait = 0;
  engine::Ref<engine::Transform> at;
};

// An asset read from "<path>.note": its text.
class Note : public engine::Asset {
 public:
  static constexpr const char* kAssetType = "content-test-note";
  std::string text;
};

// Every kind of authored field, plus what Awake saw.
class Gadget : public engine::Component {
 public:
  int count = 0;
  float speed = 0;
  bool on = false;
  std::string label;
  Gear gear = Gear::Park;
  engine::Vector2 v2;
  engine::Vector3 v3;
  engine::Vector4 v4;
  engine::Quaternion turn;
  engine::Color tint;
  engine::Rect area;
  engine::AnimationCurve curve;
  engine::Ref<engine::GameObject> target;
  engine::Ref<engine::Transform> anchor;
  engine::Ref<Gadget> peer;
  engine::Ref<engine::GameObject> prefab;
  std::shared_ptr<Note> note;
  Stop stop;
  std::vector<Stop> stops;
  std::vector<int> numbers;
  std::vector<engine::Ref<Gadget>> peers;

  int runtimeOnly = 0;
  bool awake = false;
  bool peerSetInAwake = false;
  void Awake() override {
    awake = true;
    peerSetInAwake = peer != nullptr;
  }
};

class Marker : public engine::Component {
 public:
  int id = 0;
};

class ContentTest : public enginetest::EngineTest {
 protected:
  ContentTest() {
    std::filesystem::create_directories(root_.path() / "content");
    store().SetRoot(root_.path() / "content");
    logMark_ = engine::Debug::LastSequence();
  }

  engine::AssetStore& store() { return engine::AssetStore::Current(); }
  std::filesystem::path contentDir() const { return root_.path() / "content"; }
  std::filesystem::path outsideDir() const { return root_.path(); }

  // Writes a file of the content (parents made as needed).
  void Write(const std::string& contentPath, const std::string& text) { WriteAt(contentDir() / contentPath, text); }
  static void WriteAt(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }

  // Log lines since the test began (or the last call).
  std::string NewLog() {
    std::string out;
    for (const engine::LogEntry& e : engine::Debug::Since(logMark_)) out += e.text + "\n";
    logMark_ = engine::Debug::LastSequence();
    return out;
  }

 private:
  const enginetest::ScratchDir root_{"content"};
  uint64_t logMark_ = 0;
};

}  // namespace contenttest

ENGINE_DECLARE_ENUM(contenttest::Gear);
ENGINE_DECLARE_STRUCT(contenttest::Stop);
