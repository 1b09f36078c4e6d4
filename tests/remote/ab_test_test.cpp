// The persistent A/B assignment: even odds for a new device, seeded by the clock's milliseconds,
// and a stored assignment that holds.
#include "remote/ab_test.h"

#include <gtest/gtest.h>

#include "platform/core/wall_clock.h"
#include "platform/prefs/pref_store.h"
#include "support/game_test.h"

namespace {

class ABTestTest : public gametest::GameTest {
 protected:
  // The group a new device gets when the clock shows `ms` milliseconds.
  bool GroupAAt(int ms) {
    engine::Prefs::DeleteKey("test_ab");
    engine::WallClock::SetVirtual(engine::LocalTime(std::chrono::local_days{std::chrono::year{2026} / 3 / 3}) +
                                  std::chrono::milliseconds(ms));
    ABTest test;
    test.Init("test_ab");
    EXPECT_NE(test.A(), test.B());
    return test.A();
  }
};

TEST_F(ABTestTest, ANewDeviceIsPutInEitherGroupWithEvenOddsByTheClock) {
  int a = 0;
  for (int ms = 0; ms < 1000; ++ms) a += GroupAAt(ms);
  EXPECT_GT(a, 400);
  EXPECT_LT(a, 600);
  EXPECT_EQ(GroupAAt(123), GroupAAt(123)) << "the same moment, the same group";
}

TEST_F(ABTestTest, AStoredAssignmentWinsAndANewOneIsStored) {
  engine::Prefs::SetInt("test_ab", 1);
  for (int ms : {0, 250, 500, 750}) {
    engine::WallClock::SetVirtual(engine::LocalTime(std::chrono::milliseconds(ms)));
    ABTest test;
    test.Init("test_ab");
    EXPECT_TRUE(test.B());
  }
  engine::Prefs::DeleteKey("test_ab");
  ABTest fresh;
  fresh.Init("test_ab");
  EXPECT_EQ(engine::Prefs::GetInt("test_ab", -1), fresh.A() ? 0 : 1);
  ABTest never;
  EXPECT_TRUE(never.A()) << "one never initialised reads as group A";
}

}  // namespace
