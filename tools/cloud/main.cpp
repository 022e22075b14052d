// lexiloop-cloud: the self-hosted cloud save server.
#include <CLI/CLI.hpp>
#include <arpa/inet.h>
#include <sodium.h>

#include <pthread.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "CloudService.h"
#include "HttpServer.h"
#include "Log.h"

using namespace lexiloop::cloud;

namespace {

// Splits at the last colon, so that an IPv6 host keeps its own: "[::1]:8470" gives host "::1" and
// port 8470. The port must be digits to the end of the text, from 0 to 65535; an empty one fails
// in from_chars. `out` is written only once everything has passed.
bool ParseListen(const std::string& text, ListenOptions& out) {
    const auto colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) return false;
    int port = -1;
    const char* b = text.data() + colon + 1;
    const char* e = text.data() + text.size();
    auto [p, ec] = std::from_chars(b, e, port);
    if (ec != std::errc() || p != e || port < 0 || port > 65535) return false;
    out.host = text.substr(0, colon);
    if (out.host.size() > 2 && out.host.front() == '[' && out.host.back() == ']')
        out.host = out.host.substr(1, out.host.size() - 2);
    out.port = port;
    return true;
}

// For SQLite the key sits beside the database: "sqlite:lexiloop-cloud.db" gives
// "lexiloop-cloud.db.key". Otherwise it goes under the state directory, where an empty environment
// variable counts as unset and the working directory is the last resort. Failure to create the
// directory throws, which main reports.
std::filesystem::path DefaultKeyFile(const std::string& database) {
    if (database.rfind("sqlite:", 0) == 0) return database.substr(7) + ".key";
    const char* state = std::getenv("XDG_STATE_HOME");
    const char* home = std::getenv("HOME");
    std::filesystem::path dir = state && *state ? std::filesystem::path(state)
                                : home && *home ? std::filesystem::path(home) / ".local/state"
                                                : std::filesystem::path(".");
    dir /= "lexiloop-cloud";
    std::filesystem::create_directories(dir);
    // Applied on every call, so a directory that already existed with wider permissions is
    // narrowed to its owner too.
    chmod(dir.c_str(), 0700);
    return dir / "signing.key";
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"lexiloop-cloud, the self-hosted cloud save server for Lexiloop.", "lexiloop-cloud"};
    std::string listen = "127.0.0.1:8470";
    std::string database = "sqlite:lexiloop-cloud.db";
    std::string keyFile, cert, key;
    ServiceConfig config;
    int threads = 16;
    int passwordThreads = 0;
    std::vector<std::string> proxies;
    app.set_version_flag("--version", "lexiloop-cloud " LEXILOOP_VERSION, "Print the version and exit");
    app.add_option("--listen", listen, "Address to serve on (default 127.0.0.1:8470; port 0 picks a free one)")
        ->type_name("HOST:PORT")
        ->check([](const std::string& v) {
            ListenOptions o;
            return ParseListen(v, o) ? std::string() : "expected HOST:PORT, got " + v;
        });
    app.add_option("--database", database,
                   "sqlite:PATH (default sqlite:lexiloop-cloud.db) or postgresql://USER@HOST/DB shared by several servers")
        ->type_name("URL");
    app.add_option("--signing-key", keyFile,
                   "File of the ID-token signing key, made on first start (default: beside a SQLite database, "
                   "else ~/.local/state/lexiloop-cloud/signing.key); servers sharing a database share it")
        ->type_name("FILE");
    app.add_option("--cert", cert, "TLS certificate (PEM); with --key the server speaks HTTPS")
        ->type_name("FILE")
        ->check(CLI::ExistingFile);
    app.add_option("--key", key, "TLS private key (PEM)")->type_name("FILE")->check(CLI::ExistingFile);
    // Request workers wait on the database, whose pool has 5 (SQLite) or 8 (PostgreSQL)
    // connections; connections themselves need no thread, and password hashes run on their own
    // workers, one per core. More than 128 would only queue on the pool.
    app.add_option("--threads", threads, "Request worker threads (default 16, at most 128)")
        ->type_name("N")
        ->check(CLI::Range(1, 128));
    app.add_option("--password-threads", passwordThreads,
                   "Password hashes at once (default: one per core); each holds 64 MiB while it runs, and "
                   "up to 32 sign-ins per thread wait their turn, the rest are asked to retry (503)")
        ->type_name("N")
        ->check(CLI::Range(1, 256));
    app.add_option("--trusted-proxy", proxies,
                   "Address of a reverse proxy whose X-Forwarded-For gives the client's address (repeatable; "
                   "anyone else's is ignored)")
        ->type_name("ADDRESS")
        ->check([](const std::string& v) {
            unsigned char buffer[16];
            return inet_pton(AF_INET, v.c_str(), buffer) == 1 || inet_pton(AF_INET6, v.c_str(), buffer) == 1
                       ? std::string()
                       : "expected an IP address, got " + v;
        });
    app.add_option("--max-document-bytes", config.maxDocumentBytes, "Largest saved game accepted (default 1048576)")
        ->type_name("N")
        ->check(CLI::Range(std::size_t{1024}, std::size_t{64} * 1024 * 1024));
    app.add_option("--sign-ins-per-minute", config.signInsPerAddressPerMinute,
                   "Sign-ins allowed from one address per minute (default 60; 0: no limit)")
        ->type_name("N")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--password-attempts", config.passwordAttemptsPerName,
                   "Wrong passwords allowed for one player name from one address per 10 minutes; past that "
                   "many from all addresses the name's sign-ins are slowed, not locked (default 10; 0: no limit)")
        ->type_name("N")
        ->check(CLI::NonNegativeNumber);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::fputs(app.help().c_str(), stdout);
        return 0;
    } catch (const CLI::CallForVersion&) {
        std::puts("lexiloop-cloud " LEXILOOP_VERSION);
        return 0;
    } catch (const CLI::ParseError& e) {
        std::string message = e.what();
        for (char& c : message)
            if (c == '\n') c = ' ';
        std::fprintf(stderr, "lexiloop-cloud: %s\n%s", message.c_str(), app.help().c_str());
        return 2;
    }
    ListenOptions listenOptions;
    ParseListen(listen, listenOptions);
    listenOptions.certFile = cert;
    listenOptions.keyFile = key;
    listenOptions.threads = threads;
    listenOptions.trustedProxies = proxies;
    listenOptions.hashThreads = passwordThreads;
    // Every open connection is a descriptor: take all the system allows this process.
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
    }

    // Stop on SIGINT/SIGTERM: every thread started below inherits the blocked set.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    signal(SIGPIPE, SIG_IGN);
    try {
        Crypto::Init();
        const SigningKey signingKey = LoadOrCreateSigningKey(keyFile.empty() ? DefaultKeyFile(database) : std::filesystem::path(keyFile));
        auto store = OpenStore(database);
        CloudService service(*store, signingKey, config, [] {
            return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
                .count();
        });
        HttpServer server(service, listenOptions);
        std::thread stopper([&] {
            int sig = 0;
            sigwait(&stopSignals, &sig);
            Log("stopping");
            server.Stop();
        });
        stopper.detach();
        const bool tls = !cert.empty();
        Log(std::string("listening on ") + (tls ? "https" : "http") + "://" + listenOptions.host + ":" +
            std::to_string(server.Port()) + " (schema " + std::to_string(store->SchemaVersion()) + ")");
        const bool ok = server.Run();
        sodium_memzero(const_cast<std::uint8_t*>(signingKey.data()), signingKey.size());
        return ok ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "lexiloop-cloud: %s\n", e.what());
        return 1;
    }
}
