/*
 * Runs the HTTP client against a small server on a thread of its own and checks what reaches the
 * callback. A request is carried out on a worker, its result waits until the director runs a
 * frame, and the callback is then called on the thread that stepped the director. The tests tell
 * apart three outcomes: a reply that succeeded, a reply with an error status, and no reply at all.
 * The director is reset around each test.
 */
#include "engine/core/Director.h"
#include "engine/platform/HttpClient.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <atomic>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

// A tiny HTTP server on 127.0.0.1: "/ok" answers 200 with a body holding a zero byte, "/missing"
// answers 404, "/silent" takes the connection and never answers.
class LoopbackServer {
public:
    LoopbackServer()
    {
        _listen = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(_listen, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(_listen, 8);
        // The address was bound with port 0, which lets the system choose a free port, so the
        // number has to be asked for afterwards.
        _port = portOf(_listen);
        // Started last, when the socket already listens: a client that connects before the first
        // accept waits in the queue and is not refused.
        _thread = std::thread([this] { serve(); });
    }
    ~LoopbackServer()
    {
        // The order matters: the thread has to end before the sockets it uses are closed. An idle
        // server notices the flag within one poll of 20 ms.
        _stop = true;
        _thread.join();
        for (int fd : _held)
            close(fd);
        close(_listen);
    }
    int port() const { return _port; }
    std::string url(const std::string& path) const
    {
        return "http://127.0.0.1:" + std::to_string(_port) + path;
    }

    static int portOf(int fd)
    {
        sockaddr_in bound{};
        socklen_t length = sizeof bound;
        getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &length);
        return ntohs(bound.sin_port);
    }

private:
    void serve()
    {
        while (!_stop) {
            pollfd p{_listen, POLLIN, 0};
            // The short wait brings the loop back to the stop flag, which a plain blocking accept
            // would not do.
            if (poll(&p, 1, 20) <= 0)
                continue;
            const int client = accept(_listen, nullptr, nullptr);
            if (client < 0)
                continue;
            std::string request;
            char buffer[1024];
            // A request may arrive in several pieces, so they are collected up to the blank line
            // that ends the headers. A closed connection or a read error ends the loop too.
            while (request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t n = read(client, buffer, sizeof buffer);
                if (n <= 0)
                    break;
                request.append(buffer, static_cast<size_t>(n));
            }
            if (request.rfind("GET /silent", 0) == 0) {
                // Kept open until the server is destroyed. Closing it here would show the client a
                // dropped connection instead of silence.
                _held.push_back(client);
                continue;
            }
            // The space after the path makes the match exact; "/okay" would get the 404.
            const bool ok = request.rfind("GET /ok ", 0) == 0;
            // The length is given because the literal holds a zero byte, where the string would
            // otherwise end: 5 + 1 + 5 = 11.
            const std::string body = ok ? std::string("hello\0world", 11) : "no such page";
            const std::string reply = std::string(ok ? "HTTP/1.1 200 OK" : "HTTP/1.1 404 Not Found") +
                                      "\r\nContent-Length: " + std::to_string(body.size()) +
                                      "\r\nConnection: close\r\n\r\n" + body;
            if (write(client, reply.data(), reply.size()) < 0)
                ADD_FAILURE() << "server could not answer";
            close(client);
        }
    }

    int _listen = -1;
    int _port = 0;
    std::atomic<bool> _stop{false};
    std::thread _thread;
    std::vector<int> _held;
};

// What a callback left behind: the count shows a lost or doubled delivery, and the thread shows
// where it ran.
struct Delivered {
    int calls = 0;
    eng::HttpResponse response;
    std::thread::id thread;
};

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override { eng::Director::getInstance()->reset(); }
    void TearDown() override
    {
        // Waits for the workers first, so that none is still busy with a request when the director
        // is reset.
        eng::HttpClient::getInstance().waitIdle();
        eng::Director::getInstance()->reset();
    }

    // Sends a GET and answers what reached its callback once the worker is done and a frame ran.
    Delivered get(const std::string& url, long timeoutSeconds = 5)
    {
        Delivered delivered;
        eng::HttpRequest request;
        request.url = url;
        request.tag = "tag:" + url;
        request.connectTimeoutSeconds = timeoutSeconds;
        request.timeoutSeconds = timeoutSeconds;
        // Writes to a local by reference, so the callback has to run before this function returns;
        // the step below sees to that.
        request.callback = [&delivered](const eng::HttpResponse& response) {
            ++delivered.calls;
            delivered.response = response;
            delivered.thread = std::this_thread::get_id();
        };
        eng::HttpClient::getInstance().send(std::move(request));
        eng::HttpClient::getInstance().waitIdle();
        EXPECT_EQ(eng::HttpClient::getInstance().inFlight(), 0u);
        // The worker is done by now, yet the callback must not have run: delivery belongs to the
        // director's frame.
        EXPECT_EQ(delivered.calls, 0) << "delivered before the main thread ran a frame";
        eng::Director::getInstance()->step(1.f / 60);
        EXPECT_EQ(delivered.calls, 1);
        EXPECT_EQ(delivered.thread, std::this_thread::get_id());
        EXPECT_EQ(delivered.response.tag, "tag:" + url);
        EXPECT_EQ(delivered.response.url, url);
        return delivered;
    }
};

} // namespace

TEST_F(HttpClientTest, OkReplyCarriesStatusAndBody)
{
    LoopbackServer server;
    const Delivered d = get(server.url("/ok"));
    EXPECT_TRUE(d.response.succeeded);
    EXPECT_TRUE(d.response.gotResponse);
    EXPECT_EQ(d.response.statusCode, 200);
    EXPECT_EQ(std::string(d.response.body.begin(), d.response.body.end()), std::string("hello\0world", 11));
}

TEST_F(HttpClientTest, NotFoundIsAResponseThatFailed)
{
    LoopbackServer server;
    const Delivered d = get(server.url("/missing"));
    // An error status still counts as a response; only the success flag turns false, and an error
    // text is filled in.
    EXPECT_FALSE(d.response.succeeded);
    EXPECT_TRUE(d.response.gotResponse);
    EXPECT_EQ(d.response.statusCode, 404);
    EXPECT_FALSE(d.response.error.empty());
}

TEST_F(HttpClientTest, NoResponseAtAllIsDeliveredAsSuch)
{
    // A port that was free a moment ago refuses; a server that never answers runs out the timeout.
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    // Binding reserves a free port and tells its number. Closing the socket without ever listening
    // leaves a port where a connection is refused.
    const int freePort = LoopbackServer::portOf(probe);
    close(probe);
    LoopbackServer server;
    const std::string urls[] = {"http://127.0.0.1:" + std::to_string(freePort) + "/ok",
                                server.url("/silent"), "", "file:///etc/passwd"};
    for (const std::string& url : urls) {
        SCOPED_TRACE(url);
        // One second keeps the silent server's case short, since that one has to run into the
        // timeout.
        const Delivered d = get(url, 1);
        EXPECT_FALSE(d.response.succeeded);
        EXPECT_FALSE(d.response.gotResponse);
        // No status line was ever read, so the code stays 0, also for the empty and the file
        // address.
        EXPECT_EQ(d.response.statusCode, 0);
        EXPECT_TRUE(d.response.body.empty());
        EXPECT_FALSE(d.response.error.empty());
    }
}
