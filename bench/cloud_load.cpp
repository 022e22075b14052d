// Load on lexiloop-cloud servers over loopback: simulated players, each on its own connection at
// once (1,000 by default), sign in (one in twenty with a player name and password, the rest
// anonymously), then save and read back their game a number of times, alternating between the
// servers given (several servers on one PostgreSQL show that a write on one is read on the
// other). Meanwhile it holds idle connections (open, silent) and slow ones (a header byte a
// second) against the servers, opening each again whenever a server closes it. Prints the
// latency of the token holders' reads and writes and of the sign-ins, lost writes and cross-user
// reads (an answered write not read back, or another player's node read), and stale versions (a
// conditional write refused: with one writer per node, only after a write whose answer was lost).
// Every request has the game's own timeouts and the whole run a deadline. Not a CI test:
// bench/cloud_load.sh runs it against SQLite and PostgreSQL servers.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/epoll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <barrier>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/cloud/HttpClient.h"

using lexiloop::HttpClient;
using lexiloop::HttpReply;
using Json = nlohmann::json;
using Clock = std::chrono::steady_clock;

namespace {

struct Player {
    int id = 0;
    bool password = false;
    std::string uid, token, etag;
    int acknowledged = -1;  // the last save the server answered 200 to
};

struct Latencies {
    std::mutex mutex;
    std::vector<double> ms;
    void Add(const std::vector<double>& more) {
        std::lock_guard lock(mutex);
        ms.insert(ms.end(), more.begin(), more.end());
    }
    void Print(const char* what) {
        std::sort(ms.begin(), ms.end());
        const auto pct = [&](double q) { return ms.empty() ? 0.0 : ms[std::min(ms.size() - 1, static_cast<std::size_t>(q * ms.size()))]; };
        std::printf("%s: %zu requests, p50 %.2f ms, p99 %.2f ms, max %.2f ms\n", what, ms.size(), pct(0.50), pct(0.99),
                    ms.empty() ? 0.0 : ms.back());
    }
};

struct Totals {
    Latencies tokens, anonymous, passwords;
    std::atomic<long> failures{0}, lostWrites{0}, crossUserReads{0}, unfinished{0}, conflicts{0};
    std::mutex mutex;
    std::vector<std::string> reasons;  // of the first failures
    double lastFailure = 0;            // Unix seconds of the last failed request
};

// A saved game of about the usual size: the inventory, three play states, quests.
std::string Document(int player, int save) {
    // The text must depend on the two arguments alone, because the closing check builds the last
    // document again and compares it with the stored one as text.
    Json doc{{"version", 0}, {"player", player}, {"save", save}};
    // The missing key starts as null and the first push_back turns it into an array. Player 7 at
    // save 2 gets 7 + 2 * 3 = 13 of type 3, so both numbers shape the amounts.
    for (int t : {1, 2, 3, 4, 5, 6}) doc["inventory"].push_back({{"type", t}, {"amount", player + save * t}});
    Json letters = Json::array();
    for (int i = 0; i < 30; ++i) letters.push_back({{"position", {{"x", i % 6}, {"y", i / 6}}}, {"letter", 65 + i % 26}, {"state", i % 3}});
    doc["progressPlayData"] = {{"levelId", save}, {"levelNo", save}, {"version", 0}, {"letters", letters}, {"wisdom", 3}};
    for (int q = 0; q < 12; ++q) doc["questsData"]["quests"].push_back({{"id", q}, {"type", q % 5}, {"progress", save}, {"state", 1}});
    return doc.dump();
}

// "http://127.0.0.1:8470" → the port (loopback only).
int PortOf(const std::string& url) { return std::atoi(url.substr(url.rfind(':') + 1).c_str()); }

// Idle and slow connections against the servers' ports, each opened again when closed, until
// `stop`. One thread, epoll.
class Holder {
public:
    Holder(std::vector<int> ports, int idle, int slow) : ports_(std::move(ports)), idle_(idle), slow_(slow) {}
    void Run(const std::atomic<bool>& stop) {
        epoll_ = epoll_create1(0);
        for (int i = 0; i < idle_ + slow_; ++i) Open(i < slow_);
        auto nextByte = Clock::now();
        epoll_event events[256];
        while (!stop) {
            const int n = epoll_wait(epoll_, events, 256, 100);
            for (int i = 0; i < n; ++i) {
                const int fd = events[i].data.fd;
                char buffer[4096];
                if (events[i].events & (EPOLLHUP | EPOLLERR | EPOLLRDHUP)) {
                    Reopen(fd);
                    continue;
                }
                const ssize_t got = recv(fd, buffer, sizeof buffer, 0);
                if (got == 0 || (got < 0 && errno != EAGAIN)) Reopen(fd);
            }
            if (Clock::now() >= nextByte) {
                nextByte += std::chrono::seconds(1);
                for (auto& [fd, c] : open_) {
                    if (!c.slow) continue;
                    const char byte = c.sent < kPrefix.size() ? kPrefix[c.sent] : 'a';
                    if (send(fd, &byte, 1, MSG_NOSIGNAL | MSG_DONTWAIT) == 1) ++c.sent;
                }
            }
        }
        std::size_t openNow = open_.size();
        for (auto& [fd, c] : open_) close(fd);
        close(epoll_);
        std::printf("held connections: %d idle and %d slow asked for, %zu open at the end, %ld opened again after "
                    "the server closed them, %ld could not be opened\n",
                    idle_, slow_, openNow, reopened_, failedOpens_);
    }

private:
    struct Conn {
        bool slow = false;
        std::size_t sent = 0;
    };
    static constexpr std::string_view kPrefix = "GET /v1/health HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ";

