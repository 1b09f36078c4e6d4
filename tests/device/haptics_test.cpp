// The light tick: the player's setting, the cool-down that drops ticks too close together, and what
// reaches the device's vibrator.
#include <gtest/gtest.h>

#include "device/vibrator.h"
#include "device/vibrator_android.h"
#include "framework/game.h"
#include "framework/user.h"
#include "platform/device/recording_vibration_device.h"
#include "platform/device/vibration.h"
#include "support/game_test.h"

using namespace engine;

namespace {

class HapticsTest : public gametest::GameTest {
 protected:
  // The pointer is taken before the recorder is moved into Vibration, which owns it from then on.
  // A test that replaces the device must not read this pointer afterwards.
  HapticsTest() {
    auto recorder = std::make_unique<RecordingVibrationDevice>();
    device = recorder.get();
    Vibration::Current().SetDevice(std::move(recorder));
    vibrator = GameObject::Create("Haptics")->AddComponent<VibratorAndroid>();
  }
  void SetVibration(bool on) { GGame::Game::User().VibratorEnable.SetValue(on); }
  size_t Count(VibrationKind kind) const {
    size_t n = 0;
    for (const VibrationRecord& r : device->Since(0)) n += r.kind == kind ? 1 : 0;
    return n;
  }
  // Runs steps of 10 ms. Adding 0.5 rounds to the nearest count: 0.29 * 100 comes out just under
  // 29 and would otherwise be cut to 28.
  void Seconds(double s) { Frames(static_cast<int>(s * 100 + 0.5), 0.01); }

