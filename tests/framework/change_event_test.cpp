#include <gtest/gtest.h>

#include <vector>

#include "framework/change_event.h"

namespace {

TEST(ChangeEventTest, HandlersRunInOrderAndUnsubscribedOnesStop) {
  ChangeEvent<int> event;
  std::vector<int> calls;
  event.Subscribe([&](int v) { calls.push_back(10 + v); });
  const auto second = event.Subscribe([&](int v) { calls.push_back(20 + v); });
  event.Raise(1);
  event.Unsubscribe(second);
  event.Raise(2);
  EXPECT_EQ(calls, (std::vector<int>{11, 21, 12}));
  EXPECT_EQ(event.HandlerCount(), 1u);
}

TEST(ChangeEventTest, ARaiseInsideAHandlerSkipsNoLiveHandler) {
  // The first handler leaves; the second raises again, once. The inner raise must not drop the
  // left handler's place from under the outer one, which would skip the third handler.
  ChangeEvent<int> event;
  std::vector<int> calls;
  ChangeEvent<int>::Token first = 0;
  first = event.Subscribe([&](int) { event.Unsubscribe(first); });
  event.Subscribe([&](int v) {
    if (v == 1) event.Raise(2);
  });
  event.Subscribe([&](int v) { calls.push_back(30 + v); });
  event.Subscribe([&](int v) { calls.push_back(40 + v); });
  event.Raise(1);
  EXPECT_EQ(calls, (std::vector<int>{32, 42, 31, 41}));
  EXPECT_EQ(event.HandlerCount(), 3u);
}

TEST(ChangeEventTest, HandlersSubscribedDuringARaiseRunFromTheNextOne) {
  ChangeEvent<int> event;
  int late = 0;
  event.Subscribe([&](int) {
    if (event.HandlerCount() == 1) event.Subscribe([&](int) { ++late; });
  });
  event.Raise(1);
  EXPECT_EQ(late, 0);
  event.Raise(2);
  EXPECT_EQ(late, 1);
}

}  // namespace
