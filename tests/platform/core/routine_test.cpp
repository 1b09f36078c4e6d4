/*
 * Checks coroutines run by a component: when they start, which wait resumes them in which part of
 * the frame, and what ends them. Host supplies the routine bodies and collects their log, and the
 * tests step frames between comparisons. Delayed calls through Invoke are checked here too.
 */
#include <gtest/gtest.h>

#include "engine_fixture.h"

using namespace engine;
using namespace enginetest;
using ::testing::ElementsAre;

namespace {

class Host : public Component {
 public:
  // Belongs to the component, so a test that destroys the host must not read it afterwards.
  std::vector<std::string> log;

  Routine WaitScaled(float s) {
    log.push_back("begin");
    co_await Wait::Seconds(s);
    log.push_back("end");
  }
  Routine WaitReal(float s) {
    co_await Wait::RealSeconds(s);
    log.push_back("real");
  }
  Routine Frames(int n) {
    for (int i = 0; i < n; ++i) {
      log.push_back("f" + std::to_string(Time::frameCount()));
      co_await Wait::NextFrame();
    }
  }
  Routine Child() {
    log.push_back("child-begin");
    co_await Wait::NextFrame();
    log.push_back("child-end");
  }
  Routine Parent() {
    log.push_back("parent-begin");
    // The child begins at once within this await, and the parent goes on in the same frame in
    // which the child ends.
    co_await Child();
    log.push_back("parent-end");
  }
  Routine EndOfFrame() {
    co_await Wait::EndOfFrame();
    log.push_back("eof");
  }
  // Off by default, so LateUpdate adds lines only in tests that compare against it.
  bool logLate = false;
  void LateUpdate() override {
    if (logLate) log.push_back("late");
  }
};

class RoutineTest : public EngineTest {
 protected:
  // Initialised after the EngineTest base, so the engine that Create needs already exists.
  Host& host = *GameObject::Create("host")->AddComponent<Host>();
};

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWait) {
  host.StartRoutine(host.WaitScaled(1.0f));
  EXPECT_THAT(host.log, ElementsAre("begin"));
}

TEST_F(RoutineTest, ScaledWaitStopsAtTimeScaleZeroAndRealWaitDoesNot) {
  host.StartRoutine(host.WaitScaled(0.5f));
  host.StartRoutine(host.WaitReal(0.5f));
  Time::SetTimeScale(0);
  // One second of real time, enough for the real wait of 0.5 s, while the scaled wait makes no
  // progress.
  EngineTest::Frames(60);
  EXPECT_THAT(host.log, ElementsAre("begin", "real"));
  Time::SetTimeScale(1);
  // The scaled wait needs 30 frames of 1/60 s. After 29 it has about 0.483 s, so it ends with the
  // next frame.
  EngineTest::Frames(29);
  EXPECT_THAT(host.log, ElementsAre("begin", "real"));
  EngineTest::Frames(1);
  EXPECT_THAT(host.log, ElementsAre("begin", "real", "end"));
}

TEST_F(RoutineTest, NextFrameResumesOncePerFrame) {
  host.StartRoutine(host.Frames(3));
  EngineTest::Frames(3);
  // f0 is logged on starting, f1 and f2 in the next two frames; the third frame only resumes the
  // routine to leave its loop.
  EXPECT_EQ(std::count_if(host.log.begin(), host.log.end(), [](auto& s) { return s[0] == 'f'; }), 3);
  EXPECT_EQ(host.log[0], "f0");
  EXPECT_EQ(host.log[1], "f1");
}

TEST_F(RoutineTest, NestedRoutineRunsInsideItsParent) {
  host.logLate = true;
  const RoutineHandle h = host.StartRoutine(host.Parent());
  EXPECT_THAT(host.log, ElementsAre("parent-begin", "child-begin"));
  EXPECT_TRUE(h.IsRunning());
  EngineTest::Frames(1);
  // Routines waiting for the next frame resume before LateUpdate, so "late" comes last.
  EXPECT_THAT(host.log, ElementsAre("parent-begin", "child-begin", "child-end", "parent-end", "late"));
  EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, EndOfFrameComesAfterLateUpdate) {
  EngineTest::Frames(1);
  host.logLate = true;
  host.StartRoutine(host.EndOfFrame());
  EngineTest::Frames(1);
  EXPECT_THAT(host.log, ElementsAre("late", "eof"));
}

