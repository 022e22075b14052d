#include "platform/cloud/CloudConnection.h"

#include "platform/Log.h"
#include "platform/json/JsonText.h"

namespace lexiloop {

namespace {

constexpr JsonLimits kAnswerLimits{64 * 1024, 4};

// Text that does not parse within the limits and JSON that is not an object both give nullopt, so
// callers can look up members without checking the type.
std::optional<nlohmann::ordered_json> ParseObject(const std::string& text) {
    std::string error;
    auto json = JsonText::Parse(text, kAnswerLimits, error);
    if (!json || !json->is_object()) return std::nullopt;
    return json;
}

// A missing member and one of another type both read as empty, which callers treat as absent.
std::string Text(const nlohmann::ordered_json& j, const char* name) {
    auto it = j.find(name);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

CloudConnection::CloudConnection(std::string url, std::string caFile, MainThreadQueue& mainThread,
                                 IPreferences& preferences)
    : url_(std::move(url)),
      client_(std::make_unique<HttpClient>(url_, caFile)),
      mainThread_(mainThread),
      preferences_(preferences) {
    // A session belongs to the server that made it; another server's is ignored.
    if (auto stored = ParseObject(preferences_.GetString(SESSION_KEY, "")); stored && Text(*stored, "server") == url_) {
        Session s;
        // The flag is stored as text, and anything except "false", including a missing value,
        // counts as anonymous.
        s.user = CloudUser{Text(*stored, "uid"), Text(*stored, "displayName"), Text(*stored, "anonymous") != "false"};
        s.refreshToken = Text(*stored, "refreshToken");
        // The ID token is not stored, so a restored session starts without one. Its first
        // authorized request carries no Authorization header, and a 401 answer then makes Send
        // fetch a token through Refresh.
        if (!s.user.userId.empty() && !s.refreshToken.empty()) session_ = std::move(s);
    }
    // Started last, because Loop uses the members at once.
    worker_ = std::thread([this] { Loop(); });
}

CloudConnection::~CloudConnection() { Stop(); }

void CloudConnection::Stop() {
    {
        std::lock_guard lock(queueMutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    // Waiters in WaitIdle must wake too, since the dropped jobs will never run.
    idle_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void CloudConnection::Run(std::function<void(CloudConnection&)> work) {
    {
        std::lock_guard lock(queueMutex_);
        if (stopping_) return;
        queue_.push_back(std::move(work));
    }
    wake_.notify_one();
}

void CloudConnection::Loop() {
    for (;;) {
        std::function<void(CloudConnection&)> work;
        {
            std::unique_lock lock(queueMutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            work = std::move(queue_.front());
            queue_.pop_front();
            // Set under the same lock as the pop; otherwise WaitIdle could see an empty queue and
            // return while this job is still to run.
            busy_ = true;
        }
        // An exception leaving the thread function would end the process, so a failing job is
        // logged and the next one runs.
        try {
            work(*this);
        } catch (const std::exception& e) {
            Log::Error(std::string("[CloudConnection] ") + e.what());
        }
        // Destroys the job and what it captured before the worker reports idle.
        work = nullptr;
        {
            std::lock_guard lock(queueMutex_);
            busy_ = false;
        }
        idle_.notify_all();
    }
}

void CloudConnection::WaitIdle() {
    std::unique_lock lock(queueMutex_);
    idle_.wait(lock, [this] { return stopping_ || (queue_.empty() && !busy_); });
}

HttpReply CloudConnection::Send(const std::string& method, const std::string& path, const std::string& body,
                                bool authorized, const std::map<std::string, std::string>& headers) {
    auto attempt = [&] {
        // Headers and session are copied afresh on each attempt, so the second one carries the
        // token Refresh just stored.
        auto h = headers;
        if (authorized) {
            auto s = session();
            if (s && !s->idToken.empty()) h["Authorization"] = "Bearer " + s->idToken;
        }
        HttpReply reply = client_->Send(method, path, body, h);
        reachable_ = reply.status != 0;
        return reply;
    };
    HttpReply reply = attempt();
    // At most one retry: if the second attempt is also answered 401, that reply goes to the
    // caller.
    if (authorized && reply.status == 401 && Refresh()) reply = attempt();
    return reply;
}

bool CloudConnection::Refresh() {
    auto s = session();
    if (!s) return false;
    nlohmann::ordered_json body{{"refreshToken", s->refreshToken}};
    HttpReply reply = client_->Send("POST", "/v1/auth/refresh", body.dump());
    reachable_ = reply.status != 0;
    if (reply.status != 200) {
        if (reply.status != 0) Log::Warning("[CloudConnection] The session could not be renewed: " + Reason(reply));
        // A session the server no longer knows is dropped (the game signs in again and keeps its
        // progress); a busy or unreachable server keeps it for the next try.
        if (reply.status == 400 || reply.status == 401) {
            auto current = session();
            if (current && current->refreshToken == s->refreshToken) SetSession(std::nullopt);
        }
        return false;
    }
    return TakeSession(reply.body);
}

bool CloudConnection::TakeSession(const std::string& body) {
    auto j = ParseObject(body);
    if (!j) return false;
    Session s;
    s.user.userId = Text(*j, "uid");
    s.user.displayName = Text(*j, "displayName");
    auto anon = j->find("anonymous");
    // Here the flag is a JSON boolean, unlike the stored text form; missing or of another type
    // means anonymous.
    s.user.isAnonymous = anon == j->end() || !anon->is_boolean() || anon->get<bool>();
    s.idToken = Text(*j, "idToken");
    s.refreshToken = Text(*j, "refreshToken");
    // An incomplete answer leaves the current session untouched.
    if (s.user.userId.empty() || s.idToken.empty() || s.refreshToken.empty()) return false;
    SetSession(std::move(s));
    return true;
}

std::optional<CloudConnection::Session> CloudConnection::session() const {
    std::lock_guard lock(sessionMutex_);
    return session_;
}

void CloudConnection::SetSession(std::optional<Session> session) {
    // Stays empty when there is no session, which tells the posted task to delete the key.
    std::string stored;
    if (session) {
        stored = nlohmann::ordered_json{{"server", url_},
                                        {"uid", session->user.userId},
                                        {"displayName", session->user.displayName},
                                        {"anonymous", session->user.isAnonymous ? "true" : "false"},
                                        {"refreshToken", session->refreshToken}}
                     .dump();
    }
    {
        std::lock_guard lock(sessionMutex_);
        session_ = std::move(session);
    }
    // The text is captured by value, so the task writes this session even if session_ changes
    // before it runs.
    mainThread_.Post([this, stored] {
        if (stored.empty()) {
            preferences_.DeleteKey(SESSION_KEY);
        } else {
            preferences_.SetString(SESSION_KEY, stored);
        }
    });
}

std::string CloudConnection::Reason(const HttpReply& reply) {
    if (reply.status == 0) return "the cloud server cannot be reached (" + reply.error + ")";
    if (auto j = ParseObject(reply.body)) {
        std::string e = Text(*j, "error");
        if (!e.empty()) return e + " (HTTP " + std::to_string(reply.status) + ")";
    }
    return "HTTP " + std::to_string(reply.status);
}

}  // namespace lexiloop

namespace lexiloop {

// Unlike Reason, this leaves out the status code and transport error. An "error" text of "Name
// taken" becomes "Name taken."
std::string CloudConnection::PlayerReason(const HttpReply& reply) {
    if (reply.status == 0) return "The cloud server cannot be reached.";
    if (auto j = ParseObject(reply.body)) {
        std::string e = Text(*j, "error");
        if (!e.empty()) return e + ".";
    }
    return "The cloud server refused the sign-in.";
}

}  // namespace lexiloop
