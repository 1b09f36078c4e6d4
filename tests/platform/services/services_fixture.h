#pragma once
// An engine and a scratch profile folder for the services' tests, and a document source whose
// fetches answer as a test sets them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <deque>
#include <filesystem>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/main_thread.h"
#include "platform/services/document_source.h"

namespace servicestest {

class ServicesTest : public ::testing::Test {
 protected:
  ServicesTest() {
    static int counter = 0;
    dataDir = std::filesystem::temp_directory_path() /
              ("vandrel-services-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    std::filesystem::create_directories(dataDir);
    logMark = engine::Debug::LastSequence();
  }
  ~ServicesTest() override {
    engine_.reset();
    std::filesystem::remove_all(dataDir);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->Step(1.0 / 60);
  }
  std::string NewLog() {
    std::string text;
    for (const engine::LogEntry& e : engine::Debug::Since(logMark)) {
      text += e.text + "\n";
      logMark = e.sequence;
    }
    return text;
  }

  std::unique_ptr<engine::Engine> engine_ = std::make_unique<engine::Engine>();
  std::filesystem::path dataDir;
  uint64_t logMark = 0;
};

// Answers each fetch with the next outcome queued, on the next frame; with none queued the fetch
// never ends.
class QueuedSource : public engine::DocumentSource {
 public:
  std::deque<engine::FetchOutcome> outcomes;
  int fetches = 0;
  void Fetch(std::function<void(const engine::FetchOutcome&)> done) override {
    ++fetches;
    if (outcomes.empty()) return;
    engine::MainThread::Post([done = std::move(done), o = outcomes.front()] { done(o); });
    outcomes.pop_front();
  }
  static engine::FetchOutcome Fetched(engine::DocumentSet set) {
    return {engine::FetchOutcomeKind::Fetched, std::move(set), "", {}};
  }
  static engine::FetchOutcome Failed(std::string problem) {
    return {engine::FetchOutcomeKind::Failed, {}, std::move(problem), {}};
  }
};

}  // namespace servicestest
