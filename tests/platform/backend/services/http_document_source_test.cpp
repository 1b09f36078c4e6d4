// The document set over HTTP against servers on the loopback address: what each kind of answer,
// or none, becomes, and that waiting for one never holds up a frame or the end of a session.
#include "platform/backend/services/http_document_source.h"

#include <gmock/gmock.h>

#include <chrono>

#include "loopback_server.h"
#include "platform/content/json.h"
#include "platform/core/engine.h"

namespace {

using engine::FetchOutcome;
using engine::FetchOutcomeKind;
using servicestest::LoopbackHttpServer;
using Clock = std::chrono::steady_clock;

// The document is an object here, but the fetched set holds it as text, so the test that looks
// inside has to parse it before comparing.
constexpr const char* kGoodSet = R"({"documents": {"ad_banner": {"default": "u,a1"}}, "values": {"show_ad": "0"}})";

// The handler runs later, on the server's own thread, so it captures copies: references to the
// body or the header text would dangle once this function returned.
LoopbackHttpServer::Handler Answer(int status, std::string body, std::string retryAfter = "") {
  return [=](const httplib::Request&, httplib::Response& response) {
    response.status = status;
    // The header is left out altogether when no delay is given, so only an answer that asks for a
    // wait carries one.
    if (!retryAfter.empty()) response.set_header("Retry-After", retryAfter);
    response.set_content(body, "application/json");
  };
}

// Each test gets its own engine and steps it by hand while it waits, as a game loop would, so the
// tests can time single frames.
class HttpDocumentSourceTest : public ::testing::Test {
 protected:
  // Fetches from `address`, stepping frames until the outcome comes; also gives the longest frame.
  std::optional<FetchOutcome> FetchFrom(const std::string& address, double timeoutSeconds, double& longestFrame) {
    // The source lives only for this one call, so its destructor also runs before the caller gets
    // the outcome back.
    engine::HttpDocumentSource source(address, timeoutSeconds);
    std::optional<FetchOutcome> outcome;
    source.Fetch([&](const FetchOutcome& o) { outcome = o; });
    longestFrame = 0;
    // Ten seconds bound the loop: a source that never reports gives an empty optional, which the
    // caller's assertion turns into a failure instead of a hang.
    const auto give_up = Clock::now() + std::chrono::seconds(10);
    while (!outcome && Clock::now() < give_up) {
      const auto start = Clock::now();
      engine.Step(1.0 / 60);
      // Only the step is timed and the sleep below is left out, so the result is the time the
      // engine itself held a frame.
      longestFrame = std::max(longestFrame, std::chrono::duration<double>(Clock::now() - start).count());
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return outcome;
  }
  engine::Engine engine;
};

// All the servers are started before the table is built, because the rows copy their addresses,
// and they stay up until the last row has run.
TEST_F(HttpDocumentSourceTest, EachKindOfAnswerBecomesItsOutcome) {
  LoopbackHttpServer good(Answer(200, kGoodSet));
  LoopbackHttpServer failing(Answer(500, "oops"));
  LoopbackHttpServer garbage(Answer(200, "<html>maintenance</html>"));
  LoopbackHttpServer wrongShape(Answer(200, R"({"documents": {"ad_banner": 5}})"));
  LoopbackHttpServer missing(Answer(404, ""));
  LoopbackHttpServer busy(Answer(429, "", "120"));
  // 2 << 20 is 2097152 spaces, twice the 1048576 bytes that the expected problem gives as the
  // limit.
  LoopbackHttpServer huge(Answer(200, std::string(2 << 20, ' ')));
  // The system completes connections to a listening socket by itself, so the client connects and
  // then waits for an answer until its own time limit ends the wait.
  servicestest::SilentServer silent;
  struct Case {
    const char* name;
    std::string address;
    FetchOutcomeKind kind;
    // Matched as a substring: "imed out" and "onnect" leave off the first letter so that either
    // capitalisation passes.
    const char* problem;
  } cases[] = {
      {"good documents", good.address(), FetchOutcomeKind::Fetched, ""},
      {"500", failing.address(), FetchOutcomeKind::Failed, "HTTP 500"},
      {"garbage body", garbage.address(), FetchOutcomeKind::Failed, "not a document set: the text is not valid JSON"},
      {"wrong shape", wrongShape.address(), FetchOutcomeKind::Failed, "documents.ad_banner: expected a string"},
      {"404", missing.address(), FetchOutcomeKind::Failed, "HTTP 404"},
      {"throttled", busy.address(), FetchOutcomeKind::Throttled, "HTTP 429, throttled for 120 s"},
      {"too long", huge.address(), FetchOutcomeKind::Failed, "the answer is longer than 1048576 bytes"},
      {"never answers", silent.address(), FetchOutcomeKind::Failed, "imed out"},
      {"connection refused", servicestest::RefusingAddress(), FetchOutcomeKind::Failed, "onnect"},
      {"not http", "file:///etc/passwd", FetchOutcomeKind::Failed, "GET file:///etc/passwd: "},
      {"no address", "", FetchOutcomeKind::Failed, "no address is set: no network"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    double longestFrame = 0;
    const auto start = Clock::now();
    const std::optional<FetchOutcome> outcome = FetchFrom(c.address, 1.0, longestFrame);
    // A missing outcome ends the whole test here, since the lines below read through the optional.
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->kind, c.kind) << outcome->problem;
    EXPECT_THAT(outcome->problem, testing::HasSubstr(c.problem));
    // With a limit of 1 s this leaves 1.5 s of slack, and the span also covers the source's
    // destructor, which runs as FetchFrom returns.
    EXPECT_LT(std::chrono::duration<double>(Clock::now() - start).count(), 2.5) << "the time limit holds";
    // 0.2 s is well under the 1 s time limit, so a step that sat out the silent server's wait
    // would fail here.
    EXPECT_LT(longestFrame, 0.2) << "no frame waits for the network";
  }
}

TEST_F(HttpDocumentSourceTest, TheFetchedSetAndTheThrottlesEndAreThoseTheServerGave) {
  LoopbackHttpServer good(Answer(200, kGoodSet));
  double longest = 0;
  const std::optional<FetchOutcome> fetched = FetchFrom(good.address(), 1.0, longest);
  ASSERT_TRUE(fetched);
  EXPECT_EQ(fetched->set.values.at("show_ad"), "0");
  // Both sides are compared as parsed JSON, so the spacing of the stored text does not matter.
  EXPECT_EQ(engine::Json::parse(fetched->set.documents.at("ad_banner")), engine::Json({{"default", "u,a1"}}));
  // The end of a throttle is a wall clock time, so the clock is set to a fixed moment before the
  // fetch that will be measured against it.
  engine::WallClock::SetVirtual(engine::LocalTime(std::chrono::local_days{std::chrono::year{2026} / 3 / 3}));
  LoopbackHttpServer busy(Answer(429, "", "120"));
  const std::optional<FetchOutcome> throttled = FetchFrom(busy.address(), 1.0, longest);
  ASSERT_TRUE(throttled);
  // Now is read after the fetch has finished, and the 2 s of tolerance absorb whatever the clock
  // moved in between.
  EXPECT_NEAR(engine::WallClock::SecondsBetween(engine::WallClock::Now(), throttled->throttledUntil), 120, 2);
}

TEST_F(HttpDocumentSourceTest, FetchesAskedForWhileOneIsUnderWayShareItsAnswer) {
  // The 200 ms delay keeps the first request under way while the loop below asks twice more.
  LoopbackHttpServer slow([](const httplib::Request&, httplib::Response& response) {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    response.set_content(kGoodSet, "application/json");
  });
  engine::HttpDocumentSource source(slow.address(), 2.0);
  int answers = 0;
  // Only Fetched adds one, so a callback that came with another kind would leave the count short
  // of three.
  for (int i = 0; i < 3; ++i) source.Fetch([&](const FetchOutcome& o) { answers += o.kind == FetchOutcomeKind::Fetched; });
  // 200 rounds of 5 ms give the answer at least a second, and the loop stops early once all three
  // callbacks have run.
  for (int i = 0; i < 200 && answers < 3; ++i) {
    engine.Step(1.0 / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(answers, 3);
  // The server keeps one entry for each request, even for a GET whose body is empty, so the size
  // counts requests.
  EXPECT_EQ(slow.bodies().size(), 1u) << "one request for the three";
}

TEST_F(HttpDocumentSourceTest, ASourceThatGoesWhileTheServerSaysNothingDoesNotWaitForIt) {
  servicestest::SilentServer silent;
  bool answered = false;
  const auto start = Clock::now();
  {
    // The inner block makes the destructor run inside the timed span. One that waited out the 5 s
    // limit would break the 1.5 s bound below.
    engine::HttpDocumentSource source(silent.address(), 5.0);
    source.Fetch([&](const FetchOutcome&) { answered = true; });
    // Gives the request time to get on its way, so that the source is destroyed in the middle of
    // the wait and not before it.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  EXPECT_LT(std::chrono::duration<double>(Clock::now() - start).count(), 1.5);
  // A frame after the source is gone gives an outcome still queued somewhere the chance to arrive.
  // Without it the next check would show little.
  engine.Step(1.0 / 60);
  EXPECT_FALSE(answered) << "a source that is gone reports nothing";
}

}  // namespace
