#pragma once
// A blocking HTTP(S) client for one server, kept alive between requests; the one file of the
// game that includes httplib. Use it from one thread at a time (the cloud worker).
#include <map>
#include <memory>
#include <string>

namespace lexiloop {

struct HttpReply {
    int status = 0;  // 0: the server could not be reached (see `error`)
    std::string body;
    std::string etag;
    std::string error;
};

class HttpClient {
public:
    // `baseUrl` is http://HOST:PORT or https://HOST:PORT. `caFile` (may be empty) names the
    // certificate a self-hosted server's own certificate is checked against.
    explicit HttpClient(const std::string& baseUrl, const std::string& caFile = {});
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    HttpReply Send(const std::string& method, const std::string& path, const std::string& body = {},
                   const std::map<std::string, std::string>& headers = {});

    // True for the two URL forms above.
    static bool IsServerUrl(const std::string& url);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace lexiloop
