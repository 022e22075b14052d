#pragma once
// The addresses the game links to. They are compiled in on purpose: a saved game or an asset
// file a player can edit never decides what the desktop opens. A release sets them through the
// build's LEXILOOP_* cache variables (see README).

#include "LinkAddresses.h"

namespace lexiloop {

struct LinkConfig {
    static constexpr const char* SUPPORT_EMAIL = LEXILOOP_SUPPORT_EMAIL;
    static constexpr const char* PRIVACY_POLICY_URL = LEXILOOP_PRIVACY_POLICY_URL;
    static constexpr const char* TERMS_URL = LEXILOOP_TERMS_URL;
    // Rated from the rating popup and linked in the invitation to help with a level.
    static constexpr const char* STORE_PAGE_URL = LEXILOOP_STORE_PAGE_URL;
};

}  // namespace lexiloop
