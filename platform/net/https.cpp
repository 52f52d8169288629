#include "platform/net/https.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <memory>
#include <new>

#include "platform/environment.h"
#include "platform/text.h"

namespace varnix::platform {
namespace {

constexpr long kConnectSeconds = 60;
constexpr long kSilenceSeconds = 120;
constexpr long kMostRedirects = 10;

using Transfer = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;
using HeaderList = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;

// Anything else could make the address mean another server, port or path.
bool IsHostName(std::string_view host) {
  return !host.empty() && std::ranges::all_of(host, [](char c) {
    return IsLetter(c) || IsDigit(c) || Contains("-._", c);
  });
}

bool IsOneLine(std::string_view line) {
  return line.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

void Append(HeaderList& list, const std::string& line) {
  curl_slist* longer = curl_slist_append(list.get(), line.c_str());
  if (longer == nullptr) throw std::bad_alloc();
  if (!list) list.reset(longer);
}

// To libcurl "Name:" means "leave this header out", and "Name;" means one with an empty value.
HeaderList MakeHeaderList(const std::vector<std::string>& lines) {
  HeaderList list(nullptr, curl_slist_free_all);
  for (const std::string& line : lines) {
    const std::size_t colon = line.find(':');
    Append(list, colon + 1 == TrimRight(line).size() ? line.substr(0, colon) + ';' : line);
  }
  Append(list, "Expect:");
  return list;
}

std::size_t Collect(char* bytes, std::size_t, std::size_t size, void* body) noexcept try {
  static_cast<std::string*>(body)->append(bytes, size);
  return size;
} catch (const std::bad_alloc&) {
  return 0;
}

// Sets options until one is refused, and remembers that refusal: several of them are safeguards.
class Options {
 public:
  explicit Options(CURL* transfer) : transfer_(transfer) {}

  template <class Value>
  void Set(CURLoption option, Value value) {
    if (result_ == CURLE_OK) result_ = curl_easy_setopt(transfer_, option, value);
  }
  CURLcode result() const { return result_; }

 private:
  CURL* transfer_;
  CURLcode result_ = CURLE_OK;
};

void SetPolicy(Options& options) {
  options.Set(CURLOPT_NOSIGNAL, 1L);
  options.Set(CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
  options.Set(CURLOPT_PROTOCOLS_STR, "https");
  options.Set(CURLOPT_REDIR_PROTOCOLS_STR, "https");
  options.Set(CURLOPT_FOLLOWLOCATION, 1L);
  options.Set(CURLOPT_MAXREDIRS, kMostRedirects);
  options.Set(CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
  options.Set(CURLOPT_LOW_SPEED_LIMIT, 1L);
  options.Set(CURLOPT_LOW_SPEED_TIME, kSilenceSeconds);
  if (const auto roots = EnvironmentValue("SSL_CERT_FILE")) {
    options.Set(CURLOPT_CAINFO, roots->c_str());
  }
}

void SetRequest(Options& options, const HttpsRequest& request) {
  const auto url = fmt::format("https://{}/{}", request.host, TrimLeft(request.target, "/"));
  options.Set(CURLOPT_URL, url.c_str());
  options.Set(CURLOPT_USERAGENT, std::string(request.agent).c_str());
  if (request.verb == Verb::kGet) return;
  options.Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
  options.Set(CURLOPT_POSTFIELDS, request.body.empty() ? "" : request.body.data());
}

}  // namespace

HttpsReply SendHttps(const HttpsRequest& request) {
  if (!IsHostName(request.host)) return {.error = "The server name is not valid."};
  if (!std::ranges::all_of(request.headers, IsOneLine)) {
    return {.error = "A request header holds a line break."};
  }

  HttpsReply reply;
  char description[CURL_ERROR_SIZE] = {};
  const HeaderList headers = MakeHeaderList(request.headers);
  const Transfer transfer(curl_easy_init(), curl_easy_cleanup);
  if (!transfer) return {.error = curl_easy_strerror(CURLE_FAILED_INIT)};

  Options options(transfer.get());
  SetPolicy(options);
  SetRequest(options, request);
  options.Set(CURLOPT_HTTPHEADER, headers.get());
  options.Set(CURLOPT_ERRORBUFFER, description);
  options.Set(CURLOPT_WRITEFUNCTION, Collect);
  options.Set(CURLOPT_WRITEDATA, &reply.body);
  const CURLcode result =
      options.result() == CURLE_OK ? curl_easy_perform(transfer.get()) : options.result();

  long status = 0;
  curl_easy_getinfo(transfer.get(), CURLINFO_RESPONSE_CODE, &status);
  reply.status = static_cast<int>(status);
  if (result == CURLE_OK) return reply;
  return {reply.status, {}, description[0] != '\0' ? description : curl_easy_strerror(result)};
}

}  // namespace varnix::platform
