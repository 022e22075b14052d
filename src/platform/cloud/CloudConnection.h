#pragma once
// The game's line to a lexiloop-cloud server: one worker thread that sends requests in the
// order they were queued, the signed-in session (kept in the profile so a later start, even an
// offline one, can push), and whether the server answered last time. Completions go back to
// the main thread through the queue; the worker never touches the profile database.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/cloud/CloudUser.h"
#include "platform/cloud/HttpClient.h"
#include "platform/cloud/MainThreadQueue.h"
#include "platform/storage/IPreferences.h"

namespace lexiloop {

class CloudConnection {
public:
    struct Session {
        CloudUser user;
        std::string idToken;
        std::string refreshToken;
    };

    // Preference keys of the stored sessions (the profile database is private to the player).
    static constexpr const char* SESSION_KEY = "CloudSession";
    static constexpr const char* GAMES_SESSION_KEY = "CloudGamesSession";

    CloudConnection(std::string url, std::string caFile, MainThreadQueue& mainThread, IPreferences& preferences);
    ~CloudConnection();
    CloudConnection(const CloudConnection&) = delete;
    CloudConnection& operator=(const CloudConnection&) = delete;

    // Runs `work` on the worker after everything queued before it.
    void Run(std::function<void(CloudConnection&)> work);
    // Blocks until everything queued so far has run (headless runs step in lockstep with it).
    void WaitIdle();
    // Drops what is still queued and ends the worker once the request it is in finishes; the
    // owner calls it before the providers whose work is queued go away. Later Runs are dropped.
    void Stop();
    // Worker only. With `authorized`, sends the session's ID token, and on a 401 refreshes it
    // once and sends again.
    HttpReply Send(const std::string& method, const std::string& path, const std::string& body = {},
                   bool authorized = false, const std::map<std::string, std::string>& headers = {});
    // Worker only: a new ID token from the refresh token; false when refused (the session is
    // then dropped) or unreachable.
    bool Refresh();

    // The server answered the last request (or has not been asked yet and the probe said so).
    bool Reachable() const { return reachable_; }
    std::optional<Session> session() const;
    // Any thread; stored in the profile on the main thread.
    void SetSession(std::optional<Session> session);
    // Worker: `{"uid":…,"idToken":…}` answers of the server become the session; false when not one.
    bool TakeSession(const std::string& body);
    const std::string& url() const { return url_; }
    MainThreadQueue& mainThread() { return mainThread_; }
    IPreferences& preferences() { return preferences_; }

    // The "error" text of a refusal, or the transport's reason; never a token.
    static std::string Reason(const HttpReply& reply);
    // The same in words for the player: the server's sentence, without codes.
    static std::string PlayerReason(const HttpReply& reply);

private:
    void Loop();

    std::string url_;
    std::unique_ptr<HttpClient> client_;  // worker only
    MainThreadQueue& mainThread_;
    IPreferences& preferences_;
    std::atomic<bool> reachable_{true};
    mutable std::mutex sessionMutex_;
    std::optional<Session> session_;

    std::mutex queueMutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    bool busy_ = false;
    std::deque<std::function<void(CloudConnection&)>> queue_;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace lexiloop
