/*
 * Exercises the key-value preference store on two levels: PrefStore objects opened straight on a
 * file, and the static Prefs facade, which opens a data folder and carries on in memory without
 * one. The fixture ties them together with one scratch folder, whose store path both levels share.
 * What the facade did on opening is read from the log, so the tests call NewLog just before a step
 * to drop older messages and again after it to see what the step wrote.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/read_file.h"
#include "platform/prefs/pref_store.h"
#include "tests/support/scratch_dir.h"

using namespace engine;
using testing::HasSubstr;

namespace {

namespace fs = std::filesystem;

class PrefStoreTest : public ::testing::Test {
 protected:
  // The constructor body runs after every member is initialised, so anything logged while engine_
  // starts up stays out of the first NewLog.
  PrefStoreTest() { logMark_ = Debug::LastSequence(); }
  // This body runs before any member is destroyed. Without the call the facade's store could still
  // be open when scratch_ goes, which happens before engine_ is destroyed.
  ~PrefStoreTest() override { Prefs::Close(); }

  Engine engine_;  // the facade's store belongs to the current engine

  fs::path base() const { return scratch_.path(); }
  fs::path dataDir() const { return base() / "data"; }
  fs::path storeFile() const { return dataDir() / Prefs::kFileName; }
  // Each call hands out the entries since the previous one and moves the mark, so calling it and
  // ignoring the result discards what came before.
  std::string NewLog() {
    std::string out;
    for (const LogEntry& e : Debug::Since(logMark_)) out += e.text + "\n";
    logMark_ = Debug::LastSequence();
    return out;
  }
  // Files in the data folder whose names start with the store's, other than the store itself.
  std::vector<fs::path> AsideFiles() const {
    std::vector<fs::path> out;
    // rfind from position 0 can match at the start alone, which makes it a prefix test. The
    // iterator throws if the data folder does not exist.
    for (const auto& e : fs::directory_iterator(dataDir()))
      if (e.path().filename().string().rfind(std::string(Prefs::kFileName) + ".corrupt-", 0) == 0) out.push_back(e.path());
    return out;
  }
  // When the read fails the error text is returned in place of the contents, so a failed
  // comparison prints the reason.
  static std::string ReadAll(const fs::path& p) {
    std::string error;
    return ReadWholeFile(p, error).value_or(error);
  }

 private:
  const enginetest::ScratchDir scratch_{"prefs"};
  uint64_t logMark_ = 0;
};

TEST_F(PrefStoreTest, ValuesSurviveClosingAndReopening) {
  {
    // The inner scope destroys this store before the next one opens the same path, so the values
    // read later must come from the file.
    PrefStore store;
    ASSERT_TRUE(store.Open(storeFile()));
    EXPECT_TRUE(store.SetInt("LevelNum", 12));
    EXPECT_TRUE(store.SetInt("Coins", -3));
    // The quotes, the semicolon and the dashes would break a statement built by pasting the text
    // in; the value has to come back unchanged.
    EXPECT_TRUE(store.SetString("UserName", "Ann \"O'Neil\"; DROP TABLE prefs; --"));
    // An empty string is a stored value: HasKey is true for it after reopening, while the deleted
    // key reports false and nullopt.
    EXPECT_TRUE(store.SetString("UnlockedSkin", ""));
    EXPECT_TRUE(store.SetInt("Gone", 1));
    EXPECT_TRUE(store.DeleteKey("Gone"));
    EXPECT_TRUE(fs::exists(storeFile().string() + "-wal"));  // the journal is a write-ahead log
  }
  PrefStore store;
  ASSERT_TRUE(store.Open(storeFile()));
  EXPECT_EQ(store.GetInt("LevelNum"), 12);
  EXPECT_EQ(store.GetInt("Coins"), -3);
  EXPECT_EQ(store.GetString("UserName"), "Ann \"O'Neil\"; DROP TABLE prefs; --");
  EXPECT_EQ(store.GetString("UnlockedSkin"), "");
  EXPECT_TRUE(store.HasKey("UnlockedSkin"));
  EXPECT_FALSE(store.HasKey("Gone"));
  EXPECT_EQ(store.GetInt("Gone"), std::nullopt);
  EXPECT_THAT(AsideFiles(), testing::IsEmpty());
}

TEST_F(PrefStoreTest, EachWriteIsCommittedBeforeItReturns) {
  PrefStore writer;
  // The writer stays open for the whole test, so nothing a reader finds can be owed to the writer
  // closing.
  ASSERT_TRUE(writer.Open(storeFile(), PrefSync::Full));
  // A connection opened after the call sees only what was committed.
  const auto committed = [this] {
    PrefStore reader;
    EXPECT_TRUE(reader.Open(storeFile()));
    return reader.All();
  };
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(writer.SetInt("Coins", i));
    const auto all = committed();
    // Writing the key again replaces its entry, so the size stays 1 on all three passes.
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(std::get<int>(all[0].value), i);
  }
  // Changing the kind replaces the entry too; std::get would throw if the int were still there.
  EXPECT_TRUE(writer.SetString("Coins", "many"));
  EXPECT_EQ(std::get<std::string>(committed()[0].value), "many");
  EXPECT_TRUE(writer.DeleteKey("Coins"));
  EXPECT_TRUE(committed().empty());
}

TEST_F(PrefStoreTest, AKeyHoldsOneKindOfValue) {
  PrefStore store;
  ASSERT_TRUE(store.Open(storeFile()));
  store.SetString("Points", "12");
  EXPECT_EQ(store.GetInt("Points"), std::nullopt);  // a string is not read as a number
  // The number takes the place of the string, though both are written 12: GetString now gives
  // nullopt.
  store.SetInt("Points", 12);
  EXPECT_EQ(store.GetString("Points"), std::nullopt);
  EXPECT_EQ(store.GetInt("Points"), 12);
  store.SetInt("Big", std::numeric_limits<int>::min());
  EXPECT_EQ(store.GetInt("Big"), std::numeric_limits<int>::min());
}

TEST_F(PrefStoreTest, ACorruptOrUnreadableFileIsMovedAsideAndAFreshStoreStarted) {
  // Each spoil function gets the store's path inside an empty data folder and leaves something
  // there that cannot be opened as a store.
  const struct {
    const char* what;
    void (*spoil)(const fs::path& file);
  } cases[] = {
      {"not a database", [](const fs::path& f) { std::ofstream(f, std::ios::binary) << std::string(4096, 'x'); }},
      {"damaged pages",
       [](const fs::path& f) {
         {
           // The store is closed at the end of this scope, before its file is overwritten from
           // outside.
           PrefStore s;
           s.Open(f);
           // The values alone come to 40,000 bytes, far past the bytes 4196 to 7195 that are
           // overwritten below.
           for (int i = 0; i < 200; ++i) s.SetString("key" + std::to_string(i), std::string(200, 'v'));
         }
         // Opening with in as well as out keeps the existing contents; out alone would empty the
         // file.
         std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
         io.seekp(4096 + 100);  // inside the second page, past the header
         io << std::string(3000, '\xff');
       }},
      {"a folder in its place", [](const fs::path& f) { fs::create_directories(f / "inside"); }},
  };
  for (const auto& c : cases) {
    fs::remove_all(dataDir());
    fs::create_directories(dataDir());
    c.spoil(storeFile());
    // Drops anything the spoil step logged, since one case opens a store of its own.
    NewLog();
    ASSERT_TRUE(Prefs::Open(dataDir())) << c.what;
    EXPECT_THAT(NewLog(), HasSubstr("moved aside")) << c.what;
    ASSERT_EQ(AsideFiles().size(), 1u) << c.what;
    // The damaged file did hold key1, so its absence shows that the fresh store took over nothing.
    EXPECT_FALSE(Prefs::HasKey("key1")) << c.what;
    Prefs::SetInt("LevelNum", 2);
    Prefs::Close();
    // The second opening must find the fresh store healthy: the stored 2 differs from the default
    // of 1, and nothing more is moved aside.
    ASSERT_TRUE(Prefs::Open(dataDir())) << c.what;
    EXPECT_EQ(Prefs::GetInt("LevelNum", 1), 2) << c.what;
    EXPECT_THAT(NewLog(), testing::Not(HasSubstr("moved aside"))) << c.what;
    Prefs::Close();
  }
  // What was moved aside is kept as it was.
  fs::remove_all(dataDir());
  fs::create_directories(dataDir());
  std::ofstream(storeFile(), std::ios::binary) << "garbage that is kept";
  ASSERT_TRUE(Prefs::Open(dataDir()));
  ASSERT_EQ(AsideFiles().size(), 1u);
  EXPECT_EQ(ReadAll(AsideFiles()[0]), "garbage that is kept");
}

TEST_F(PrefStoreTest, TheFacadeGivesDefaultsAndFallsBackToMemory) {
  Prefs::Close();
  NewLog();
  EXPECT_EQ(Prefs::GetInt("LevelNum", 1), 1);
  EXPECT_THAT(NewLog(), HasSubstr("kept in memory"));
  Prefs::SetInt("LevelNum", 4);
  EXPECT_EQ(Prefs::GetInt("LevelNum", 1), 4);
  EXPECT_EQ(Prefs::GetString("UserName", "nobody"), "nobody");
  EXPECT_TRUE(Prefs::Current().file().empty());

  // A data folder that cannot be made leaves the game running on memory.
  fs::create_directories(base());
  // A plain file stands where a parent folder is needed, so "file/data" cannot be created.
  std::ofstream(base() / "file") << "x";
  NewLog();
  EXPECT_FALSE(Prefs::Open(base() / "file" / "data"));
  const std::string log = NewLog();
  EXPECT_THAT(log, HasSubstr("kept in memory for this run"));
  EXPECT_THAT(log, testing::Not(HasSubstr("started afresh")));
  Prefs::SetString("UserName", "Ann");
  EXPECT_EQ(Prefs::GetString("UserName"), "Ann");
}

}  // namespace

namespace {

TEST_F(PrefStoreTest, AllListsEveryEntryByKey) {
  PrefStore store;
  ASSERT_TRUE(store.Open(storeFile()));
  // Written as b, a, c, so the expected a, b is key order and not the order of writing.
  store.SetString("b", "text");
  store.SetInt("a", -4);
  store.SetInt("c", 7);
  store.DeleteKey("c");
  const std::vector<PrefEntry> all = store.All();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].key, "a");
  EXPECT_EQ(std::get<int>(all[0].value), -4);
  EXPECT_EQ(all[1].key, "b");
  EXPECT_EQ(std::get<std::string>(all[1].value), "text");
}

}  // namespace
