/*
 * Performs one blocking HTTP request with libcurl and turns every outcome into an HttpAnswer.
 * HttpSend sets up a handle, and while the transfer runs curl calls back on the same thread to
 * collect the body, pick out Retry-After and ask whether to stop. The callbacks share a Transfer
 * on HttpSend's stack, which lives until curl_easy_perform has returned.
 */
#include "platform/backend/services/http_client.h"

#include <curl/curl.h>

#include <cctype>
#include <cstdlib>
#include <mutex>
#include <string_view>

namespace engine {
namespace {

struct Transfer {
  const HttpRequest* request;
  HttpAnswer* answer;
  bool tooLong = false;
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  // The limit itself is allowed: with the default of 1048576 bytes, a body of exactly that size
  // passes and one more byte ends the transfer.
  if (t->answer->body.size() + n > t->request->longestAnswer) {
    t->tooLong = true;
    return 0;  // ends the transfer
  }
  t->answer->body.append(data, n);
  return n;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  // Curl's header data has no terminating zero, which strtol below needs, hence the copy.
  const std::string line(data, size * count);
  static constexpr std::string_view kRetryAfter = "retry-after:";
  if (line.size() > kRetryAfter.size()) {
    std::string name = line.substr(0, kRetryAfter.size());
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (name == kRetryAfter) {
      char* end = nullptr;
      const long seconds = std::strtol(line.c_str() + kRetryAfter.size(), &end, 10);
      // "Retry-After: 120" gives 120. The date form has no leading digits, so end stays at the
      // start and the value is left unset, as it is for a negative number.
      if (end != line.c_str() + kRetryAfter.size() && seconds >= 0) t->answer->retryAfterSeconds = seconds;
    }
  }
  return size * count;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  const auto* t = static_cast<Transfer*>(user);
  return t->request->stop && t->request->stop->load() ? 1 : 0;  // non-zero aborts
}

}  // namespace

HttpAnswer HttpSend(const HttpRequest& request) {
  static std::once_flag initialised;
  // Several workers may send their first request together; call_once makes the others wait until
  // curl is set up.
  std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  HttpAnswer answer;
  CURL* curl = curl_easy_init();
  if (!curl) {
    answer.problem = "the HTTP client cannot be started";
    return answer;
  }
  Transfer transfer{&request, &answer};
  char error[CURL_ERROR_SIZE] = {};
  curl_slist* headers = nullptr;
  // 0.5 s becomes 500 ms. Fractions of a millisecond are cut off, and curl takes a total limit of
  // 0 as no limit.
  const long timeoutMs = static_cast<long>(request.timeoutSeconds * 1000);
  curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // worker threads: no alarm signals
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, OnHeader);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
  // Curl leaves progress calls off by default; without this line OnProgress would not run and the
  // stop flag would go unnoticed.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "vandrel");
  if (!request.body.empty()) {
    headers = curl_slist_append(headers, ("Content-Type: " + request.contentType).c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    // This option also makes the request a POST. Curl keeps the pointer without copying, so the
    // body must stay unchanged until the transfer ends; the explicit size lets it contain zero
    // bytes.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
  }
  const CURLcode rc = curl_easy_perform(curl);
  if (rc == CURLE_OK) {
    answer.transferred = true;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &answer.status);
    // An error status is still a completed transfer: a 404 leaves transferred true but ok() false.
    if (!answer.ok()) answer.problem = "HTTP " + std::to_string(answer.status);
  } else if (transfer.tooLong) {
    // Curl reports only a failed write here, so the flag set in OnBody supplies the real reason.
    answer.problem = "the answer is longer than " + std::to_string(request.longestAnswer) + " bytes";
  } else if (rc == CURLE_ABORTED_BY_CALLBACK) {
    answer.problem = "stopped";
  } else {
    answer.problem = *error ? error : curl_easy_strerror(rc);
  }
  // Curl does not copy the header list, so it is freed only after the transfer.
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  return answer;
}

}  // namespace engine
