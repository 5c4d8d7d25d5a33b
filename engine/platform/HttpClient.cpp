#include "engine/platform/HttpClient.h"

#include "engine/core/Director.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace eng {

// Placeholder transport until the libcurl one lands: every request fails with no response.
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
    if (!_state)
        _state = std::make_shared<State>();
    return _state;
}

void HttpClient::send(HttpRequest request)
{
    HttpResponse response;
    response.tag = request.tag;
    response.url = request.url;
    response.error = "no web transport";
    auto callback = request.callback;
    Director::getInstance()->performFunctionInMainThread([callback, response] {
        if (callback)
            callback(response);
    });
}

void HttpClient::waitIdle() {}

size_t HttpClient::inFlight() const { return 0; }

} // namespace eng
