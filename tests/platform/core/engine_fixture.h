#pragma once
// A fresh engine per test, stepped at a fixed frame time, and a component that records its calls.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace enginetest {

class EngineTest : public ::testing::Test {
 protected:
  void Frames(int n, double dt = 1.0 / 60.0) {
    for (int i = 0; i < n; ++i) engine.Step(dt);
  }
  engine::Engine engine;
};

// Appends "<name>.<callback>" to a shared log for every lifecycle call.
class Recorder : public engine::Component {
 public:
  std::vector<std::string>* log = nullptr;
  std::string label = "r";
  std::function<void(Recorder&)> onUpdate;

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    Note("Update");
    if (onUpdate) onUpdate(*this);
  }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* what) {
    if (log) log->push_back(label + "." + what);
  }
};

}  // namespace enginetest
