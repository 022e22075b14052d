#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/cloud/CloudUser.h"
#include "platform/cloud/ICloudAuth.h"
#include "platform/gameservices/IGameServices.h"
#include "platform/storage/IPreferences.h"

namespace lexiloop {

// Runs the cloud sign-ins (game-services credential first, anonymous as the fallback), links a
// game-services account from the settings, and answers the user id every service uses.
// Borrows the cloud auth, the game-services platform and the preferences.
class FirebaseAuthManager {
public:
    static FirebaseAuthManager* Instance;
    static constexpr const char* USER_ID_KEY = "UserId";
    static constexpr std::size_t LOCAL_USER_ID_LENGTH = 28;

    FirebaseAuthManager(ICloudAuth& auth, IGameServices& gameServices, IPreferences& preferences,
                        std::function<bool()> isOnline);

    bool isLoggedIn = false;
    std::optional<CloudUser> User;

    void Init();
    bool IsGooglePlayGamesAuthenticated() const;
    void InitialSignIn();
    // The start-up sign-in's attempts (game-services credential, else anonymous) whatever the
    // last request said of the server: the retries while the game runs.
    void SignIn(std::function<void()> success, std::function<void()> fail);
    // The cloud provider holds a session: false before any sign-in, after a start that reached no
    // server on a device that never signed in, and once the server refused the session.
    bool HasSession() const { return auth_.CurrentUser().has_value(); }
    // A first start that reached no server plays at once: on an id made on this device, kept
    // under "UserId", whose game a later sign-in carries over. Nothing when an id is known.
    void UseLocalIdentity();
    void SignInGooglePlayGames(std::function<void()> success, std::function<void()> fail);
    void SignInAnonymous(std::function<void()> success, std::function<void()> fail);
    void LoginGooglePlayGames(std::function<void()> success, std::function<void()> fail);
    void SignOutGooglePlayGames(std::function<void()> success, std::function<void()> fail);
    std::string GetUserId() const;
    // Keeps the signed-in user's id under "UserId" for the starts without network; nothing
    // without a user.
    void StoreUserId();
    bool IsOnline() const { return isOnline_ ? isOnline_() : true; }

private:
    ICloudAuth& auth_;
    IGameServices& gameServices_;
    IPreferences& preferences_;
    std::function<bool()> isOnline_;
};

}  // namespace lexiloop
