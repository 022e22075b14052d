#include "HttpServer.h"

#include <arpa/inet.h>
#include <microhttpd.h>
#include <netdb.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cstring>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <strings.h>
#include <thread>
#include <unordered_set>

#include "DelayQueue.h"
#include "WorkQueue.h"

namespace lexiloop::cloud {

namespace {

using Clock = std::chrono::steady_clock;

// The memory libmicrohttpd may use for one connection: its read and write buffers and the
// request line and headers. A request whose line and headers do not fit is answered 431 (or 414)
// and closed, so endless header lines cost this much and no more.
constexpr std::size_t kConnectionMemory = 32 * 1024;
constexpr int kEventThreads = 2;
constexpr std::size_t kRequestBacklog = 8192;
constexpr std::size_t kDelayedBacklog = 4096;

// Where a connection is, for the deadlines the sweeper keeps.
enum class Phase { WaitingForHeaders, ReadingBody, Answering };

struct Connection {
    int fd = -1;
    Phase phase = Phase::WaitingForHeaders;
    Clock::time_point since = Clock::now();
    bool cut = false;
};

// One request between its headers and its answer.
struct Exchange {
    Request request;
    bool dispatched = false;
    bool tooLarge = false;
    std::optional<Response> answer;
    std::mutex suspending;
};

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string AddressText(const sockaddr* addr) {
    char text[INET6_ADDRSTRLEN] = "";
    if (!addr) return "";
    if (addr->sa_family == AF_INET) {
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(addr)->sin_addr, text, sizeof text);
    } else if (addr->sa_family == AF_INET6) {
        const auto* a6 = reinterpret_cast<const sockaddr_in6*>(addr);
        if (IN6_IS_ADDR_V4MAPPED(&a6->sin6_addr)) {
            inet_ntop(AF_INET, &a6->sin6_addr.s6_addr[12], text, sizeof text);
        } else {
            inet_ntop(AF_INET6, &a6->sin6_addr, text, sizeof text);
        }
    }
    return text;
}

bool IsAddress(const std::string& text) {
    unsigned char buffer[sizeof(in6_addr)];
    return inet_pton(AF_INET, text.c_str(), buffer) == 1 || inet_pton(AF_INET6, text.c_str(), buffer) == 1;
}

std::string Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return std::string(text);
}

// What the request's headers say about its framing and the few values the routes read.
struct HeaderScan {
    int contentLengths = 0;
    std::string contentLength;
    bool transferEncoding = false;
    std::string authorization, ifMatch, ifNoneMatch, forwardedFor;
};

MHD_Result ScanHeader(void* cls, MHD_ValueKind, const char* key, const char* value) {
    auto& s = *static_cast<HeaderScan*>(cls);
    const std::string v = value ? value : "";
    if (!strcasecmp(key, "Content-Length")) {
        ++s.contentLengths;
        s.contentLength = v;
    } else if (!strcasecmp(key, "Transfer-Encoding")) {
        s.transferEncoding = true;
    } else if (!strcasecmp(key, "Authorization")) {
        s.authorization = v;
    } else if (!strcasecmp(key, "If-Match")) {
        s.ifMatch = v;
    } else if (!strcasecmp(key, "If-None-Match")) {
        s.ifNoneMatch = v;
    } else if (!strcasecmp(key, "X-Forwarded-For")) {
        s.forwardedFor = s.forwardedFor.empty() ? v : s.forwardedFor + "," + v;
    }
    return MHD_YES;
}

Response Refusal(int status, const std::string& message) {
    std::string body = "{\"error\":\"";
    body += message;
    body += "\"}";
    return Response{status, body, {}};
}

}  // namespace

struct HttpServer::Impl {
    CloudService& service;
    ListenOptions options;
    std::size_t maxBody;
    std::unordered_set<std::string> proxies;
    WorkQueue requests;
    WorkQueue passwords;
    DelayQueue delayed;
    MHD_Daemon* daemon = nullptr;

    // Every open connection, for the sweeper.
    std::mutex connectionsMutex;
    std::unordered_set<Connection*> connections;
    std::thread sweeper;
    std::atomic<bool> sweeping{true};
    std::condition_variable sweepWake;

    std::mutex runMutex;
    std::condition_variable runWake;
    bool stopRequested = false;

    Impl(CloudService& s, const ListenOptions& o)
        : service(s),
          options(o),
          maxBody(s.MaxBodyBytes()),
          proxies(o.trustedProxies.begin(), o.trustedProxies.end()),
          requests(static_cast<std::size_t>(std::max(1, o.threads)), kRequestBacklog),
          passwords(HashThreads(o), static_cast<std::size_t>(o.hashBacklog > 0 ? o.hashBacklog : 32 * HashThreads(o))),
          delayed(kDelayedBacklog) {}

