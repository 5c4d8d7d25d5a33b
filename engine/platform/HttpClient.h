#pragma once
// Web GET: the request runs on a worker thread; its response is delivered on the main thread
// (through the director's main-thread queue) to the request's callback.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

struct HttpResponse {
    std::string tag;
    std::string url;
    bool succeeded = false;     // a response with a status code below 400 arrived
    bool gotResponse = false;   // anything came back at all
    long statusCode = 0;        // 0 when no response came
    std::vector<char> body;
    std::string error;          // why it failed, when it did
};

struct HttpRequest {
    std::string url;
    std::string tag;
    std::function<void(const HttpResponse&)> callback;
    long connectTimeoutSeconds = 10;
    long timeoutSeconds = 30;
};

class HttpClient {
public:
    static HttpClient& getInstance();
    void send(HttpRequest request);
    // Waits for the requests in flight to finish (their callbacks are still posted).
    void waitIdle();
    size_t inFlight() const;

private:
    HttpClient() = default;
    struct State;
    std::shared_ptr<State> state();
    std::shared_ptr<State> _state;
};

} // namespace eng
