# The addresses the game links to, set for a release at configure time:
#   cmake -DLEXILOOP_STORE_PAGE_URL=https://… -DLEXILOOP_SUPPORT_EMAIL=… …
# They land in one generated header that src/shell/settings/LinkConfig.h reads, so changing one
# rebuilds only the code that uses the links.
set(LEXILOOP_SUPPORT_EMAIL "support@lexiloop.example" CACHE STRING "Where the support and feedback mails go")
set(LEXILOOP_PRIVACY_POLICY_URL "https://lexiloop.example/privacy" CACHE STRING "The privacy policy page")
set(LEXILOOP_TERMS_URL "https://lexiloop.example/terms" CACHE STRING "The terms of service page")
set(LEXILOOP_STORE_PAGE_URL "https://lexiloop.example/rate"
    CACHE STRING "The game's store page: rated from the rating popup, linked in the help invitation")

# The game hands on only https: and mailto: addresses, and each must fit in a C++ string as it is.
foreach(var LEXILOOP_PRIVACY_POLICY_URL LEXILOOP_TERMS_URL LEXILOOP_STORE_PAGE_URL)
  if(NOT "${${var}}" MATCHES "^https://[^\"\\\\ \t\r\n]+$")
    message(FATAL_ERROR "${var} must be an https:// address without spaces, quotes or backslashes; it is \"${${var}}\"")
  endif()
endforeach()
if(NOT LEXILOOP_SUPPORT_EMAIL MATCHES "^[^@\"\\\\ \t\r\n<>?&]+@[^@\"\\\\ \t\r\n<>?&]+$")
  message(FATAL_ERROR "LEXILOOP_SUPPORT_EMAIL must be one mail address (name@host); it is \"${LEXILOOP_SUPPORT_EMAIL}\"")
endif()

configure_file(${CMAKE_CURRENT_LIST_DIR}/LinkAddresses.h.in ${CMAKE_BINARY_DIR}/generated/LinkAddresses.h @ONLY)
target_include_directories(lexiloop_options INTERFACE ${CMAKE_BINARY_DIR}/generated)
