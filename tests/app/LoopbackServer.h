// A small HTTP/1.0 server on 127.0.0.1 for the update tests, plain or over TLS with a certificate of its
// own: it serves the bodies it is given by path, can fail a path a number of times first, can trickle a
// body slowly, and stops when it goes. Every connection gets one answer and is closed; the number of
// requests it takes is bounded.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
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

    // With a certificate path the server speaks https: its self-signed certificate for 127.0.0.1 is
    // written there, for the client to trust alone.
    explicit LoopbackServer(const std::string& certificatePath = std::string()) {
        if (!certificatePath.empty()) MakeTls(certificatePath);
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
        if (tls_) SSL_CTX_free(tls_);
    }
    int Port() const { return port_; }
    // Without a scheme for the plain server (loopback takes plain http), with "https://" for TLS.
    std::string Address() const {
        return (tls_ ? "https://" : "") + std::string("127.0.0.1:") + std::to_string(port_) + "/";
    }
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
            // A client that stops talking holds the server two seconds at most.
            timeval limit{2, 0};
            ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof(limit));
            ::setsockopt(client, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof(limit));
            Connection c{client, nullptr};
            if (tls_) {
                c.ssl = SSL_new(tls_);
                SSL_set_fd(c.ssl, client);
                if (SSL_accept(c.ssl) != 1) {
                    SSL_free(c.ssl);
                    ::close(client);
                    continue;
                }
            }
            Answer(c);
            if (c.ssl) {
                SSL_shutdown(c.ssl);
                SSL_free(c.ssl);
            }
            ::close(client);
        }
    }
    struct Connection {
        int socket;
        SSL* ssl;
        ssize_t Receive(char* buffer, size_t size) const {
            return ssl ? SSL_read(ssl, buffer, int(size)) : ::recv(socket, buffer, size, 0);
        }
        ssize_t Send(const char* data, size_t size) const {
            return ssl ? SSL_write(ssl, data, int(size)) : ::send(socket, data, size, MSG_NOSIGNAL);
        }
    };
    void MakeTls(const std::string& certificatePath) {
        // A client that hangs up mid-answer must not end the test program.
        ::signal(SIGPIPE, SIG_IGN);
        EVP_PKEY* key = EVP_EC_gen("P-256");
        X509* cert = X509_new();
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
        X509_gmtime_adj(X509_getm_notAfter(cert), 86400);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        X509_set_issuer_name(cert, name);
        X509V3_CTX v3;
        X509V3_set_ctx_nodb(&v3);
        X509V3_set_ctx(&v3, cert, cert, nullptr, nullptr, 0);
        for (const auto& [nid, value] : {std::pair<int, const char*>{NID_subject_alt_name, "IP:127.0.0.1"},
                                         {NID_basic_constraints, "critical,CA:TRUE"}}) {
            X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &v3, nid, value);
            X509_add_ext(cert, extension, -1);
            X509_EXTENSION_free(extension);
        }
        X509_sign(cert, key, EVP_sha256());
        tls_ = SSL_CTX_new(TLS_server_method());
        SSL_CTX_use_certificate(tls_, cert);
        SSL_CTX_use_PrivateKey(tls_, key);
        FILE* out = std::fopen(certificatePath.c_str(), "wb");
        if (out) {
            PEM_write_X509(out, cert);
            std::fclose(out);
        }
        X509_free(cert);
        EVP_PKEY_free(key);
    }
    void Answer(const Connection& client) {
        std::string request;
        char buffer[2048];
        while (request.find("\r\n\r\n") == std::string::npos && request.size() < 16384) {
            const ssize_t n = client.Receive(buffer, sizeof(buffer));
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
            if (client.Send("x", 1) != 1) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    static void Send(const Connection& client, const std::string& bytes) {
        size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = client.Send(bytes.data() + done, bytes.size() - done);
            if (n <= 0) return;
            done += size_t(n);
        }
    }

    SSL_CTX* tls_ = nullptr;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    std::mutex lock_;
    std::map<std::string, std::shared_ptr<Body>> bodies_;
    std::map<std::string, int> seen_;
};

}  // namespace update_test
