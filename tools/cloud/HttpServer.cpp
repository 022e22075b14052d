/*
 * Puts an HTTP or HTTPS listener in front of a CloudService. The constructor does all the setup
 * and binds the socket, so the port is known before Run starts serving; Run then blocks until Stop
 * is called or serving fails. Each request is copied into a plain Request, passed to
 * CloudService::Handle, and its Response copied back. The service is held by reference and must
 * outlive the server.
 */
#include "HttpServer.h"

#include <httplib.h>
#include <sys/socket.h>

#include <stdexcept>

namespace lexiloop::cloud {

struct HttpServer::Impl {
    std::unique_ptr<httplib::Server> server;
};

HttpServer::HttpServer(CloudService& service, const ListenOptions& options) : impl_(std::make_unique<Impl>()) {
    if (!options.certFile.empty() || !options.keyFile.empty()) {
        if (options.certFile.empty() || options.keyFile.empty())
            throw std::runtime_error("HTTPS needs both --cert and --key");
        // A bad certificate or key does not throw here; it only shows in is_valid(), hence the
        // check before anything else touches the server.
        impl_->server = std::make_unique<httplib::SSLServer>(options.certFile.c_str(), options.keyFile.c_str());
        if (!impl_->server->is_valid()) throw std::runtime_error("cannot load the certificate or its key");
    } else {
        impl_->server = std::make_unique<httplib::Server>();
    }
    httplib::Server& s = *impl_->server;
    const int threads = options.threads;
    // The factory runs when serving starts, after this constructor has returned, so the thread
    // count is captured by value. The library owns the pool it gets.
    s.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
    s.set_payload_max_length(service.MaxBodyBytes());
    s.set_keep_alive_max_count(10000);
    s.set_keep_alive_timeout(options.keepAliveSeconds);
    // Headers and body go out in separate writes; without this each answer waits on a delayed ACK.
    s.set_tcp_nodelay(true);
    s.set_read_timeout(10, 0);
    s.set_write_timeout(10, 0);
    auto handler = [&service](const httplib::Request& in, httplib::Response& out) {
        Request r{in.method,
                  in.path,
                  in.body,
                  in.remote_addr,
                  in.get_header_value("Authorization"),
                  in.get_header_value("If-Match"),
                  in.get_header_value("If-None-Match")};
        Response answer = service.Handle(r);
        out.status = answer.status;
        for (const auto& [name, value] : answer.headers) out.set_header(name, value);
        out.set_header("Cache-Control", "no-store");
        // A 304 answer must carry no body, so neither content nor content type is set for it.
        if (answer.status != 304) out.set_content(answer.body, "application/json");
    };
    s.Get(".*", handler);
    s.Post(".*", handler);
    s.Put(".*", handler);
    s.Delete(".*", handler);
    s.Patch(".*", handler);
    // The library listens with a backlog of 5: a crowd of players connecting at once would see
    // dropped SYNs and one-second retries. Keep the socket and listen again with a long queue.
    int listening = -1;
    s.set_socket_options([&listening](socket_t sock) {
        // Setting a callback replaces the library's own, so its defaults are applied by hand
        // first.
        httplib::default_socket_options(sock);
        listening = sock;
    });
    if (options.port == 0) {
        port_ = s.bind_to_any_port(options.host);
        if (port_ <= 0) throw std::runtime_error("cannot listen on " + options.host);
    } else {
        if (!s.bind_to_port(options.host, options.port))
            throw std::runtime_error("cannot listen on " + options.host + ":" + std::to_string(options.port));
        port_ = options.port;
    }
    if (listening >= 0) ::listen(listening, SOMAXCONN);
}

// Defined here because unique_ptr can only destroy Impl where the type is complete.
HttpServer::~HttpServer() = default;

bool HttpServer::Run() { return impl_->server->listen_after_bind(); }

void HttpServer::Stop() { impl_->server->stop(); }

}  // namespace lexiloop::cloud
