// A small HTTP/1.0 server on 127.0.0.1 for the update tests: it serves the bodies it is given by path,
// can fail a path a number of times first, can trickle a body slowly, and stops when it goes. Every
// connection gets one answer and is closed; the number of requests it takes is bounded.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace update_test {

class LoopbackServer {
public:
    struct Body {
        std::string bytes;
        int failFirst = 0;         // answers 503 this many times first
        bool trickle = false;      // sends a byte every 50 ms, for ever
        long declaredLength = -1;  // a Content-Length other than the body's (a trickle's: 100000000)
    };

    LoopbackServer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        socklen_t length = sizeof(address);
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        ::listen(listener_, 16);
        thread_ = std::thread([this] { Serve(); });
    }
    ~LoopbackServer() {
        stop_ = true;
        thread_.join();
        ::close(listener_);
    }
    int Port() const { return port_; }
    std::string Address() const { return "127.0.0.1:" + std::to_string(port_) + "/"; }
    void Put(const std::string& path, Body body) {
        std::lock_guard<std::mutex> hold(lock_);
        bodies_[path] = std::make_shared<Body>(std::move(body));
    }
    void Put(const std::string& path, const std::string& bytes) { Put(path, Body{bytes}); }
    int Requests(const std::string& path) {
        std::lock_guard<std::mutex> hold(lock_);
        return seen_[path];
    }

private:
    void Serve() {
        for (int handled = 0; !stop_ && handled < 400;) {
            pollfd p{listener_, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            const int client = ::accept(listener_, nullptr, nullptr);
            if (client < 0) continue;
            ++handled;
            Answer(client);
            ::close(client);
        }
    }
    void Answer(int client) {
        std::string request;
        char buffer[2048];
        while (request.find("\r\n\r\n") == std::string::npos && request.size() < 16384) {
            pollfd p{client, POLLIN, 0};
            if (::poll(&p, 1, 2000) <= 0) return;
            const ssize_t n = ::recv(client, buffer, sizeof(buffer), 0);
            if (n <= 0) return;
            request.append(buffer, size_t(n));
        }
        const size_t start = request.find(' ') + 1;
        std::string path = request.substr(start, request.find(' ', start) - start);
        if (!path.empty() && path[0] == '/') path = path.substr(1);
        // Held, not copied: a body may be large, and a later Put replaces the pointer, not the bytes.
        std::shared_ptr<const Body> held;
        {
            std::lock_guard<std::mutex> hold(lock_);
            ++seen_[path];
            auto it = bodies_.find(path);
            if (it != bodies_.end()) {
                if (it->second->failFirst > 0) {
                    --it->second->failFirst;
                    Send(client, "HTTP/1.0 503 Busy\r\nContent-Length: 0\r\n\r\n");
                    return;
                }
                held = it->second;
            }
        }
        if (!held) {
            Send(client, "HTTP/1.0 404 Not Found\r\nContent-Length: 0\r\n\r\n");
            return;
        }
        const Body& body = *held;
        const long length = body.declaredLength >= 0 ? body.declaredLength : long(body.bytes.size());
        Send(client, "HTTP/1.0 200 OK\r\nContent-Length: " +
                         std::to_string(body.trickle && body.declaredLength < 0 ? 100000000L : length) +
                         "\r\n\r\n");
        if (!body.trickle) {
            Send(client, body.bytes);
            return;
        }
        while (!stop_) {
            if (::send(client, "x", 1, MSG_NOSIGNAL) != 1) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    static void Send(int client, const std::string& bytes) {
        size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::send(client, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
            if (n <= 0) return;
            done += size_t(n);
        }
    }

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    std::mutex lock_;
    std::map<std::string, std::shared_ptr<Body>> bodies_;
    std::map<std::string, int> seen_;
};

}  // namespace update_test
