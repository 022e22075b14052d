#pragma once
// The addresses the game links to. They are compiled in on purpose: a saved game or an asset
// file a player can edit never decides what the desktop opens. Set them for a release.

namespace lexiloop {

struct LinkConfig {
    static constexpr const char* SUPPORT_EMAIL = "support@lexiloop.example";
    static constexpr const char* PRIVACY_POLICY_URL = "https://lexiloop.example/privacy";
    static constexpr const char* TERMS_URL = "https://lexiloop.example/terms";
    static constexpr const char* STORE_PAGE_URL = "https://lexiloop.example/rate";
};

}  // namespace lexiloop
