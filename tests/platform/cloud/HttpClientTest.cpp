// The game's HTTP client against a loopback server of the test's own that closes a kept-alive
// connection just as the next request arrives, as a server does at its idle deadline.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <thread>

#include "platform/cloud/HttpClient.h"

namespace lexiloop {
namespace {

// Reads one request's headers (the requests here carry small bodies read with them or none).
bool ReadRequest(int fd) {
    std::string in;
    char buffer[4096];
    while (in.find("\r\n\r\n") == std::string::npos) {
        const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) return false;
        in.append(buffer, static_cast<std::size_t>(n));
    }
    return true;
}

void Answer(int fd, const std::string& body) {
    const std::string out = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                            std::to_string(body.size()) + "\r\n\r\n" + body;
    send(fd, out.data(), out.size(), MSG_NOSIGNAL);
}

TEST(HttpClient, ARequestOnAConnectionTheServerClosesGoesAgainOnANewOne) {
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    ASSERT_EQ(listen(listener, 4), 0);
    socklen_t length = sizeof a;
    getsockname(listener, reinterpret_cast<sockaddr*>(&a), &length);
    const int port = ntohs(a.sin_port);

    int accepted = 0;
    std::thread server([&] {
        // First connection: one answer, then the next request is met by a close.
        const int first = accept(listener, nullptr, nullptr);
        ++accepted;
        if (ReadRequest(first)) Answer(first, R"({"n":1})");
        ReadRequest(first);
        close(first);
        // The request again, on a connection of its own (a client that gives up never comes).
        pollfd p{listener, POLLIN, 0};
        if (poll(&p, 1, 3000) <= 0) return;
        const int second = accept(listener, nullptr, nullptr);
        ++accepted;
        if (ReadRequest(second)) Answer(second, R"({"n":2})");
        close(second);
    });

    HttpClient client("http://127.0.0.1:" + std::to_string(port));
    const HttpReply one = client.Send("GET", "/one");
    const HttpReply two = client.Send("GET", "/two");
    server.join();
    close(listener);

    EXPECT_EQ(one.status, 200);
    EXPECT_EQ(one.body, R"({"n":1})");
    EXPECT_EQ(two.status, 200) << two.error;
    EXPECT_EQ(two.body, R"({"n":2})");
    EXPECT_EQ(accepted, 2);
}

}  // namespace
}  // namespace lexiloop
