/*
 * Runs each web GET on its own detached thread with libcurl and hands the reply back to the main
 * thread. send counts the request as running; the worker calls perform, posts the callback through
 * the director and only then lowers the count. The count lives in a State shared by the client and
 * its workers, so a worker that outlives the client still has a valid mutex to lock. waitIdle
 * sleeps on the same State until the count is back to 0.
 */
#include "engine/platform/HttpClient.h"

#include "engine/core/Director.h"
#include "engine/core/Log.h"

#include <curl/curl.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace eng {

namespace {

// A reply larger than this is cut off and reported as failed, so a bad server cannot fill memory.
constexpr size_t kMaxBodyBytes = 64u * 1024u * 1024u;
constexpr long kMaxTimeoutSeconds = 120;

struct Transfer {
    std::vector<char> body;
    bool tooLarge = false;
};

// Curl calls this for each piece of the body. The limit is tested before the piece is added, so
// the body never grows past it.
size_t collect(char* data, size_t size, size_t count, void* user)
{
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    if (transfer->body.size() + bytes > kMaxBodyBytes) {
        transfer->tooLarge = true;
        return 0; // makes curl stop with a write error
    }
    transfer->body.insert(transfer->body.end(), data, data + bytes);
    return bytes;
}

// Zero or less picks the fallback, because curl takes a total timeout of 0 as no limit. Then the
// cap applies: with a fallback of 30, 0 gives 30 and 500 gives 120.
long bounded(long seconds, long fallback)
{
    if (seconds <= 0)
        seconds = fallback;
    return std::min(seconds, kMaxTimeoutSeconds);
}

// The global setup has to be over before a worker uses curl; otherwise curl_easy_init would do it
// itself, perhaps in several threads at once.
void initCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Runs one GET to the end on the calling thread.
HttpResponse perform(const HttpRequest& request)
{
    HttpResponse response;
    response.tag = request.tag;
    response.url = request.url;
    if (request.url.empty()) {
        response.error = "empty URL";
        return response;
    }
    CURL* curl = curl_easy_init();
    if (!curl) {
        response.error = "cannot start a transfer";
        return response;
    }
    Transfer transfer;
    char errorText[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L); // no SIGALRM in a threaded program
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, bounded(request.connectTimeoutSeconds, 10));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, bounded(request.timeoutSeconds, 30));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    const CURLcode code = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);

    response.statusCode = status;
    response.gotResponse = status > 0;
    // The size limit is looked at first, because curl itself knows only of a write error. The
    // error buffer may be empty, and then the general text for the code is used. A body received
    // in part is dropped.
    if (code != CURLE_OK) {
        response.error = transfer.tooLarge ? "reply too large"
                         : errorText[0]    ? errorText
                                           : curl_easy_strerror(code);
        return response;
    }
    // Curl counts a 404 as a finished transfer, so the status decides here; such a reply keeps its
    // body.
    response.succeeded = status > 0 && status < 400;
    if (!response.succeeded)
        response.error = "HTTP status " + std::to_string(status);
    response.body = std::move(transfer.body);
    return response;
}

} // namespace

struct HttpClient::State {
    std::mutex mutex;
    std::condition_variable idle;
    size_t running = 0;
};

HttpClient& HttpClient::getInstance()
{
    static HttpClient instance;
    return instance;
}

std::shared_ptr<HttpClient::State> HttpClient::state()
{
    static std::mutex creating;
    std::lock_guard<std::mutex> lock(creating);
    if (!_state)
        _state = std::make_shared<State>();
    return _state;
}

void HttpClient::send(HttpRequest request)
{
    initCurlOnce();
    auto shared = state();
    {
        // Counted before the thread starts, so a waitIdle right after send cannot miss the
        // request.
        std::lock_guard<std::mutex> lock(shared->mutex);
        ++shared->running;
    }
    // One worker per request: the game sends a handful at a time (profile photos, a version
    // check), so a pool would buy nothing.
    std::thread([shared, request = std::move(request)] {
        HttpResponse response = perform(request);
        if (!response.succeeded)
            log("web: GET %s failed: %s", request.url.c_str(), response.error.c_str());
        auto callback = request.callback;
        Director::getInstance()->performFunctionInMainThread(
            [callback, response = std::move(response)] {
                if (callback)
                    callback(response);
            });
        // The count drops only after the callback is posted, so a finished waitIdle means the
        // callbacks are already queued.
        std::lock_guard<std::mutex> lock(shared->mutex);
        --shared->running;
        shared->idle.notify_all();
    }).detach();
}

void HttpClient::waitIdle()
{
    auto shared = state();
    std::unique_lock<std::mutex> lock(shared->mutex);
    shared->idle.wait(lock, [&] { return shared->running == 0; });
}

size_t HttpClient::inFlight() const
{
    if (!_state)
        return 0;
    std::lock_guard<std::mutex> lock(_state->mutex);
    return _state->running;
}

} // namespace eng
