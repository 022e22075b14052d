// The server's HTTP side through real sockets on loopback: what it refuses before storing, how
// long a silent or slow client may hold a connection, that open connections cost no thread, that
// password hashing waits in its own bounded queue, and whose address the limits count.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sodium.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/cloud/HttpClient.h"
#include "support/CloudServer.h"

namespace lexiloop {
namespace {

using Json = nlohmann::json;
using Clock = std::chrono::steady_clock;
using testing::CloudServer;

// One plain TCP connection to the server, for requests no well-behaved client would send.
class Raw {
public:
    explicit Raw(int port) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<std::uint16_t>(port));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
        const int one = 1;
        setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    }
    ~Raw() { close(fd_); }
    Raw(const Raw&) = delete;
    Raw& operator=(const Raw&) = delete;

    bool connected() const { return connected_; }
    // False once the server has closed (or reset) the connection.
    bool Send(const std::string& bytes) {
        return send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    }
    // What arrives until the server closes or `seconds` pass with nothing new.
    std::string Read(double seconds = 3) {
        std::string out;
        char buffer[4096];
        for (;;) {
            pollfd p{fd_, POLLIN, 0};
            if (poll(&p, 1, static_cast<int>(seconds * 1000)) <= 0) return out;
            const ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
            if (n <= 0) {
                closed_ = true;
                return out;
            }
            out.append(buffer, static_cast<std::size_t>(n));
        }
    }
    // True when the server has closed the connection within `seconds`.
    bool ClosedWithin(double seconds) {
        const auto until = Clock::now() + std::chrono::duration<double>(seconds);
        while (!closed_ && Clock::now() < until) Read(0.1);
        return closed_;
    }
    bool closed() const { return closed_; }

private:
    int fd_ = -1;
    bool connected_ = false;
    bool closed_ = false;
};

int Status(const std::string& answer) {
    if (answer.rfind("HTTP/1.1 ", 0) != 0) return 0;
    return std::stoi(answer.substr(9, 3));
}

cloud::ServiceConfig SmallDocuments() {
    cloud::ServiceConfig c = testing::TestServiceConfig();
    c.maxDocumentBytes = 4096;
    return c;
}

TEST(CloudHttp, MalformedOrOversizedRequestsAreRefusedBeforeTheyAreStored) {
    CloudServer server(SmallDocuments());
    HttpClient client(server.Url());
    const Json anon = Json::parse(client.Send("POST", "/v1/auth/anonymous", "{}").body);
    const std::string node = "/v1/nodes/userlist/" + anon["uid"].get<std::string>();
    const std::string auth = "Authorization: Bearer " + anon["idToken"].get<std::string>() + "\r\n";
    ASSERT_EQ(client.Send("PUT", node, R"({"kept":true})", {{"Authorization", "Bearer " + anon["idToken"].get<std::string>()}}).status, 200);
    const std::string put = "PUT " + node + " HTTP/1.1\r\nHost: x\r\n" + auth;
    const std::string chunk = "1000\r\n" + std::string(0x1000, ' ') + "\r\n";
    struct Case {
        const char* what;
        std::string request;
        int status;
    } cases[] = {
        // The body never follows: the refusal must come from the length alone, at once.
        {"a length over the cap", put + "Content-Length: 999999999\r\n\r\n", 413},
        {"two lengths", put + "Content-Length: 2\r\nContent-Length: 2\r\n\r\n{}", 400},
        {"a length beside chunked", put + "Content-Length: 5\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n", 400},
        {"a length that is no number", put + "Content-Length: 2x\r\n\r\n{}", 400},
        {"a chunked body over the cap", put + "Transfer-Encoding: chunked\r\n\r\n" + chunk + chunk + "0\r\n\r\n", 413},
        {"a request line of 64 KB", "GET /" + std::string(64 * 1024, 'a') + " HTTP/1.1\r\nHost: x\r\n\r\n", 414},
    };
    for (const Case& c : cases) {
        Raw raw(server.Port());
        ASSERT_TRUE(raw.connected());
        raw.Send(c.request);
        const std::string answer = raw.Read(2);
        EXPECT_EQ(Status(answer), c.status) << c.what << ": " << answer.substr(0, 200);
        EXPECT_TRUE(raw.ClosedWithin(2)) << c.what << ": a refused request's connection is closed";
    }
    EXPECT_EQ(Json::parse(client.Send("GET", node, {}, {{"Authorization", "Bearer " + anon["idToken"].get<std::string>()}}).body),
              (Json{{"kept", true}}));

    // Header lines without end: the server stops reading (and storing) them after a few dozen KB.
    Raw endless(server.Port());
    ASSERT_TRUE(endless.Send("GET /v1/health HTTP/1.1\r\nHost: x\r\n"));
    const std::string line = "X-Pad: " + std::string(8000, 'a') + "\r\n";
    std::size_t sent = 0;
    while (sent < 64 * 1024 * 1024 && endless.Send(line)) {
        sent += line.size();
        if (sent % (1024 * 1024) < line.size() && endless.ClosedWithin(0.05)) break;
    }
    const std::string answer = endless.Read(1);
    EXPECT_LT(sent, 4u * 1024 * 1024) << "the server went on reading endless headers";
    EXPECT_TRUE(endless.closed() || endless.ClosedWithin(2));
    if (!answer.empty()) {
        EXPECT_EQ(Status(answer), 431) << answer.substr(0, 200);
    }
}