  RecordingVibrationDevice* device = nullptr;
  VibratorAndroid* vibrator = nullptr;
};

using Operation = void (*)();
struct NamedOperation {
  const char* name;
  Operation call;
};
// The operations that share one light tick and one cool-down; the tests for the switch and for the
// absent component run through them as well.
const NamedOperation kLightTicks[] = {
    {"VibratorLight", &Vibrator::VibratorLight},
    {"VibratorMedium", &Vibrator::VibratorMedium},
    {"ImpactLight", &Vibrator::ImpactLight},
};

TEST_F(HapticsTest, ALightTickWaits15MsAndVibrates30MsOnce) {
  for (const NamedOperation& op : kLightTicks) {
    SCOPED_TRACE(op.name);
    const size_t before = device->Since(0).size();
    op.call();
    const std::vector<VibrationRecord> ticks = device->Since(0);
    ASSERT_EQ(ticks.size(), before + 1);
    EXPECT_EQ(ticks.back().kind, VibrationKind::Pattern);
    EXPECT_EQ(ticks.back().pattern, (std::vector<int64_t>{15, 30}));
    EXPECT_EQ(ticks.back().repeat, -1);
    // The flag reads the other way round from its name: true when a tick may play, false while the
    // cool-down runs.
    EXPECT_FALSE(vibrator->m_isVibratoring) << "the cool-down runs";
    // Outlasts the cool-down, without which the next operation's tick would be dropped.
    Seconds(0.2);
  }
}

TEST_F(HapticsTest, TicksInsideTheCoolDownAreDroppedNotQueued) {
  struct Case {
    double gap;
    size_t ticks;
  };
  // The gaps pin the default cool-down between 0.14 and 0.2 seconds. A gap of 0.0 runs no frame at
  // all, so both calls fall in the same one.
  for (const Case c : {Case{0.0, 1}, Case{0.1, 1}, Case{0.14, 1}, Case{0.2, 2}, Case{0.3, 2}}) {
    SCOPED_TRACE(c.gap);
    Seconds(0.5);  // any earlier cool-down is over
    // Records pile up over the cases, so each case counts only what it added.
    const size_t before = Count(VibrationKind::Pattern);
    Vibrator::VibratorLight();
    Seconds(c.gap);
    Vibrator::VibratorLight();
    Seconds(0.5);  // a dropped tick is not played later either
    EXPECT_EQ(Count(VibrationKind::Pattern) - before, c.ticks);
  }
}

TEST_F(HapticsTest, AnAuthoredCoolDownReplacesTheDefault) {
  vibrator->vibratorTimeDelay = 0.5f;
  Vibrator::ImpactLight();
  Seconds(0.3);
  Vibrator::ImpactLight();
  EXPECT_EQ(Count(VibrationKind::Pattern), 1u);
  // This is 0.6 s after the first tick and 0.3 s after the dropped one. That it plays shows a
  // dropped tick does not start the cool-down of 0.5 s afresh.
  Seconds(0.3);
  Vibrator::ImpactLight();
  EXPECT_EQ(Count(VibrationKind::Pattern), 2u);
}

TEST_F(HapticsTest, WithVibrationSwitchedOffNothingVibratesAndNoCoolDownStarts) {
  SetVibration(false);
  for (const NamedOperation& op : kLightTicks) op.call();
  Vibrator::Vibrate();
  EXPECT_TRUE(device->Since(0).empty());
  // Still true, so the refused calls did not start a cool-down that would swallow the tick below.
  EXPECT_TRUE(vibrator->m_isVibratoring);
  // Switched on again, the very next tick plays: the setting is read on every call.
  SetVibration(true);
  Vibrator::VibratorLight();
  EXPECT_EQ(Count(VibrationKind::Pattern), 1u);
}

TEST_F(HapticsTest, VibrateIsTheDefaultVibrationWhenThePlayerAllowsIt) {
  Vibrator::Vibrate();
  EXPECT_EQ(Count(VibrationKind::Default), 1u);
  Vibrator::Vibrate();  // no cool-down on the default vibration
  EXPECT_EQ(Count(VibrationKind::Default), 2u);
  EXPECT_TRUE(vibrator->m_isVibratoring);
}

TEST_F(HapticsTest, HeavyAndDefaultOperationsNeverVibrate) {
  // Both settings are tried, so the silence cannot be put down to the switch.
  for (bool on : {true, false}) {
    SetVibration(on);
    Vibrator::VibratorHeavy();
    Vibrator::VibrateDefault();
  }
  EXPECT_TRUE(device->Since(0).empty());
  EXPECT_TRUE(vibrator->m_isVibratoring);
}

// The cool-down belongs to the component and not to the device: with none installed it still runs
// at 0.1 s and is over at 0.2 s.
TEST_F(HapticsTest, WithoutAVibratorATickStillRunsItsCoolDown) {
  Vibration::Current().SetDevice(nullptr);
  Vibrator::VibratorLight();
  EXPECT_FALSE(vibrator->m_isVibratoring);
  Seconds(0.1);
  EXPECT_FALSE(vibrator->m_isVibratoring);
  Seconds(0.1);
  EXPECT_TRUE(vibrator->m_isVibratoring);
  Vibrator::Vibrate();  // nothing to vibrate, nothing to fail
}

TEST_F(HapticsTest, WithoutTheComponentLightTicksDoNothing) {
  Destroy(&vibrator->gameObject());
  // One frame lets the destruction take effect, after which Instance no longer refers to a
  // component.
  Frames(1);
  ASSERT_FALSE(VibratorAndroid::Instance);
  for (const NamedOperation& op : kLightTicks) op.call();
  EXPECT_TRUE(device->Since(0).empty());
}

TEST_F(HapticsTest, ASecondComponentGivesUpAndTheFirstSurvivesSceneLoads) {
  const Ref<GameObject> second = GameObject::Create("Haptics2");
  second->AddComponent<VibratorAndroid>();
  Frames(1);
  EXPECT_EQ(VibratorAndroid::Instance.Get(), vibrator);
  EXPECT_FALSE(second) << "the second copy destroyed its own object";
  // No scene is loaded here; what is checked is that the object sits in the scene kept alive
  // across loads.
  EXPECT_EQ(vibrator->gameObject().scene(), &engine().scenes().KeepAliveScene());
}

}  // namespace
