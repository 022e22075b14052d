#include "services/cloud/FirebaseAuthManager.h"

#include "platform/Log.h"
#include "platform/cloud/SecureRandom.h"

namespace lexiloop {

FirebaseAuthManager* FirebaseAuthManager::Instance = nullptr;

namespace {

// Callers may pass an empty callback; invoking an empty std::function would throw.
void Call(const std::function<void()>& callback) {
    if (callback) callback();
}

std::string Describe(const CloudUser& user) { return user.displayName + " (" + user.userId + ")"; }

}  // namespace

FirebaseAuthManager::FirebaseAuthManager(ICloudAuth& auth, IGameServices& gameServices, IPreferences& preferences,
                                         std::function<bool()> isOnline)
    : auth_(auth), gameServices_(gameServices), preferences_(preferences), isOnline_(std::move(isOnline)) {}

void FirebaseAuthManager::Init() {
    // The configuration is handed over before the platform is activated.
    gameServices_.InitializeInstance(GameServicesConfig{true, false});
    gameServices_.Activate();
}

// Being authenticated is not enough: a local user must be present too.
bool FirebaseAuthManager::IsGooglePlayGamesAuthenticated() const {
    return gameServices_.IsAuthenticated() && gameServices_.LocalUser().has_value();
}

void FirebaseAuthManager::InitialSignIn() {
    if (!IsOnline()) {
        isLoggedIn = true;
        return;
    }
    // A player who has played here before goes on with the id kept from then when the server
    // fails the sign-in (busy, say); the sign-in is tried again while the game runs.
    SignIn([this] { isLoggedIn = true; },
           [this] {
               if (!GetUserId().empty()) isLoggedIn = true;
           });
}

void FirebaseAuthManager::UseLocalIdentity() {
    if (!GetUserId().empty()) return;
    const std::string id = SecureRandom::Alphanumeric(LOCAL_USER_ID_LENGTH);
    preferences_.SetString(USER_ID_KEY, id);
    Log::Info("[FirebaseAuthManager] No cloud user yet: playing as " + id + " on this device until the sign-in succeeds");
}

void FirebaseAuthManager::SignIn(std::function<void()> success, std::function<void()> fail) {
    auto anonymous = [this, success, fail] { SignInAnonymous(success, fail); };
    auto withCredential = [this, success, anonymous] { SignInGooglePlayGames(success, anonymous); };
    if (IsGooglePlayGamesAuthenticated()) {
        withCredential();
        return;
    }
    gameServices_.Authenticate(true, [withCredential, anonymous](SignInStatus status) {
        if (status == SignInStatus::Success) {
            withCredential();
        } else {
            anonymous();
        }
    });
}

// Exchanges the game-services auth code for a cloud user. It expects game services to be
// authenticated already, as both callers in this class make sure.
void FirebaseAuthManager::SignInGooglePlayGames(std::function<void()> success, std::function<void()> fail) {
    GameServicesCredential credential{gameServices_.GetServerAuthCode()};
    auth_.SignInWithCredentialAsync(credential, [this, success, fail](const AuthResult& result) {
        if (result.status == CloudTaskStatus::Cancelled) {
            Log::Error("[FirebaseAuthManager] Sign-in with the game-services credential was canceled.");
            return Call(fail);
        }
        // A result that is not faulted but carries no user is treated as a failure as well.
        if (result.status == CloudTaskStatus::Faulted || !result.user) {
            Log::Error("[FirebaseAuthManager] Sign-in with the game-services credential encountered an error: " +
                       result.error);
            return Call(fail);
        }
        User = result.user;
        // The id is saved at once, so a later start without network can still find this user.
        preferences_.SetString(USER_ID_KEY, User->userId);
        Log::Info("[FirebaseAuthManager] User signed in successfully: " + Describe(*User));
        Call(success);
    });
}

// Only sets User; the id reaches the preferences through StoreUserId.
void FirebaseAuthManager::SignInAnonymous(std::function<void()> success, std::function<void()> fail) {
    auth_.SignInAnonymouslyAsync([this, success, fail](const AuthResult& result) {
        if (result.status == CloudTaskStatus::Cancelled) {
            Log::Error("[FirebaseAuthManager] Anonymous sign-in was canceled.");
            return Call(fail);
        }
        if (result.status == CloudTaskStatus::Faulted || !result.user) {
            Log::Error("[FirebaseAuthManager] Anonymous sign-in encountered an error: " + result.error);
            return Call(fail);
        }
        User = result.user;
        Log::Info("[FirebaseAuthManager] User signed in successfully: " + Describe(*User));
        Call(success);
    });
}

// Authenticates with game services, then attaches that account to the current cloud user. If
// authentication fails, the cloud is not contacted and User stays as it was.
void FirebaseAuthManager::LoginGooglePlayGames(std::function<void()> success, std::function<void()> fail) {
    gameServices_.Authenticate(false, [this, success, fail](SignInStatus status) {
        if (status != SignInStatus::Success) return Call(fail);
        GameServicesCredential credential{gameServices_.GetServerAuthCode()};
        auth_.LinkWithCredentialAsync(credential, [this, success, fail](const AuthResult& result) {
            if (result.status == CloudTaskStatus::Cancelled) {
                Log::Error("[FirebaseAuthManager] Linking the game-services credential was canceled.");
                // A cancelled link stops here, while a faulted one goes on to a full sign-in.
                return Call(fail);
            }
            if (result.status == CloudTaskStatus::Faulted || !result.user) {
                Log::Error("[FirebaseAuthManager] Linking the game-services credential encountered an error: " +
                           result.error);
                // The account may belong to another cloud user: become that user.
                return SignInGooglePlayGames(success, fail);
            }
            User = result.user;
            Log::Info("[FirebaseAuthManager] Credentials successfully linked to user: " + Describe(*User));
            Call(success);
        });
    });
}

void FirebaseAuthManager::SignOutGooglePlayGames(std::function<void()> success, std::function<void()> fail) {
    gameServices_.SignOut();
    Call(success);
    auth_.UnlinkAsync(GameServicesCredential::PROVIDER_ID, [this, success, fail](const AuthResult& result) {
        if (result.status == CloudTaskStatus::Cancelled) {
            Log::Error("[FirebaseAuthManager] Unlinking the game-services credential was canceled.");
            return Call(fail);
        }
        if (result.status == CloudTaskStatus::Faulted || !result.user) {
            Log::Error("[FirebaseAuthManager] Unlinking the game-services credential encountered an error: " +
                       result.error);
            return Call(fail);
        }
        // The unlinked user replaces the old one; after a cancelled or faulted unlink User keeps
        // its previous value.
        User = result.user;
        Log::Info("[FirebaseAuthManager] Credentials successfully unlinked from user: " + Describe(*User));
        Call(success);
    });
}

void FirebaseAuthManager::StoreUserId() {
    if (User) preferences_.SetString(USER_ID_KEY, User->userId);
}

// The signed-in user wins over the stored id. With neither, the answer is an empty string.
std::string FirebaseAuthManager::GetUserId() const {
    if (User) return User->userId;
    return preferences_.GetString(USER_ID_KEY, "");
}

}  // namespace lexiloop