    void Open(bool slow) {
        const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        if (fd < 0) {
            ++failedOpens_;
            return;
        }
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<std::uint16_t>(ports_[next_++ % ports_.size()]));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 && errno != EINPROGRESS) {
            close(fd);
            ++failedOpens_;
            return;
        }
        epoll_event e{};
        e.events = EPOLLIN | EPOLLRDHUP;
        e.data.fd = fd;
        epoll_ctl(epoll_, EPOLL_CTL_ADD, fd, &e);
        open_[fd] = Conn{slow, 0};
    }
    void Reopen(int fd) {
        auto it = open_.find(fd);
        if (it == open_.end()) return;
        const bool slow = it->second.slow;
        epoll_ctl(epoll_, EPOLL_CTL_DEL, fd, nullptr);
        close(fd);
        open_.erase(it);
        ++reopened_;
        Open(slow);
    }

    std::vector<int> ports_;
    int idle_, slow_;
    int epoll_ = -1;
    std::size_t next_ = 0;
    std::unordered_map<int, Conn> open_;
    long reopened_ = 0, failedOpens_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> servers;
    int players = 1000, saves = 20, threads = 0, passwordPercent = 5, idle = 0, slow = 0, seconds = 600;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--server")) servers.push_back(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--players")) players = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--saves")) saves = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--threads")) threads = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--password-percent")) passwordPercent = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--idle")) idle = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--slow")) slow = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--seconds")) seconds = std::atoi(argv[i + 1]);
    }
    if (threads <= 0) threads = players;  // every player on its own connection, all at once
    if (servers.empty() || players < 2 || saves < 1 || threads < 1 || passwordPercent < 0 || passwordPercent > 100) {
        std::fprintf(stderr, "usage: bench_cloud_load --server URL [--server URL…] [--players N] [--saves N] [--threads N] "
                             "[--password-percent P] [--idle N] [--slow N] [--seconds S]\n");
        return 2;
    }
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) == 0) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
    }
    const auto deadline = Clock::now() + std::chrono::seconds(seconds);
    const std::string run = std::to_string(std::chrono::system_clock::now().time_since_epoch().count() % 1000000007);

    std::atomic<bool> stopHolding{false};
    std::vector<int> ports;
    for (const auto& s : servers) ports.push_back(PortOf(s));
    Holder holder(ports, idle, slow);
    std::thread holding([&] { holder.Run(stopHolding); });
    // Let the held connections reach the servers before the players come.
    if (idle + slow > 0) std::this_thread::sleep_for(std::chrono::seconds(2));

    Totals totals;
    std::vector<Player> all(static_cast<std::size_t>(players));
    const int every = passwordPercent > 0 ? 100 / passwordPercent : 0;
    for (int i = 0; i < players; ++i) {
        all[static_cast<std::size_t>(i)].id = i;
        all[static_cast<std::size_t>(i)].password = every > 0 && i % every == 0;
    }
    const auto start = Clock::now();
    std::vector<std::thread> workers;
    std::barrier signedIn(threads);  // every player has a uid before anyone looks at another's
    for (int w = 0; w < threads; ++w) {
        workers.emplace_back([&, w] {
            std::vector<std::unique_ptr<HttpClient>> clients;
            for (const auto& s : servers) clients.push_back(std::make_unique<HttpClient>(s));
            std::size_t turn = static_cast<std::size_t>(w);
            std::vector<double> tokenMs, anonymousMs, passwordMs;
            auto send = [&](std::vector<double>& into, const std::string& method, const std::string& path,
                            const std::string& body, std::map<std::string, std::string> headers) {
                HttpClient& c = *clients[turn++ % clients.size()];
                const auto t0 = Clock::now();
                HttpReply r = c.Send(method, path, body, headers);
                into.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
                if (r.status == 0 || r.status >= 500) {
                    const double at = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
                    std::lock_guard lock(totals.mutex);
                    totals.lastFailure = std::max(totals.lastFailure, at);
                    if (totals.reasons.size() < 5) totals.reasons.push_back(method + " " + path.substr(0, 24) + " " + std::to_string(r.status) + " " + r.error + r.body);
                }
                return r;
            };
            std::vector<Player*> own;
            for (int i = w; i < players; i += threads) own.push_back(&all[static_cast<std::size_t>(i)]);
            for (Player* p : own) {
                if (Clock::now() > deadline) break;
                if (p->password) {
                    const Json creds{{"name", "load" + run + "-" + std::to_string(p->id)}, {"password", "correct horse " + std::to_string(p->id)}};
                    HttpReply g = send(passwordMs, "POST", "/v1/games/signin", creds.dump(), {});
                    if (g.status != 201 && g.status != 200) {
                        ++totals.failures;
                        continue;
                    }
                    HttpReply r = send(passwordMs, "POST", "/v1/auth/credential",
                                       Json{{"code", Json::parse(g.body)["serverAuthCode"]}}.dump(), {});
                    if (r.status != 200) {
                        ++totals.failures;
                        continue;
                    }
                    Json j = Json::parse(r.body);
                    p->uid = j["uid"];
                    p->token = j["idToken"];
                    continue;
                }
                HttpReply r = send(anonymousMs, "POST", "/v1/auth/anonymous", "{}", {});
                if (r.status != 201) {
                    ++totals.failures;
                    continue;
                }
                Json j = Json::parse(r.body);
                p->uid = j["uid"];
                p->token = j["idToken"];
            }
            signedIn.arrive_and_wait();
            for (int k = 0; k < saves; ++k) {
                for (Player* p : own) {
                    if (p->uid.empty()) continue;
                    if (Clock::now() > deadline) {
                        ++totals.unfinished;
                        continue;
                    }
                    const std::string node = "/v1/nodes/userlist/" + p->uid, doc = Document(p->id, k);
                    std::map<std::string, std::string> auth{{"Authorization", std::string("Bearer ").append(p->token)}};
                    auto put = auth;
                    if (p->etag.empty()) put["If-None-Match"] = "*"; else put["If-Match"] = p->etag;
                    HttpReply w1 = send(tokenMs, "PUT", node, doc, put);
                    if (w1.status == 412) {
                        // Nobody else writes this node, so the version the player holds is stale
                        // only when an earlier write landed though its answer said it failed (the
                        // database went away while committing). Read the node, as the game does.
                        ++totals.conflicts;
                        HttpReply now = send(tokenMs, "GET", node, {}, auth);
                        if (now.status == 200) p->etag = now.etag;
                        continue;
                    }
                    if (w1.status != 200) { ++totals.failures; continue; }
                    p->etag = w1.etag;
                    p->acknowledged = k;
                    HttpReply r1 = send(tokenMs, "GET", node, {}, auth);
                    if (r1.status != 200) { ++totals.failures; continue; }
                    Json got = Json::parse(r1.body);
                    if (got.value("player", -1) != p->id) ++totals.crossUserReads;
                    else if (r1.body != doc) ++totals.lostWrites;  // an answered write that is not there
                }
            }
            // Every player's last save is the one stored, and another's node stays closed.
            for (Player* p : own) {
                if (p->uid.empty() || Clock::now() > deadline) continue;
                std::map<std::string, std::string> auth{{"Authorization", std::string("Bearer ").append(p->token)}};
                HttpReply r = send(tokenMs, "GET", "/v1/nodes/userlist/" + p->uid, {}, auth);
                if (r.status != 200) ++totals.failures;
                else if (p->acknowledged >= 0 && r.body != Document(p->id, p->acknowledged)) ++totals.lostWrites;
                const Player& other = all[static_cast<std::size_t>((p->id + 1) % players)];
                if (!other.uid.empty() && send(tokenMs, "GET", "/v1/nodes/userlist/" + other.uid, {}, auth).status == 200)
                    ++totals.crossUserReads;
            }
            totals.tokens.Add(tokenMs);
            totals.anonymous.Add(anonymousMs);
            totals.passwords.Add(passwordMs);
        });
    }
    for (auto& t : workers) t.join();
    const double took = std::chrono::duration<double>(Clock::now() - start).count();
    stopHolding = true;
    holding.join();
    int withPassword = 0;
    for (const Player& p : all) withPassword += p.password;
    std::printf("servers %zu, players %d (%d with a password), saves %d each, client connections %d per server\n",
                servers.size(), players, withPassword, saves, threads);
    const std::size_t requests = totals.tokens.ms.size() + totals.anonymous.ms.size() + totals.passwords.ms.size();
    std::printf("requests %zu in %.2f s: %.0f requests/s%s\n", requests, took, static_cast<double>(requests) / took,
                Clock::now() > deadline ? " (the deadline ended the run)" : "");
    totals.tokens.Print("token holders' reads and writes");
    totals.anonymous.Print("anonymous sign-ins");
    totals.passwords.Print("password sign-ins (two requests each)");
    std::printf("failed requests %ld, saves not made before the deadline %ld, lost writes %ld, cross-user reads %ld, "
                "stale versions %ld\n",
                totals.failures.load(), totals.unfinished.load(), totals.lostWrites.load(), totals.crossUserReads.load(),
                totals.conflicts.load());
    for (const auto& r : totals.reasons) std::printf("  failure: %s\n", r.c_str());
    if (totals.lastFailure > 0) std::printf("last failed request at %.3f (Unix time)\n", totals.lastFailure);
    return totals.failures == 0 && totals.unfinished == 0 && totals.lostWrites == 0 && totals.crossUserReads == 0 &&
                   totals.conflicts == 0
               ? 0
               : 1;
}
