/*
 * Checks the queue that carries work from other threads into the engine's frame. Posted work waits
 * for the next Step and runs there ahead of Update; work posted while the queue is being run waits
 * one frame more. Once its engine is gone, a queue drops what it holds and what is posted later.
 */
#include "platform/core/main_thread.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine_fixture.h"

namespace {

class MainThreadTest : public enginetest::EngineTest {};

TEST_F(MainThreadTest, WorkPostedFromAnotherThreadRunsInTheNextFrameBeforeUpdate) {
  std::vector<std::string> log;
  auto* recorder = engine::GameObject::Create("R")->AddComponent<enginetest::Recorder>();
  Frames(1);
  recorder->log = &log;
  // Queue() is called in the capture, on the test's own thread; the worker only posts to the
  // shared queue.
  std::thread worker([queue = engine::MainThread::Queue(), &log] { queue->Post([&log] { log.push_back("posted"); }); });
  worker.join();
  EXPECT_TRUE(log.empty()) << "nothing runs outside a frame";
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"posted", "r.Update"}));
  recorder->log = nullptr;  // the log goes before the engine
}

TEST_F(MainThreadTest, WhatAPostedStepPostsRunsInTheFrameAfter) {
  int runs = 0;
  engine::MainThread::Post([&] {
    ++runs;
    engine::MainThread::Post([&] { ++runs; });
  });
  Frames(1);
  EXPECT_EQ(runs, 1);
  Frames(1);
  EXPECT_EQ(runs, 2);
}

TEST(MainThreadQueue, AQueueOfAnEngineThatIsGoneDropsWhatIsPosted) {
  std::shared_ptr<engine::MainThreadQueue> queue;
  bool ran = false;
  {
    engine::Engine e;
    queue = engine::MainThread::Queue();
    // Still pending when the engine goes, so it must be dropped, just like the work posted
    // afterwards.
    queue->Post([&] { ran = true; });
  }
  queue->Post([&] { ran = true; });
  queue->RunPending();
  EXPECT_FALSE(ran);
}

}  // namespace