TEST_F(RoutineTest, WaitUntilChecksEachFrame) {
  bool ready = false;
  // The closure is kept in a local because the coroutine reaches its captures through it; a
  // temporary lambda would be gone by the first resume.
  auto body = [&]() -> Routine {
    co_await Wait::Until([&] { return ready; });
    host.log.push_back("ready");
  };
  host.StartRoutine(body());
  EngineTest::Frames(5);
  EXPECT_TRUE(host.log.empty() || host.log.back() != "ready");
  ready = true;
  EngineTest::Frames(1);
  EXPECT_EQ(host.log.back(), "ready");
}

TEST_F(RoutineTest, EndsWithItsOwnerAndWhenSwitchedOff) {
  // A local of the coroutine whose destructor shows that the coroutine's frame was really freed,
  // not merely that the handle reports an end.
  struct Probe {
    bool* destroyed;
    ~Probe() { *destroyed = true; }
  };
  bool frameGone = false;
  auto body = [&]() -> Routine {
    Probe p{&frameGone};
    for (;;) co_await Wait::NextFrame();
  };
  const RoutineHandle a = host.StartRoutine(body());
  EngineTest::Frames(2);
  // Switching the object off ends its routines inside the call, with no frame needed.
  host.gameObject().SetActive(false);
  EXPECT_FALSE(a.IsRunning());
  EXPECT_TRUE(frameGone);

  host.gameObject().SetActive(true);
  const RoutineHandle b = host.StartRoutine(host.WaitScaled(10));
  Destroy(&host.gameObject());
  EngineTest::Frames(1);
  EXPECT_FALSE(b.IsRunning());
  EXPECT_EQ(engine.routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, StartOnAnInactiveObjectIsRefused) {
  host.gameObject().SetActive(false);
  EXPECT_FALSE(host.StartRoutine(host.WaitScaled(1)));
  // Not even "begin" is logged: calling WaitScaled only creates the routine, and its body runs
  // when StartRoutine accepts it.
  EXPECT_TRUE(host.log.empty());
}

TEST_F(RoutineTest, StopOneOrAll) {
  const RoutineHandle a = host.StartRoutine(host.WaitScaled(1));
  const RoutineHandle b = host.StartRoutine(host.WaitReal(1));
  host.StopRoutine(a);
  EXPECT_FALSE(a.IsRunning());
  EXPECT_TRUE(b.IsRunning());
  host.StopAllRoutines();
  EXPECT_FALSE(b.IsRunning());
  // Two seconds, well past both waits of one second, so a routine that had survived would have
  // logged its end.
  EngineTest::Frames(120);
  EXPECT_EQ(std::count(host.log.begin(), host.log.end(), "end"), 0);
  EXPECT_EQ(std::count(host.log.begin(), host.log.end(), "real"), 0);
}

TEST_F(RoutineTest, StoppingItselfEndsAtTheNextWait) {
  // Assigned only after StartRoutine returns. The body therefore waits a frame before it uses the
  // handle, which would still be empty during the first run.
  RoutineHandle self;
  auto body = [&]() -> Routine {
    host.log.push_back("a");
    co_await Wait::NextFrame();
    host.StopRoutine(self);
    host.log.push_back("b");  // still runs: the routine ends when it next waits
    co_await Wait::NextFrame();
    host.log.push_back("never");
  };
  self = host.StartRoutine(body());
  EngineTest::Frames(3);
  EXPECT_EQ(std::count(host.log.begin(), host.log.end(), "never"), 0);
  EXPECT_EQ(std::count(host.log.begin(), host.log.end(), "b"), 1);
}

TEST_F(RoutineTest, DelayedCallsFireOnceAndCanBeCancelled) {
  int fired = 0, cancelled = 0;
  host.Invoke([&] { ++fired; }, 0.5f);
  const InvokeHandle c = host.Invoke([&] { ++cancelled; }, 0.5f);
  host.CancelInvoke(c);
  // 0.5 s is 30 frames, so 29 are too few; the two frames that follow leave one to spare for
  // rounding.
  EngineTest::Frames(29);
  EXPECT_EQ(fired, 0);
  EngineTest::Frames(2);
  EXPECT_EQ(fired, 1);
  EngineTest::Frames(60);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(cancelled, 0);
}

TEST_F(RoutineTest, ErrorInsideARoutineStopsOnlyThatRoutine) {
  auto body = [&]() -> Routine {
    co_await Wait::NextFrame();
    // Thrown while the frame resumes the routine. The error must not come out of Step, and the
    // routine must be removed.
    throw std::runtime_error("boom");
  };
  const RoutineHandle h = host.StartRoutine(body());
  EngineTest::Frames(2);
  EXPECT_FALSE(h.IsRunning());
  EXPECT_EQ(engine.routines().RunningCount(), 0u);
}

}  // namespace
