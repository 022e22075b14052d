#pragma once
// The HTTP(S) side of the server: cpp-httplib in front of CloudService. The one file of the
// server that includes httplib.
#include <memory>
#include <string>

#include "CloudService.h"

namespace lexiloop::cloud {

struct ListenOptions {
    std::string host = "127.0.0.1";
    int port = 8470;  // 0: any free port (see Port())
    std::string certFile;  // both set: HTTPS
    std::string keyFile;
    int threads = 16;
    int keepAliveSeconds = 5;  // an idle kept-alive connection holds a stop back this long
};

class HttpServer {
public:
    // Throws std::runtime_error when TLS cannot start or the address cannot be bound.
    HttpServer(CloudService& service, const ListenOptions& options);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    int Port() const { return port_; }
    // Serves until Stop(); returns false when serving failed.
    bool Run();
    void Stop();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    int port_ = 0;
};

}  // namespace lexiloop::cloud
