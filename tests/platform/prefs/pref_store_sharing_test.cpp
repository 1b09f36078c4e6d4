// The preference store beside other programs: one writing to it, one locking it, a file or folder
// it may not write. None of them may cost the player a value, stall a call, or move the file.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "platform/core/log.h"
#include "platform/prefs/pref_store.h"
#include "tests/platform/prefs/other_program.h"
#include "tests/support/scratch_dir.h"

using namespace engine;
using prefstest::OtherProgram;
using testing::HasSubstr;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

class PrefStoreSharingTest : public ::testing::Test {
 protected:
  PrefStoreSharingTest() {
    mark_ = Debug::LastSequence();
    // A player at level 7 with 3 coins.
    PrefStore store;
    EXPECT_TRUE(store.Open(file()));
    store.SetInt("LevelNum", 7);
    store.SetInt("Coins", 3);
  }
  fs::path dir() const { return scratch_.path(); }
  fs::path file() const { return dir() / Prefs::kFileName; }
  // The lines logged since the last call.
  std::vector<LogEntry> NewLog() {
    std::vector<LogEntry> out = Debug::Since(mark_);
    mark_ = Debug::LastSequence();
    return out;
  }
  static int Mentions(const std::vector<LogEntry>& log, const std::string& text) {
    int n = 0;
    for (const LogEntry& e : log) n += e.text.find(text) != std::string::npos ? 1 : 0;
    return n;
  }
  bool NothingMovedAside() const {
    for (const auto& e : fs::directory_iterator(dir()))
      if (e.path().filename().string().find(".corrupt-") != std::string::npos) return false;
    return true;
  }
  // What a fresh look at the file finds under `key`.
  std::optional<int> StoredInt(const std::string& key) const {
    PrefStore reader;
    EXPECT_TRUE(reader.Open(file()));
    return reader.GetInt(key);
  }
  // Retries until nothing is kept (the store retries a few times a second), for at most a second.
  static void RetryUntilWritten(PrefStore& store) {
    for (int i = 0; i < 100 && (store.pendingCount() > 0); ++i) {
      store.Retry();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }

 private:
  enginetest::ScratchDir scratch_{"sharing"};
  uint64_t mark_ = 0;
};

TEST_F(PrefStoreSharingTest, AnotherProgramsOpenWriteIsWaitedOutWithoutStallingOrLosingAChange) {
  OtherProgram writer(file(), "BEGIN IMMEDIATE; UPDATE prefs SET value = 99 WHERE key = 'Coins';");
  ASSERT_TRUE(writer.ready());
  PrefStore store;
  Clock::time_point start = Clock::now();
  ASSERT_TRUE(store.Open(file()));
  EXPECT_LT(SecondsSince(start), 0.5) << "reading is not held up by a writer";
  EXPECT_EQ(store.GetInt("LevelNum"), 7);
  EXPECT_EQ(store.GetInt("Coins"), 3) << "only what was committed";

  // What a start-up does: every value written back as it was read, then a change or two.
  start = Clock::now();
  EXPECT_TRUE(store.SetInt("LevelNum", 7)) << "an unchanged value needs no write";
  EXPECT_TRUE(store.SetInt("Coins", 3));
  EXPECT_LT(SecondsSince(start), 0.05);
  EXPECT_THAT(NewLog(), testing::IsEmpty());
  start = Clock::now();
  for (int i = 4; i < 40; ++i) EXPECT_FALSE(store.SetInt("Coins", i)) << "the file is busy: kept";
  EXPECT_FALSE(store.SetString("UserName", "Ann"));
  EXPECT_LT(SecondsSince(start), 0.5) << "no call waits for the other program";
  EXPECT_EQ(store.GetInt("Coins"), 39);
  EXPECT_EQ(store.pendingCount(), 2u);
  EXPECT_EQ(Mentions(NewLog(), "is busy"), 1) << "said once, not once per write";

  writer.Leave();
  RetryUntilWritten(store);
  EXPECT_EQ(store.pendingCount(), 0u);
  EXPECT_EQ(Mentions(NewLog(), "takes changes again"), 1);
  EXPECT_EQ(StoredInt("Coins"), 39);
  store.Close();
  PrefStore again;
  ASSERT_TRUE(again.Open(file()));
  EXPECT_EQ(again.GetString("UserName"), "Ann");
  EXPECT_TRUE(NothingMovedAside());
}

TEST_F(PrefStoreSharingTest, ClosingWaitsALittleForABusyFileThenSaysWhatIsLost) {
  PrefStore store;
  ASSERT_TRUE(store.Open(file()));
  {
    OtherProgram writer(file(), "BEGIN IMMEDIATE; UPDATE prefs SET value = 99 WHERE key = 'Coins';");
    ASSERT_TRUE(writer.ready());
    EXPECT_FALSE(store.SetInt("Coins", 4));
    NewLog();
    const Clock::time_point start = Clock::now();
    store.Close();  // the other program never lets go
    EXPECT_GE(SecondsSince(start), 1.5);
    EXPECT_EQ(Mentions(NewLog(), "1 changes could not be written and are lost"), 1);
  }
  EXPECT_EQ(StoredInt("Coins"), 3);
  EXPECT_TRUE(NothingMovedAside());
}

TEST_F(PrefStoreSharingTest, AFileLockedEvenForReadingIsNeitherMovedAsideNorOverwritten) {
  // Another program in exclusive locking mode, in the middle of a write: nobody else may read.
  OtherProgram locker(file(), "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; "
                              "UPDATE prefs SET value = 99 WHERE key = 'Coins';");
  ASSERT_TRUE(locker.ready());
  PrefStore store;
  const Clock::time_point start = Clock::now();
  EXPECT_TRUE(store.Open(file())) << "the file is the store, only not readable yet";
  EXPECT_LT(SecondsSince(start), 2.0) << "waited for briefly";
  EXPECT_EQ(Mentions(NewLog(), "is locked by another program"), 1);
  EXPECT_TRUE(NothingMovedAside());

  // The run goes on from the defaults, as a fresh profile would, and writes them back.
  EXPECT_EQ(store.GetInt("LevelNum"), std::nullopt);
  EXPECT_FALSE(store.SetInt("LevelNum", 1));
  EXPECT_FALSE(store.SetInt("Coins", 0));
  EXPECT_FALSE(store.SetInt("Points", 5));
  EXPECT_EQ(store.GetInt("LevelNum"), 1);

  locker.Leave();
  RetryUntilWritten(store);
  EXPECT_EQ(Mentions(NewLog(), "can be read at last"), 1);
  // The file's own values win over what the run set without knowing them; what it lacked is added.
  EXPECT_EQ(StoredInt("LevelNum"), 7);
  EXPECT_EQ(StoredInt("Coins"), 3);
  EXPECT_EQ(StoredInt("Points"), 5);
  // ... also later in the run: the run's level 1 never overwrites the stored level 7.
  EXPECT_FALSE(store.SetInt("LevelNum", 2));
  EXPECT_EQ(store.GetInt("LevelNum"), 2);
  EXPECT_TRUE(store.SetInt("Points", 6)) << "a key the run added is its own";
  store.Close();
  EXPECT_EQ(StoredInt("LevelNum"), 7);
  EXPECT_EQ(StoredInt("Points"), 6);
  EXPECT_TRUE(NothingMovedAside());
}

// Runs `check` as a user who does not own the test's files (root writes anything regardless of
// permissions); its failures fail the test.
void AsAnotherUser(const std::function<void()>& check) {
  if (::geteuid() != 0) {
    check();
    return;
  }
  const pid_t child = ::fork();
  if (child == 0) {
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(3);
    check();
    ::_exit(testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the check failed as another user (see above)";
}

TEST_F(PrefStoreSharingTest, AStoreThatCannotBeWrittenIsReadAndSaysSoOnce) {
  const struct {
    const char* what;
    fs::perms file, folder;
  } cases[] = {
      {"a read-only file", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read,
       fs::perms::all},
      {"a read-only folder", fs::perms::all, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                                 fs::perms::others_read | fs::perms::others_exec},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::permissions(file(), c.file);
    fs::permissions(dir(), c.folder);
    AsAnotherUser([&] {
      const uint64_t mark = Debug::LastSequence();
      PrefStore store;
      EXPECT_TRUE(store.Open(file()));
      EXPECT_EQ(store.GetInt("LevelNum"), 7);
      for (int i = 0; i < 34; ++i) EXPECT_FALSE(store.SetInt("Coins", 100 + i));
      EXPECT_EQ(store.GetInt("Coins"), 133) << "the run sees its changes";
      store.Close();
      const std::vector<LogEntry> log = Debug::Since(mark);
      ASSERT_EQ(log.size(), 1u) << "once: " << (log.empty() ? "" : log.back().text);
      EXPECT_THAT(log[0].text, HasSubstr("read-only"));
    });
    fs::permissions(dir(), fs::perms::owner_all);
    fs::permissions(file(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(StoredInt("Coins"), 3);
    EXPECT_TRUE(NothingMovedAside());
  }
}

}  // namespace
