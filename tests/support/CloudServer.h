#pragma once
// A lexiloop-cloud server inside the test process: the real store, routes and HTTP on a free
// loopback port, with a clock the test moves. Stop() and Start() take the HTTP side down and
// back up on the same port while the database stays, as a restarted server would.
#include <sodium.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "CloudService.h"
#include "HttpServer.h"
#include "Store.h"
#include "support/TempDir.h"

namespace lexiloop::testing {

// Cheap password hashing so tests are quick; the server's default is libsodium's interactive cost.
inline cloud::ServiceConfig TestServiceConfig() {
    cloud::ServiceConfig c;
    c.passwordOpsLimit = crypto_pwhash_OPSLIMIT_MIN;
    c.passwordMemLimit = crypto_pwhash_MEMLIMIT_MIN;
    return c;
}

inline cloud::ListenOptions TestListenOptions() {
    cloud::ListenOptions o;
    o.threads = 4;
    o.keepAliveSeconds = 1;
    return o;
}

class CloudServer {
public:
    explicit CloudServer(cloud::ServiceConfig config = TestServiceConfig(),
                         cloud::ListenOptions listen = TestListenOptions())
        : listen_(std::move(listen)) {
        cloud::Crypto::Init();
        store_ = cloud::OpenStore("sqlite:" + (dir_ / "cloud.db").string());
        key_ = cloud::LoadOrCreateSigningKey(dir_ / "signing.key");
        service_ = std::make_unique<cloud::CloudService>(*store_, key_, config, [this] { return now.load(); });
        Start();
    }
    ~CloudServer() { Stop(); }
    CloudServer(const CloudServer&) = delete;
    CloudServer& operator=(const CloudServer&) = delete;

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    int Port() const { return port_; }
    cloud::Store& store() { return *store_; }

    void Start() {
        if (http_) return;
        cloud::ListenOptions o = listen_;
        o.port = port_;
        http_ = std::make_unique<cloud::HttpServer>(*service_, o);
        port_ = http_->Port();
        thread_ = std::thread([this] { http_->Run(); });
        // Serving starts on the thread; wait until a connection would be accepted.
        while (!Reachable()) std::this_thread::yield();
    }
    void Stop() {
        if (!http_) return;
        http_->Stop();
        thread_.join();
        http_.reset();
    }

    std::atomic<std::int64_t> now{1'800'000'000};

private:
    bool Reachable() const;

    cloud::ListenOptions listen_;
    TempDir dir_;
    std::unique_ptr<cloud::Store> store_;
    cloud::SigningKey key_{};
    std::unique_ptr<cloud::CloudService> service_;
    std::unique_ptr<cloud::HttpServer> http_;
    std::thread thread_;
    int port_ = 0;
};

}  // namespace lexiloop::testing

#include "platform/cloud/HttpClient.h"

inline bool lexiloop::testing::CloudServer::Reachable() const {
    HttpClient client(Url());
    return client.Send("GET", "/v1/health").status == 200;
}
