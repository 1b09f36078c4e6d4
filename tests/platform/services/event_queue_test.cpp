// The durable analytics queue: order, removal by id, the capacity, a broken file, and a process
// killed while it queues.
#include "platform/services/event_queue.h"

#include <gmock/gmock.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <random>
#include <thread>

#include "platform/content/json.h"
#include "platform/services/analytics_client.h"
#include "platform/services/scripted_document_source.h"
#include "tests/platform/prefs/other_program.h"
#include "services_fixture.h"

namespace {

using engine::EventQueue;
using engine::QueuedEvent;

class EventQueueTest : public servicestest::ServicesTest {
 protected:
  std::unique_ptr<EventQueue> Open(int64_t capacity = EventQueue::kDefaultCapacity) {
    auto queue = std::make_unique<EventQueue>();
    std::string error;
    EXPECT_TRUE(queue->Open(dataDir / EventQueue::kFileName, error, capacity)) << error;
    return queue;
  }
  static std::vector<std::string> Bodies(const std::vector<QueuedEvent>& events) {
    std::vector<std::string> out;
    for (const QueuedEvent& e : events) out.push_back(e.body);
    return out;
  }
};

TEST_F(EventQueueTest, EventsKeepTheirOrderAcrossRunsAndLeaveByIdOnly) {
  {
    auto queue = Open();
    for (const char* body : {"a", "b", "c", "d"}) ASSERT_TRUE(queue->Append(body));
  }
  auto queue = Open();
  const std::vector<QueuedEvent> first = queue->Oldest(2);
  EXPECT_THAT(Bodies(first), testing::ElementsAre("a", "b"));
  EXPECT_THAT(Bodies(queue->Oldest(10, first[1].id)), testing::ElementsAre("c", "d"));
  ASSERT_TRUE(queue->Append("e"));
  EXPECT_TRUE(queue->Remove({first[0].id, first[1].id, first[1].id + 1000}));
  EXPECT_THAT(Bodies(queue->Oldest(10)), testing::ElementsAre("c", "d", "e"));
  EXPECT_EQ(queue->Count(), 3u);
  ASSERT_TRUE(queue->Remove({queue->Oldest(10)[2].id}));
  ASSERT_TRUE(queue->Append("f"));
  EXPECT_GT(queue->Oldest(10).back().id, first[1].id + 3) << "an id is never given out again";
}

TEST_F(EventQueueTest, PastItsCapacityTheOldestAreDroppedAndCounted) {
  auto queue = Open(3);
  for (const char* body : {"1", "2", "3", "4", "5"}) ASSERT_TRUE(queue->Append(body));
  EXPECT_THAT(Bodies(queue->Oldest(10)), testing::ElementsAre("3", "4", "5"));
  EXPECT_EQ(queue->dropped(), 2);
  ASSERT_TRUE(queue->Remove({queue->Oldest(1)[0].id}));
  ASSERT_TRUE(queue->Append("6"));
  EXPECT_THAT(Bodies(queue->Oldest(10)), testing::ElementsAre("4", "5", "6"));
  EXPECT_EQ(queue->dropped(), 2) << "an upload made room";
}

TEST_F(EventQueueTest, ABrokenFileIsMovedAsideAndAFreshQueueStarted) {
  std::ofstream(dataDir / EventQueue::kFileName) << "this is not a database, just some text that fills a page";
  auto queue = Open();
  EXPECT_TRUE(queue->Append("x"));
  EXPECT_EQ(queue->Count(), 1u);
  EXPECT_THAT(NewLog(), testing::HasSubstr("analytics queue: "));
  bool aside = false;
  for (const auto& entry : std::filesystem::directory_iterator(dataDir))
    aside = aside || entry.path().filename().string().find(".corrupt-") != std::string::npos;
  EXPECT_TRUE(aside);
}

TEST_F(EventQueueTest, AQueueLockedByAnotherProgramIsLeftAsItIsAndOpensOnceFree) {
  ASSERT_TRUE(Open()->Append("kept"));
  {
    // Another program in exclusive locking mode, in the middle of a write: nobody else may read.
    prefstest::OtherProgram locker(dataDir / EventQueue::kFileName,
                                   "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; DELETE FROM events;");
    ASSERT_TRUE(locker.ready());
    EventQueue queue;
    std::string error;
    EXPECT_FALSE(queue.Open(dataDir / EventQueue::kFileName, error)) << "a locked file is not ours to use yet";
    EXPECT_THAT(error, testing::HasSubstr("cannot be used"));
  }
  for (const auto& entry : std::filesystem::directory_iterator(dataDir))
    EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos) << entry.path();
  EXPECT_THAT(Bodies(Open()->Oldest(10)), testing::ElementsAre("kept")) << "the other program's change was never committed";
}

// A child process queues numbered events through the game's analytics SDK and notes, in memory
// shared with the test, the last number whose call returned; it is killed at a random moment once
// it has begun to queue.
// After each kill the queue must open and hold exactly the numbers 1..n once each, in order, where
// n is the last noted number or the one after it (a commit that finished as the kill came).
TEST_F(EventQueueTest, KilledWhileQueueingItKeepsEveryEventWhoseWriteReturnedAndNoneTwice) {
  struct Shared {
    std::atomic<int64_t> noted;  // the last number whose call returned
    std::atomic<bool> queueing;  // the child has opened the queue
  };
  auto* shared = static_cast<Shared*>(mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
  ASSERT_NE(shared, MAP_FAILED);
  std::atomic<int64_t>* noted = &shared->noted;
  const std::filesystem::path file = dataDir / EventQueue::kFileName;
  std::mt19937 random(20260303);
  int64_t held = 0;     // events the queue holds, numbered 1..held
  int64_t lastId = 0;   // the id of the last of them
  int kills = 0;
  for (; kills < 300; ++kills) {
    noted->store(held);
    shared->queueing = false;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      engine::Engine engine;
      auto queue = std::make_unique<EventQueue>();
      std::string error;
      if (!queue->Open(file, error, 1 << 30)) _exit(3);
      engine::AnalyticsClient sdk(std::make_shared<engine::ScriptedDocumentSource>(), nullptr, std::move(queue));
      shared->queueing = true;
      for (int64_t n = held + 1;; ++n) {
        sdk.NewDesignEvent("seq:" + std::to_string(n));
        noted->store(n);
      }
    }
    for (int wait = 0; !shared->queueing && wait < 100000; ++wait) std::this_thread::sleep_for(std::chrono::microseconds(50));
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 2000));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself with status " << WEXITSTATUS(status);
    const int64_t returned = noted->load();

    EventQueue queue;
    std::string error;
    ASSERT_TRUE(queue.Open(file, error, 1 << 30)) << "kill " << kills << ": " << error;
    const std::vector<QueuedEvent> added = queue.Oldest(1 << 20, lastId);
    for (const QueuedEvent& e : added) {
      const std::string expected = "seq:" + std::to_string(held + 1);
      ASSERT_EQ(engine::Json::parse(e.body)["id"], expected) << "kill " << kills << ": an event lost or stored twice";
      ++held;
      lastId = e.id;
    }
    ASSERT_GE(held, returned) << "kill " << kills << ": an event whose write returned is missing";
    ASSERT_LE(held, returned + 1) << "kill " << kills;
    ASSERT_EQ(queue.Count(), static_cast<size_t>(held));
  }
  munmap(shared, sizeof(Shared));
  EXPECT_EQ(kills, 300);
  EXPECT_GT(held, 0) << "the children got to queue events before they were killed";
}

}  // namespace
