/*
 * Checks the engine's wall clock and the text form of local times. The fixture cases read the
 * clock through static calls, pin it with SetVirtual and advance it by running frames, so the
 * pinned time moves on while game time is paused. The pinned value belongs to the current engine,
 * which is why a nested engine reads something else. The last case uses no engine and only parses
 * and formats strings.
 */
#include "platform/core/wall_clock.h"

#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace {

using namespace std::chrono;
using engine::LocalTime;
using engine::WallClock;

class WallClockTest : public enginetest::EngineTest {};

LocalTime At(int y, unsigned m, unsigned d, int hh, int mm, int ss) {
  return local_days{year{y} / month{m} / day{d}} + hours{hh} + minutes{mm} + seconds{ss};
}

TEST_F(WallClockTest, ReadsTheSystemsLocalTimeUntilFixed) {
  const LocalTime before = WallClock::SystemNow();
  const LocalTime now = WallClock::Now();
  EXPECT_LE(WallClock::SecondsBetween(before, now), 1.0);
  EXPECT_GE(WallClock::SecondsBetween(before, now), 0.0);
}

TEST_F(WallClockTest, AFixedClockRunsWithRealTimeNotGameTime) {
  // One second before midnight on 31 December, so one second of frames has to carry into the day,
  // the month and the year together.
  WallClock::SetVirtual(At(2026, 12, 31, 23, 59, 59));
  EXPECT_EQ(WallClock::Now(), At(2026, 12, 31, 23, 59, 59));
  engine::Time::SetTimeScale(0);  // paused game time does not stop the clock
  Frames(60);
  const year_month_day date{floor<days>(WallClock::Now())};
  EXPECT_EQ(date, year{2027} / January / day{1}) << "one second later it is the next year";
  EXPECT_NEAR(WallClock::SecondsBetween(At(2026, 12, 31, 23, 59, 59), WallClock::Now()), 1.0, 1e-3);
}

TEST_F(WallClockTest, EachEngineHasItsOwnClock) {
  WallClock::SetVirtual(At(2030, 1, 1, 12, 0, 0));
  {
    // The inner scope ends this engine before the last check, which then reads the outer engine's
    // clock again and finds its value untouched.
    engine::Engine other;
    EXPECT_NE(floor<days>(WallClock::Now()), floor<days>(At(2030, 1, 1, 12, 0, 0))) << "a new engine reads the system clock";
  }
  EXPECT_EQ(WallClock::Now(), At(2030, 1, 1, 12, 0, 0));
}

}  // namespace

namespace {

TEST(LocalTimeText, ReadsAndWritesTheScriptsForm) {
  using namespace std::chrono;
  const std::optional<LocalTime> t = engine::ParseLocalTime("2026-03-03T11:59:00");
  ASSERT_TRUE(t);
  EXPECT_EQ(*t, LocalTime(local_days{year{2026} / 3 / 3} + hours{11} + minutes{59}));
  EXPECT_EQ(engine::FormatLocalTime(*t + milliseconds{999}), "2026-03-03T11:59:00") << "milliseconds are left out";
  EXPECT_EQ(engine::FormatLocalTime(*engine::ParseLocalTime("2028-02-29T23:59:59")), "2028-02-29T23:59:59");
  // The strings break the form in different ways: 2026 is no leap year, a space stands in place of
  // T, hour 24 and month 13 are out of range, fields lack padding or seconds, a zone follows, or a
  // sign stands where a digit belongs.
  for (const char* bad : {"2026-02-29T12:00:00", "2026-03-03 11:59:00", "2026-03-03T24:00:00", "2026-13-01T00:00:00",
                          "2026-3-3T11:59:00", "2026-03-03T11:59", "2026-03-03T11:59:00Z", "", "+026-03-03T11:59:00"})
    EXPECT_FALSE(engine::ParseLocalTime(bad)) << bad;
}

}  // namespace
