#include "platform/cloud/HttpClient.h"

#include <httplib.h>

#include <chrono>

namespace lexiloop {

namespace {

// A kept-alive connection is used again only this soon: a server closes idle connections after
// some seconds (lexiloop-cloud after 5), and a request sent on one it is closing meanwhile fails
// as if the server could not be reached.
constexpr std::chrono::milliseconds kReuseWithin{2000};

}  // namespace

struct HttpClient::Impl {
    explicit Impl(const std::string& url) : client(url) {}
    httplib::Client client;
    std::chrono::steady_clock::time_point lastUse{};
};

bool HttpClient::IsServerUrl(const std::string& url) {
    const bool http = url.rfind("http://", 0) == 0, https = url.rfind("https://", 0) == 0;
    const std::size_t rest = http ? 7 : https ? 8 : 0;
    return rest > 0 && url.size() > rest && url.find_first_of(" \t\r\n", rest) == std::string::npos;
}

HttpClient::HttpClient(const std::string& baseUrl, const std::string& caFile) : impl_(std::make_unique<Impl>(baseUrl)) {
    auto& c = impl_->client;
    c.set_connection_timeout(3, 0);
    // Seconds, then microseconds. Send blocks its thread while it waits, so these also bound how
    // long a silent server can hold up the cloud worker.
    c.set_read_timeout(10, 0);
    c.set_write_timeout(10, 0);
    c.set_keep_alive(true);
    c.set_tcp_nodelay(true);  // a request is headers then body: no delayed-ACK stall between them
    if (!caFile.empty()) c.set_ca_cert_path(caFile.c_str());
    c.enable_server_certificate_verification(true);
}

// Defined here because unique_ptr needs the complete Impl to destroy it.
HttpClient::~HttpClient() = default;

HttpReply HttpClient::Send(const std::string& method, const std::string& path, const std::string& body,
                           const std::map<std::string, std::string>& headers) {
    httplib::Headers h(headers.begin(), headers.end());
    auto& c = impl_->client;
    const auto now = std::chrono::steady_clock::now();
    if (now - impl_->lastUse > kReuseWithin) c.stop();
    httplib::Result result = method == "GET"   ? c.Get(path.c_str(), h)
                             : method == "PUT" ? c.Put(path.c_str(), h, body, "application/json")
                                               : c.Post(path.c_str(), h, body.empty() ? std::string("{}") : body,
                                                        "application/json");
    impl_->lastUse = std::chrono::steady_clock::now();
    HttpReply reply;
    if (!result) {
        reply.error = httplib::to_string(result.error());
        return reply;
    }
    reply.status = result->status;
    reply.body = result->body;
    reply.etag = result->get_header_value("ETag");
    return reply;
}

}  // namespace lexiloop
