/*
 * Plays the game-services platform from local database tables for accounts, the current session
 * and one-time codes. Authenticate restores the stored session or connects a chosen name, sets
 * current_ and posts the result to the main-thread queue. GetServerAuthCode then stores a code for
 * current_, and RedeemServerAuthCode trades that code for the account once. InitializeInstance has
 * to come before a code is requested, as its config decides whether one is given.
 */
#include "platform/gameservices/LocalGameServices.h"

#include "platform/Log.h"
#include "platform/cloud/SecureRandom.h"

namespace lexiloop {

namespace {
// Compared with std::string::size(), so it counts bytes; a name of exactly 64 is accepted.
constexpr std::size_t kMaxNameLength = 64;
}

LocalGameServices::LocalGameServices(Database& database, MainThreadQueue& mainThread)
    : db_(database), mainThread_(mainThread) {}

void LocalGameServices::InitializeInstance(const GameServicesConfig& config) { config_ = config; }

std::optional<GameServicesAccount> LocalGameServices::FindByName(const std::string& name) {
    Statement st = db_.Query("SELECT player_id, name FROM game_services_accounts WHERE name = ?", name);
    // The query returns the id first but the struct begins with the name, hence the swapped
    // columns.
    if (st.Step()) return GameServicesAccount{st.GetText(1), st.GetText(0)};
    return std::nullopt;
}

std::optional<GameServicesAccount> LocalGameServices::FindById(const std::string& playerId) {
    Statement st = db_.Query("SELECT player_id, name FROM game_services_accounts WHERE player_id = ?", playerId);
    if (st.Step()) return GameServicesAccount{st.GetText(1), st.GetText(0)};
    return std::nullopt;
}

// Finds or creates the account and records it as the session in one transaction, so a known name
// keeps its player id.
std::optional<GameServicesAccount> LocalGameServices::Connect(const std::string& name) {
    Database::Transaction tx(db_);
    if (!tx.IsActive()) return std::nullopt;
    auto account = FindByName(name);
    if (!account) {
        account = GameServicesAccount{name, "p" + SecureRandom::Alphanumeric(20)};
        if (!db_.Run("INSERT INTO game_services_accounts (player_id, name) VALUES (?, ?)", account->playerId, name))
            return std::nullopt;
    }
    // Every session statement uses slot 0, so a new sign-in takes the place of the previous one.
    if (!db_.Run("INSERT OR REPLACE INTO game_services_session (slot, player_id) VALUES (0, ?)", account->playerId))
        return std::nullopt;
    if (!tx.Commit()) return std::nullopt;
    return account;
}

void LocalGameServices::Authenticate(bool silent, std::function<void(SignInStatus)> onComplete) {
    SignInStatus status = SignInStatus::InternalError;
    // A preset choice_ wins over chooser_; with neither, an interactive sign-in ends as Canceled.
    const std::optional<std::string> choice = choice_ ? choice_ : chooser_ ? chooser_() : std::nullopt;
    if (failNext_) {
        // The forced failure works once, and status keeps its initial InternalError.
        failNext_ = false;
    } else if (!active_) {
        Log::Error("[LocalGameServices] Sign-in before the platform was activated");
    } else if (silent) {
        Statement st = db_.Query("SELECT player_id FROM game_services_session WHERE slot = 0");
        std::optional<GameServicesAccount> account;
        if (st.Step()) account = FindById(st.GetText(0));
        if (account) current_ = account;
        // Without a stored session, or when its account is not found, a silent sign-in reports
        // Canceled and leaves current_ as it was.
        status = account ? SignInStatus::Success : SignInStatus::Canceled;
    } else if (!choice || choice->empty()) {
        status = SignInStatus::Canceled;
    } else if (choice->size() > kMaxNameLength) {
        Log::Error("[LocalGameServices] Account name longer than 64 characters");
    } else if (auto account = Connect(*choice)) {
        current_ = account;
        status = SignInStatus::Success;
    }
    mainThread_.Post([onComplete = std::move(onComplete), status] {
        if (onComplete) onComplete(status);
    });
}

std::string LocalGameServices::GetServerAuthCode() {
    if (!current_ || !config_.requestServerAuthCode) return {};
    std::string code = SecureRandom::Alphanumeric(32);
    if (!db_.Run("INSERT INTO game_services_codes (code, player_id) VALUES (?, ?)", code, current_->playerId)) return {};
    return code;
}

// Lookup and deletion share a transaction, and the account is returned only after the commit, so a
// code cannot be redeemed twice.
std::optional<GameServicesAccount> LocalGameServices::RedeemServerAuthCode(const std::string& code) {
    if (code.empty()) return std::nullopt;
    Database::Transaction tx(db_);
    if (!tx.IsActive()) return std::nullopt;
    Statement st = db_.Query("SELECT player_id FROM game_services_codes WHERE code = ?", code);
    if (!st.Step()) return std::nullopt;
    const std::string playerId = st.GetText(0);
    // Replacing the statement lets go of the finished SELECT before the delete and commit.
    st = Statement();
    if (!db_.Run("DELETE FROM game_services_codes WHERE code = ?", code) || !tx.Commit()) return std::nullopt;
    return FindById(playerId);
}

// Removing the session row makes the next silent sign-in report Canceled; the account row stays,
// so the same name later gets the same id.
void LocalGameServices::SignOut() {
    current_.reset();
    db_.Run("DELETE FROM game_services_session WHERE slot = 0");
}

}  // namespace lexiloop
