#pragma once
// One HTTP(S) request on libcurl, for the services' worker threads: a total time limit, a cap on
// the answer's size, and a stop flag that ends a transfer at once (a session that ends does not wait
// for a server). http and https only; certificates are checked.
#include <atomic>
#include <optional>
#include <string>

namespace engine {

struct HttpRequest {
  std::string url;
  std::string body;         // a POST when not empty
  std::string contentType;  // of the body
  double timeoutSeconds = 5;
  size_t longestAnswer = 1 << 20;
  const std::atomic<bool>* stop = nullptr;
};

struct HttpAnswer {
  bool transferred = false;  // false: no answer (see `problem`)
  long status = 0;
  std::string body;
  std::optional<long> retryAfterSeconds;
  std::string problem;  // what went wrong, for the log
  bool ok() const { return transferred && status >= 200 && status < 300; }
};

HttpAnswer HttpSend(const HttpRequest& request);

}  // namespace engine
