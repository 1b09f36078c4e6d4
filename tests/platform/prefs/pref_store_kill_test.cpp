// The preference store when the game is killed at any moment: a child process writes, the test
// kills it at a random point, and the store must open cleanly with every write the child was told
// had been committed.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <random>
#include <string>

#include "platform/core/log.h"
#include "platform/prefs/pref_store.h"
#include "tests/support/scratch_dir.h"

using namespace engine;

namespace {

namespace fs = std::filesystem;

constexpr int kRounds = 250;
constexpr int kSlots = 50;  // write n goes to key "slot<n % kSlots>" too, so many rows change

std::string Slot(int n) { return "slot" + std::to_string(n % kSlots); }

// In the child: counts on from what the store holds, acknowledging each write once committed.
[[noreturn]] void WriteUntilKilled(const fs::path& file, int acks) {
  PrefStore store;
  if (!store.Open(file)) ::_exit(2);
  for (int n = store.GetInt("count").value_or(0) + 1;; ++n) {
    if (!store.SetInt("count", n) || !store.SetString(Slot(n), std::to_string(n))) ::_exit(3);
    if (::write(acks, &n, sizeof n) != sizeof n) ::_exit(4);
  }
}

TEST(PrefStoreKill, EveryAcknowledgedWriteSurvivesAKillAtAnyMoment) {
  const enginetest::ScratchDir dir("kill");
  const fs::path file = dir.path() / Prefs::kFileName;
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  // A writer needs a few milliseconds to open the store: some are killed opening it (or recovering
  // the journal the last one left), most after some writes.
  std::uniform_int_distribution<int> delayMicros(0, 8000);

  int acknowledged = 0;  // the highest acknowledged write
  std::map<std::string, int> slotAcknowledged;
  for (int round = 0; round < kRounds && !testing::Test::HasFailure(); ++round) {
    int acks[2];
    ASSERT_EQ(::pipe(acks), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(acks[0]);
      WriteUntilKilled(file, acks[1]);
    }
    ::close(acks[1]);
    ::usleep(static_cast<useconds_t>(delayMicros(random)));
    ::kill(child, SIGKILL);
    for (int n; ::read(acks[0], &n, sizeof n) == sizeof n;) {
      acknowledged = std::max(acknowledged, n);
      slotAcknowledged[Slot(n)] = n;
    }
    ::close(acks[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << ": the writer stopped by itself, status "
                                     << WEXITSTATUS(status);

    const uint64_t mark = Debug::LastSequence();
    PrefStore store;
    ASSERT_TRUE(store.Open(file)) << "round " << round;
    for (const LogEntry& e : Debug::Since(mark)) ADD_FAILURE() << "round " << round << ": " << e.text;
    // A write after the last acknowledged one may have been committed before the kill, too.
    EXPECT_GE(store.GetInt("count").value_or(0), acknowledged) << "round " << round;
    for (const auto& [slot, n] : slotAcknowledged)
      EXPECT_GE(std::stoi(store.GetString(slot).value_or("0")), n) << "round " << round << ", " << slot;
  }
  for (const auto& e : fs::directory_iterator(dir.path()))
    EXPECT_EQ(e.path().filename().string().find(".corrupt-"), std::string::npos) << e.path();
  // On a loaded machine many writers are killed before their first write; a few dozen writes in
  // all still show the kills landed among writes and not only while opening.
  EXPECT_GT(acknowledged, kRounds / 10) << "the writers got to write";
}

}  // namespace