TEST(CloudHttp, SilentAndSlowClientsAreCutAtTheirDeadlines) {
    cloud::ListenOptions o = testing::TestListenOptions();
    o.keepAliveSeconds = 1;
    o.headerSeconds = 2;
    o.bodySeconds = 2;
    CloudServer server(testing::TestServiceConfig(), o);

    Raw idle(server.Port());
    EXPECT_TRUE(idle.ClosedWithin(4)) << "an idle connection is closed after the keep-alive time";

    // One byte every 300 ms is never silent for a second, but its headers are late.
    Raw slowHeaders(server.Port());
    const std::string request = "GET /v1/health HTTP/1.1\r\nHost: x\r\nX-Slow: " + std::string(100, 'a');
    std::size_t i = 0;
    while (i < request.size() && slowHeaders.Send(request.substr(i, 1)) && !slowHeaders.ClosedWithin(0.3)) ++i;
    EXPECT_TRUE(slowHeaders.closed()) << "slow headers are cut at their deadline";
    EXPECT_LT(i, 20u) << "sent " << i << " bytes before the cut";

    Raw slowBody(server.Port());
    slowBody.Send("PUT /v1/nodes/userlist/x HTTP/1.1\r\nHost: x\r\nContent-Length: 100\r\n\r\n");
    i = 0;
    while (i < 100 && slowBody.Send("a") && !slowBody.ClosedWithin(0.3)) ++i;
    EXPECT_TRUE(slowBody.closed()) << "a slow body is cut at its deadline";
    EXPECT_LT(i, 20u);

    // A kept-alive client that goes on asking is served throughout.
    HttpClient client(server.Url());
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(client.Send("GET", "/v1/health").status, 200);
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
}

TEST(CloudHttp, HundredsOfIdleAndSlowConnectionsDoNotHoldAnHonestClientBack) {
    cloud::ListenOptions o = testing::TestListenOptions();
    o.threads = 2;
    o.keepAliveSeconds = 30;
    o.headerSeconds = 30;
    CloudServer server(testing::TestServiceConfig(), o);
    std::vector<std::unique_ptr<Raw>> held;
    for (int i = 0; i < 400; ++i) held.push_back(std::make_unique<Raw>(server.Port()));
    for (int i = 0; i < 40; ++i) {
        auto slow = std::make_unique<Raw>(server.Port());
        slow->Send("PUT /v1/nodes/userlist/x HTTP/1.1\r\nHost: x\r\nContent-Length: 50\r\n\r\n{");
        held.push_back(std::move(slow));
    }
    HttpClient client(server.Url());
    HttpReply anon = client.Send("POST", "/v1/auth/anonymous", "{}");
    ASSERT_EQ(anon.status, 201) << anon.error;
    const Json a = Json::parse(anon.body);
    const std::map<std::string, std::string> auth{{"Authorization", "Bearer " + a["idToken"].get<std::string>()}};
    const std::string node = "/v1/nodes/userlist/" + a["uid"].get<std::string>();
    for (int k = 0; k < 20; ++k) ASSERT_EQ(client.Send("PUT", node, Json{{"k", k}}.dump(), auth).status, 200) << k;
    EXPECT_EQ(client.Send("GET", node, {}, auth).body, R"({"k":19})");
    std::size_t open = 0;
    for (auto& r : held) open += !r->ClosedWithin(0);
    EXPECT_EQ(open, held.size()) << "the held connections stay open meanwhile";
}