    static std::size_t HashThreads(const ListenOptions& o) {
        if (o.hashThreads > 0) return static_cast<std::size_t>(o.hashThreads);
        return std::max(1u, std::thread::hardware_concurrency());
    }

    void SetPhase(MHD_Connection* c, Phase phase) {
        const MHD_ConnectionInfo* info = MHD_get_connection_info(c, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
        if (!info || !info->socket_context) return;
        auto* conn = static_cast<Connection*>(info->socket_context);
        std::lock_guard lock(connectionsMutex);
        conn->phase = phase;
        conn->since = Clock::now();
    }

    // Closes, from outside the event threads, every connection past its deadline. The socket is
    // only shut down here; libmicrohttpd sees it end and closes it on its own thread, after
    // telling OnConnection, which takes the same lock, so the descriptor is still this one's.
    void Sweep() {
        const auto headers = std::chrono::seconds(std::max(1, options.headerSeconds));
        const auto body = std::chrono::seconds(std::max(1, options.bodySeconds));
        std::unique_lock lock(connectionsMutex);
        while (sweeping) {
            sweepWake.wait_for(lock, std::chrono::milliseconds(200));
            const auto now = Clock::now();
            for (Connection* conn : connections) {
                if (conn->cut) continue;
                const bool late = (conn->phase == Phase::WaitingForHeaders && now - conn->since > headers) ||
                                  (conn->phase == Phase::ReadingBody && now - conn->since > body);
                if (late) {
                    shutdown(conn->fd, SHUT_RDWR);
                    conn->cut = true;
                }
            }
        }
    }

    static void OnConnection(void* cls, MHD_Connection* c, void** socketContext, MHD_ConnectionNotificationCode code) {
        auto& self = *static_cast<Impl*>(cls);
        if (code == MHD_CONNECTION_NOTIFY_STARTED) {
            auto* conn = new Connection;
            const MHD_ConnectionInfo* info = MHD_get_connection_info(c, MHD_CONNECTION_INFO_CONNECTION_FD);
            conn->fd = info ? info->connect_fd : -1;
            *socketContext = conn;
            std::lock_guard lock(self.connectionsMutex);
            self.connections.insert(conn);
        } else if (code == MHD_CONNECTION_NOTIFY_CLOSED) {
            auto* conn = static_cast<Connection*>(*socketContext);
            if (!conn) return;
            {
                std::lock_guard lock(self.connectionsMutex);
                self.connections.erase(conn);
            }
            delete conn;
            *socketContext = nullptr;
        }
    }

    static void OnCompleted(void* cls, MHD_Connection* c, void** requestContext, MHD_RequestTerminationCode) {
        auto& self = *static_cast<Impl*>(cls);
        delete static_cast<Exchange*>(*requestContext);
        *requestContext = nullptr;
        self.SetPhase(c, Phase::WaitingForHeaders);
    }

    // Sends `answer`; `close` ends the connection after it (a refused request whose body was
    // never read).
    static MHD_Result Send(MHD_Connection* c, const Response& answer, bool close = false) {
        const bool empty = answer.status == 304;
        MHD_Response* r = MHD_create_response_from_buffer(empty ? 0 : answer.body.size(),
                                                          const_cast<char*>(answer.body.data()), MHD_RESPMEM_MUST_COPY);
        if (!r) return MHD_NO;
        for (const auto& [name, value] : answer.headers) MHD_add_response_header(r, name.c_str(), value.c_str());
        MHD_add_response_header(r, "Cache-Control", "no-store");
        if (!empty) MHD_add_response_header(r, "Content-Type", "application/json");
        if (close) MHD_add_response_header(r, "Connection", "close");
        const MHD_Result queued = MHD_queue_response(c, static_cast<unsigned>(answer.status), r);
        MHD_destroy_response(r);
        return queued;
    }

    std::string ClientAddress(MHD_Connection* c, const std::string& forwardedFor) const {
        const MHD_ConnectionInfo* info = MHD_get_connection_info(c, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
        const std::string peer = AddressText(info ? info->client_addr : nullptr);
        if (forwardedFor.empty() || !proxies.count(peer)) return peer;
        // The proxy appends the address it saw last; anything before it the client could write.
        const auto comma = forwardedFor.rfind(',');
        const std::string last = Trim(comma == std::string::npos ? forwardedFor : forwardedFor.substr(comma + 1));
        return IsAddress(last) ? last : peer;
    }

    // Hands the finished request to a worker and suspends the connection until it answers; false
    // when no worker can take it (the caller answers 503 at once, the connection not suspended).
    // The worker may finish before the suspension is made: it waits on the exchange's lock,
    // held here until then, before it resumes the connection.
    bool Dispatch(MHD_Connection* c, Exchange* ex) {
        auto answer = [c, ex](Response response) {
            { std::lock_guard suspended(ex->suspending); }
            ex->answer = std::move(response);
            MHD_resume_connection(c);
        };
        std::unique_lock suspending(ex->suspending);
        bool posted;
        if (!CloudService::HashesPassword(ex->request)) {
            posted = requests.Post([this, ex, answer] { answer(service.Handle(ex->request)); });
        } else {
            // A password sign-in: the name's slow-down is read on a request worker, then the hash
            // waits its turn among the password workers.
            posted = requests.Post([this, ex, answer] {
                const auto delay = service.PasswordDelay(ex->request);
                auto hash = [this, ex, answer] {
                    if (!passwords.Post([this, ex, answer] { answer(service.Handle(ex->request)); })) answer(Busy());
                };
                if (delay.count() <= 0) {
                    hash();
                } else if (!delayed.Post(delay, hash)) {
                    answer(Busy());
                }
            });
        }
        if (posted) MHD_suspend_connection(c);
        return posted;
    }

    static Response Busy() {
        Response r = Refusal(503, "The server is busy; try again shortly");
        r.headers["Retry-After"] = "1";
        return r;
    }

    static MHD_Result OnRequest(void* cls, MHD_Connection* c, const char* url, const char* method, const char*,
                                const char* upload, std::size_t* uploadSize, void** requestContext) {
        auto& self = *static_cast<Impl*>(cls);
        auto* ex = static_cast<Exchange*>(*requestContext);
        if (!ex) {
            ex = new Exchange;
            *requestContext = ex;
            self.SetPhase(c, Phase::ReadingBody);
            HeaderScan scan;
            MHD_get_connection_values(c, MHD_HEADER_KIND, ScanHeader, &scan);
            // Two lengths, or a length beside chunked framing, can be read two ways by two
            // parsers (a proxy and this server): refuse rather than guess.
            // A refused request is answered at once and its connection closed, unread.
            auto refuse = [&](int status, const char* message) {
                ex->dispatched = true;
                return Send(c, Refusal(status, message), true);
            };
            if (scan.contentLengths > 1 || (scan.contentLengths == 1 && scan.transferEncoding))
                return refuse(400, "The request's length is given more than one way");
            if (scan.contentLengths == 1) {
                std::uint64_t length = 0;
                const char* b = scan.contentLength.data();
                const char* e = b + scan.contentLength.size();
                auto [p, ec] = std::from_chars(b, e, length);
                if (ec != std::errc() || p != e) return refuse(400, "The Content-Length is not a number");
                if (length > self.maxBody) return refuse(413, "The request body is too large");
                ex->request.body.reserve(static_cast<std::size_t>(length));
            }
            ex->request.method = method;
            ex->request.path = url;
            ex->request.remoteAddress = self.ClientAddress(c, scan.forwardedFor);
            ex->request.authorization = std::move(scan.authorization);
            ex->request.ifMatch = std::move(scan.ifMatch);
            ex->request.ifNoneMatch = std::move(scan.ifNoneMatch);
            return MHD_YES;
        }
        if (*uploadSize != 0) {
            // A chunked body past the cap is read to its end (the body deadline bounds how
            // long) but not kept, then refused.
            if (!ex->tooLarge && ex->request.body.size() + *uploadSize > self.maxBody) {
                ex->tooLarge = true;
                std::string().swap(ex->request.body);
            }
            if (!ex->tooLarge && !ex->dispatched) ex->request.body.append(upload, *uploadSize);
            *uploadSize = 0;
            return MHD_YES;
        }
        if (ex->tooLarge && !ex->dispatched) {
            ex->dispatched = true;
            return Send(c, Refusal(413, "The request body is too large"), true);
        }
        if (ex->answer) return Send(c, *ex->answer);
        if (!ex->dispatched) {
            ex->dispatched = true;
            self.SetPhase(c, Phase::Answering);
            if (!self.Dispatch(c, ex)) return Send(c, Busy());
        }
        return MHD_YES;
    }
};

HttpServer::HttpServer(CloudService& service, const ListenOptions& options)
    : impl_(std::make_unique<Impl>(service, options)) {
    Impl& s = *impl_;
    std::string cert, key;
    if (!options.certFile.empty() || !options.keyFile.empty()) {
        if (options.certFile.empty() || options.keyFile.empty())
            throw std::runtime_error("HTTPS needs both --cert and --key");
        cert = ReadFile(options.certFile);
        key = ReadFile(options.keyFile);
    }
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const std::string port = std::to_string(options.port);
    if (getaddrinfo(options.host.c_str(), port.c_str(), &hints, &found) != 0 || !found)
        throw std::runtime_error("cannot listen on " + options.host + ": no such address");
    sockaddr_storage address{};
    std::memcpy(&address, found->ai_addr, found->ai_addrlen);
    const bool v6 = found->ai_family == AF_INET6;
    freeaddrinfo(found);

    std::size_t limit = options.maxConnections;
    if (limit == 0) {
        rlimit files{};
        getrlimit(RLIMIT_NOFILE, &files);
        // Leave room for the database, the log and the listening sockets.
        limit = files.rlim_cur > 256 ? static_cast<std::size_t>(files.rlim_cur) - 128 : 128;
    }
    unsigned flags = MHD_USE_EPOLL_INTERNAL_THREAD | MHD_ALLOW_SUSPEND_RESUME;
    if (v6) flags |= MHD_USE_IPv6;
    if (!cert.empty()) flags |= MHD_USE_TLS;
    std::vector<MHD_OptionItem> opts{
        {MHD_OPTION_SOCK_ADDR, 0, &address},
        {MHD_OPTION_THREAD_POOL_SIZE, kEventThreads, nullptr},
        {MHD_OPTION_CONNECTION_LIMIT, static_cast<intptr_t>(limit), nullptr},
        {MHD_OPTION_CONNECTION_MEMORY_LIMIT, static_cast<intptr_t>(kConnectionMemory), nullptr},
        {MHD_OPTION_CONNECTION_TIMEOUT, std::max(1, options.keepAliveSeconds), nullptr},
        {MHD_OPTION_LISTEN_BACKLOG_SIZE, SOMAXCONN, nullptr},
        {MHD_OPTION_NOTIFY_CONNECTION, reinterpret_cast<intptr_t>(&Impl::OnConnection), &s},
        {MHD_OPTION_NOTIFY_COMPLETED, reinterpret_cast<intptr_t>(&Impl::OnCompleted), &s},
    };
    if (!cert.empty()) {
        opts.push_back({MHD_OPTION_HTTPS_MEM_CERT, 0, cert.data()});
        opts.push_back({MHD_OPTION_HTTPS_MEM_KEY, 0, key.data()});
    }
    opts.push_back({MHD_OPTION_END, 0, nullptr});
    s.daemon = MHD_start_daemon(flags, static_cast<std::uint16_t>(options.port), nullptr, nullptr, &Impl::OnRequest, &s,
                                MHD_OPTION_ARRAY, opts.data(), MHD_OPTION_END);
    if (!s.daemon) {
        if (!cert.empty()) throw std::runtime_error("cannot start HTTPS on " + options.host + ":" + port +
                                                    " (is the certificate and its key PEM, and the port free?)");
        throw std::runtime_error("cannot listen on " + options.host + ":" + port);
    }
    const MHD_DaemonInfo* info = MHD_get_daemon_info(s.daemon, MHD_DAEMON_INFO_BIND_PORT);
    port_ = info ? info->port : options.port;
    s.sweeper = std::thread([&s] { s.Sweep(); });
}

HttpServer::~HttpServer() {
    Impl& s = *impl_;
    Stop();
    // No new connections (the listening socket is handed back to be closed); the requests in
    // hand are answered, then everything closes.
    const MHD_socket listening = MHD_quiesce_daemon(s.daemon);
    if (listening != MHD_INVALID_SOCKET) close(listening);
    s.requests.Drain();
    s.delayed.Flush();
    s.passwords.Drain();
    {
        std::lock_guard lock(s.connectionsMutex);
        s.sweeping = false;
    }
    s.sweepWake.notify_all();
    s.sweeper.join();
    MHD_stop_daemon(s.daemon);
}

bool HttpServer::Run() {
    std::unique_lock lock(impl_->runMutex);
    impl_->runWake.wait(lock, [this] { return impl_->stopRequested; });
    return true;
}

void HttpServer::Stop() {
    {
        std::lock_guard lock(impl_->runMutex);
        impl_->stopRequested = true;
    }
    impl_->runWake.notify_all();
}

}  // namespace lexiloop::cloud
