#pragma once
// The HTTP(S) side of the server: GNU libmicrohttpd in front of CloudService. A few event threads
// read every connection (epoll), so an open socket costs a little memory and no thread; a request
// whose line, headers and body are in is handed to a worker, and its connection waits, suspended,
// until the answer is ready. Password sign-ins go to their own workers, one per core, so a crowd
// of them never holds back a request that carries a token. The one file of the server that
// includes microhttpd.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "CloudService.h"

namespace lexiloop::cloud {

struct ListenOptions {
    std::string host = "127.0.0.1";
    int port = 8470;  // 0: any free port (see Port())
    std::string certFile;  // both set: HTTPS
    std::string keyFile;
    int threads = 16;         // request workers (each may wait on the database)
    int hashThreads = 0;      // password hashes at once; 0: one per core
    int hashBacklog = 0;      // password sign-ins waiting beside them; 0: 32 per hash thread
    int keepAliveSeconds = 5;  // a connection silent this long, between requests or within one, is closed
    int headerSeconds = 10;    // a request line and headers must be in this long after the connection is free
    int bodySeconds = 30;      // and the body this long after its headers
    std::size_t maxConnections = 0;  // 0: what the open-files limit leaves
    // Peers whose X-Forwarded-For names the client (a reverse proxy in front); anyone else's
    // header is ignored.
    std::vector<std::string> trustedProxies;
};

class HttpServer {
public:
    // Serving starts here. Throws std::runtime_error when TLS cannot start or the address cannot
    // be bound.
    HttpServer(CloudService& service, const ListenOptions& options);
    // Stops taking connections, answers the requests already handed to workers, then closes.
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    int Port() const { return port_; }
    // Waits until Stop(); returns false when serving failed.
    bool Run();
    void Stop();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    int port_ = 0;
};

}  // namespace lexiloop::cloud
