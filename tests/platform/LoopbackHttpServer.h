/*
 * Runs its accept loop on a thread of its own, so a test can download from it while its main
 * thread waits or drains queues. The constructor opens the socket and starts the thread, serve
 * takes one connection after another, and answer reads the request and looks up the reply. The
 * routes are filled before the thread starts and are just read afterwards, so they need no lock.
 */
#pragma once
// A tiny HTTP/1.0 server on 127.0.0.1 for download tests: each path answers a fixed status and
// body; every connection is answered once and closed.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <string>
#include <thread>

namespace platformtest {

class LoopbackHttpServer {
public:
    struct Reply {
        int status;
        std::string contentType;
        std::string body;
    };

    explicit LoopbackHttpServer(std::map<std::string, Reply> routes) : _routes(std::move(routes))
    {
        _listen = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port, which getsockname then reads back for url.
        addr.sin_port = 0;
        int yes = 1;
        ::setsockopt(_listen, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
        // On failure the port stays 0 and no thread is started, so tests must check ok before
        // using url.
        if (::bind(_listen, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 ||
            ::listen(_listen, 8) != 0)
            return;
        socklen_t len = sizeof(addr);
        ::getsockname(_listen, reinterpret_cast<sockaddr*>(&addr), &len);
        _port = ntohs(addr.sin_port);
        _thread = std::thread([this] { serve(); });
    }
    ~LoopbackHttpServer()
    {
        // The flag is set first, then the shutdown wakes a thread blocked in accept, which closing
        // alone does not do on Linux; the join keeps the members alive until serve has returned.
        _stop = true;
        ::shutdown(_listen, SHUT_RDWR);
        ::close(_listen);
        if (_thread.joinable())
            _thread.join();
    }
    std::string url(const std::string& path) const
    {
        return "http://127.0.0.1:" + std::to_string(_port) + path;
    }
    bool ok() const { return _port != 0; }

private:
    void serve()
    {
        while (!_stop) {
            const int client = ::accept(_listen, nullptr, nullptr);
            if (client < 0)
                return;
            answer(client);
            ::close(client);
        }
    }
    void answer(int client)
    {
        std::string request;
        char buf[1024];
        // A request can arrive in several pieces, so it is read up to the blank line that ends the
        // headers. A client that leaves earlier gets no reply.
        while (request.find("\r\n\r\n") == std::string::npos) {
            const ssize_t n = ::recv(client, buf, sizeof(buf), 0);
            if (n <= 0)
                return;
            request.append(buf, static_cast<size_t>(n));
        }
        // In "GET /photo.png HTTP/1.0" the first space is at 3 and the next at 14, so 10
        // characters from 4 on give "/photo.png". A query would be part of the looked-up path.
        const size_t start = request.find(' ') + 1;
        const std::string path = request.substr(start, request.find(' ', start) - start);
        auto route = _routes.find(path);
        const Reply reply = route != _routes.end() ? route->second : Reply{404, "text/plain", "no"};
        const std::string head = "HTTP/1.0 " + std::to_string(reply.status) + " X\r\nContent-Type: " +
                                 reply.contentType + "\r\nContent-Length: " +
                                 std::to_string(reply.body.size()) + "\r\nConnection: close\r\n\r\n";
        // MSG_NOSIGNAL makes a client that hung up an error result instead of a SIGPIPE that would
        // end the test program.
        const std::string all = head + reply.body;
        ::send(client, all.data(), all.size(), MSG_NOSIGNAL);
    }

    std::map<std::string, Reply> _routes;
    int _listen = -1;
    int _port = 0;
    std::atomic<bool> _stop{false};
    std::thread _thread;
};

} // namespace platformtest
