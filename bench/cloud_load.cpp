// Load on lexiloop-cloud servers over loopback: simulated players each sign in, then save and
// read back their game a number of times, alternating between the servers given (several
// servers on one PostgreSQL show that a write on one is read on the other). Prints requests per
// second, p50/p99 latency, lost writes and cross-user reads. Not a CI test: run it by hand, e.g.
//   lexiloop-cloud --listen 127.0.0.1:8470 --database sqlite:/tmp/load.db --sign-ins-per-minute 0 --threads 64 &
//   bench_cloud_load --server http://127.0.0.1:8470
#include <algorithm>
#include <atomic>
#include <barrier>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/cloud/HttpClient.h"

using lexiloop::HttpClient;
using lexiloop::HttpReply;
using Json = nlohmann::json;
using Clock = std::chrono::steady_clock;

namespace {

// A failed sign-in leaves uid empty, and every later step skips such a player. etag keeps what the
// last successful PUT returned and is empty before the first. Each player is changed by one worker
// only, which is why no field here has a lock.
struct Player {
    int id = 0;
    std::string uid, token, etag;
};

// Shared by all workers: the mutex guards the two vectors, while the counters are atomic and are
// raised without it.
struct Totals {
    std::mutex mutex;
    std::vector<double> latencies;  // milliseconds
    std::atomic<long> failures{0}, lostWrites{0}, crossUserReads{0};
    std::vector<std::string> reasons;  // of the first failures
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

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> servers;
    int players = 1000, saves = 20, threads = 32;
    // Options are read in pairs, and the bound i + 1 keeps each value inside argv. An unknown
    // option is passed over together with its value.
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--server")) servers.push_back(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--players")) players = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--saves")) saves = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--threads")) threads = std::atoi(argv[i + 1]);
    }
    // Two players are the least because each one tries to read the next one's node, which would be
    // its own if it were alone. atoi gives 0 for text that is no number, so that ends here too.
    if (servers.empty() || players < 2 || saves < 1 || threads < 1) {
        std::fprintf(stderr, "usage: bench_cloud_load --server URL [--server URL…] [--players N] [--saves N] [--threads N]\n");
        return 2;
    }
    Totals totals;
    // Sized once, before any thread starts: the workers keep pointers into it, which a later
    // resize would leave dangling.
    std::vector<Player> all(static_cast<std::size_t>(players));
    for (int i = 0; i < players; ++i) all[static_cast<std::size_t>(i)].id = i;
    const auto start = Clock::now();
    std::vector<std::thread> workers;
    std::barrier signedIn(threads);  // every player has a uid before anyone looks at another's
    for (int w = 0; w < threads; ++w) {
        workers.emplace_back([&, w] {
            std::vector<std::unique_ptr<HttpClient>> clients;
            for (const auto& s : servers) clients.push_back(std::make_unique<HttpClient>(s));
            // Starting at the worker's own index spreads the load. With two servers, worker 0 goes
            // 0, 1, 0 and worker 1 goes 1, 0, 1, so a GET right after a PUT asks the other server.
            std::size_t turn = static_cast<std::size_t>(w);
            std::vector<double> mine;
            // Times every request, failed ones too, into a vector of the worker's own, so timing
            // needs no lock. Counting failures is left to the callers, who know which status they
            // expect.
            auto send = [&](const std::string& method, const std::string& path, const std::string& body,
                            std::map<std::string, std::string> headers) {
                HttpClient& c = *clients[turn++ % clients.size()];
                const auto t0 = Clock::now();
                HttpReply r = c.Send(method, path, body, headers);
                mine.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
                if (r.status == 0 || r.status >= 500) {
                    std::lock_guard lock(totals.mutex);
                    if (totals.reasons.size() < 5) totals.reasons.push_back(method + " " + std::to_string(r.status) + " " + r.error + r.body);
                }
                return r;
            };
            std::vector<Player*> own;
            // Deals the players out by stride: with 3 threads and 10 players, worker 1 owns 1, 4
            // and 7. No player has two owners.
            for (int i = w; i < players; i += threads) own.push_back(&all[static_cast<std::size_t>(i)]);
            for (Player* p : own) {
                HttpReply r = send("POST", "/v1/auth/anonymous", "{}", {});
                if (r.status != 201) {
                    ++totals.failures;
                    continue;
                }
                Json j = Json::parse(r.body);
                p->uid = j["uid"];
                p->token = j["idToken"];
            }
            // A worker that owns no players arrives as well, since the barrier waits for as many
            // arrivals as there are threads.
            signedIn.arrive_and_wait();
            for (int k = 0; k < saves; ++k) {
                for (Player* p : own) {
                    if (p->uid.empty()) continue;
                    const std::string node = "/v1/nodes/userlist/" + p->uid, doc = Document(p->id, k);
                    std::map<std::string, std::string> auth{{"Authorization", std::string("Bearer ").append(p->token)}};
                    auto put = auth;
                    // The first save may only create the node; each later one may only replace the
                    // version this player wrote last. A write from elsewhere therefore shows up as
                    // a 412 instead of being overwritten unnoticed.
                    if (p->etag.empty()) put["If-None-Match"] = "*"; else put["If-Match"] = p->etag;
                    HttpReply w1 = send("PUT", node, doc, put);
                    if (w1.status == 412) ++totals.lostWrites;  // someone else's write got in between
                    // A 412 ends up here as well, so it counts both as a lost write and as a
                    // failure, and the old etag stays.
                    if (w1.status != 200) { ++totals.failures; continue; }
                    p->etag = w1.etag;
                    HttpReply r1 = send("GET", node, {}, auth);
                    if (r1.status != 200) { ++totals.failures; continue; }
                    Json got = Json::parse(r1.body);
                    // A document without a player number yields -1, which matches no id and so
                    // counts as a cross-user read. The right player with different text is a lost
                    // write.
                    if (got.value("player", -1) != p->id) ++totals.crossUserReads;
                    else if (r1.body != doc) ++totals.lostWrites;
                }
            }
            // Every player's last save is the one stored, and another's node stays closed.
            for (Player* p : own) {
                if (p->uid.empty()) continue;
                std::map<std::string, std::string> auth{{"Authorization", std::string("Bearer ").append(p->token)}};
                HttpReply r = send("GET", "/v1/nodes/userlist/" + p->uid, {}, auth);
                // Saves are numbered from 0, so with 20 of them the stored document must be number
                // 19.
                if (r.status != 200 || r.body != Document(p->id, saves - 1)) ++totals.lostWrites;
                // The neighbour usually belongs to another worker. Reading its uid here needs no
                // lock because uids are written only before the barrier. Any answer but 403 counts
                // against the server, even a 404 or a 500.
                const Player& other = all[static_cast<std::size_t>((p->id + 1) % players)];
                if (!other.uid.empty() && send("GET", "/v1/nodes/userlist/" + other.uid, {}, auth).status != 403)
                    ++totals.crossUserReads;
            }
            std::lock_guard lock(totals.mutex);
            totals.latencies.insert(totals.latencies.end(), mine.begin(), mine.end());
        });
    }
    for (auto& t : workers) t.join();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    auto& l = totals.latencies;
    std::sort(l.begin(), l.end());
    // The index is capped at the last element. With 1000 latencies, 0.50 picks index 500.
    const auto pct = [&](double q) { return l.empty() ? 0.0 : l[std::min(l.size() - 1, static_cast<std::size_t>(q * l.size()))]; };
    std::printf("servers %zu, players %d, saves %d each, client threads %d\n", servers.size(), players, saves, threads);
    std::printf("requests %zu in %.2f s: %.0f requests/s\n", l.size(), seconds, static_cast<double>(l.size()) / seconds);
    std::printf("latency p50 %.2f ms, p99 %.2f ms, max %.2f ms\n", pct(0.50), pct(0.99), l.empty() ? 0.0 : l.back());
    std::printf("failed requests %ld, lost writes %ld, cross-user reads %ld\n", totals.failures.load(),
                totals.lostWrites.load(), totals.crossUserReads.load());
    for (const auto& r : totals.reasons) std::printf("  failure: %s\n", r.c_str());
    return totals.failures == 0 && totals.lostWrites == 0 && totals.crossUserReads == 0 ? 0 : 1;
}
