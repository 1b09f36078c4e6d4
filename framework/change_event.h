#pragma once
// A multicast change event: handlers run synchronously, in subscription order, with the new value.
// Subscribing returns a token that unsubscribes the handler again.
#include <cstdint>
#include <functional>
#include <vector>

template <class... Args>
class ChangeEvent {
 public:
  using Handler = std::function<void(Args...)>;
  using Token = uint64_t;

  Token Subscribe(Handler handler) {
    const Token token = ++lastToken_;
    handlers_.push_back({token, std::move(handler)});
    return token;
  }
  void Unsubscribe(Token token) {
    for (Entry& e : handlers_)
      if (e.token == token) e.handler = nullptr;
  }
  // Handlers subscribed while the event runs are called from the next raise on. A handler may
  // raise the event again: unsubscribed entries are only dropped once the outermost raise ends,
  // so that no raise's place in the list moves under it.
  void Raise(Args... args) {
    const size_t n = handlers_.size();
    ++raising_;
    for (size_t i = 0; i < n; ++i)
      if (Handler h = handlers_[i].handler) h(args...);
    if (--raising_ == 0) std::erase_if(handlers_, [](const Entry& e) { return !e.handler; });
  }
  size_t HandlerCount() const {
    size_t n = 0;
    for (const Entry& e : handlers_) n += e.handler ? 1 : 0;
    return n;
  }

 private:
  struct Entry {
    Token token;
    Handler handler;
  };
  std::vector<Entry> handlers_;
  Token lastToken_ = 0;
  int raising_ = 0;  // raises in progress
};