TEST(CloudHttp, PasswordHashesQueueApartAndRefuseWhenTheQueueIsFull) {
    cloud::ServiceConfig config = testing::TestServiceConfig();
    config.signInsPerAddressPerMinute = 0;
    // A hash of about a tenth of a second, so a crowd of sign-ins is still in hand when the
    // token holder asks.
    config.passwordOpsLimit = 4;
    config.passwordMemLimit = 64 * 1024 * 1024;
    cloud::ListenOptions o = testing::TestListenOptions();
    o.hashThreads = 1;
    o.hashBacklog = 3;
    CloudServer server(config, o);
    HttpClient first(server.Url());
    const Json anon = Json::parse(first.Send("POST", "/v1/auth/anonymous", "{}").body);
    const std::map<std::string, std::string> auth{{"Authorization", "Bearer " + anon["idToken"].get<std::string>()}};
    const std::string node = "/v1/nodes/userlist/" + anon["uid"].get<std::string>();
    ASSERT_EQ(first.Send("PUT", node, R"({"level":3})", auth).status, 200);

    constexpr int kSignIns = 12;
    std::atomic<int> ready{0};
    std::vector<std::future<std::pair<HttpReply, Clock::time_point>>> signIns;
    for (int i = 0; i < kSignIns; ++i) {
        signIns.push_back(std::async(std::launch::async, [&, i] {
            HttpClient c(server.Url());
            ++ready;
            while (ready < kSignIns) std::this_thread::yield();
            HttpReply r = c.Send("POST", "/v1/games/signin",
                                 Json{{"name", "player" + std::to_string(i)}, {"password", "correct horse"}}.dump());
            return std::make_pair(r, Clock::now());
        }));
    }
    while (ready < kSignIns) std::this_thread::yield();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    HttpReply read = first.Send("GET", node, {}, auth);
    const auto readDone = Clock::now();
    EXPECT_EQ(read.status, 200);

    int made = 0, busy = 0;
    Clock::time_point lastMade{};
    for (auto& f : signIns) {
        auto [r, at] = f.get();
        if (r.status == 201) {
            ++made;
            lastMade = std::max(lastMade, at);
        } else {
            EXPECT_EQ(r.status, 503) << r.body;
            ++busy;
        }
    }
    EXPECT_LE(made, 1 + 3 + 1) << "one hashing, three waiting (one more may slip in as the first finishes)";
    EXPECT_GE(busy, kSignIns - 5);
    EXPECT_GE(made, 1);
    EXPECT_LT(readDone, lastMade) << "the token holder's read did not wait for the hashes";
}

TEST(CloudHttp, AForwardedAddressCountsOnlyFromAConfiguredProxy) {
    cloud::ServiceConfig config = testing::TestServiceConfig();
    config.signInsPerAddressPerMinute = 2;
    for (bool trusted : {false, true}) {
        cloud::ListenOptions o = testing::TestListenOptions();
        if (trusted) o.trustedProxies = {"127.0.0.1"};
        CloudServer server(config, o);
        HttpClient client(server.Url());
        std::vector<int> statuses;
        for (int i = 0; i < 4; ++i) {
            // Each sign-in claims another client address; from a proxy the last one it added counts.
            const std::string forwarded = "203.0.113.9, 198.51.100." + std::to_string(i);
            statuses.push_back(client.Send("POST", "/v1/auth/anonymous", "{}", {{"X-Forwarded-For", forwarded}}).status);
        }
        if (trusted) {
            EXPECT_EQ(statuses, (std::vector<int>{201, 201, 201, 201})) << "each forwarded client has its own limit";
        } else {
            EXPECT_EQ(statuses, (std::vector<int>{201, 201, 429, 429})) << "a client cannot pick its own address";
        }
    }
}

}  // namespace
}  // namespace lexiloop
