# Every outside library comes from a Debian package listed in packages.txt.
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(CLI11 CONFIG REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(SQLite3 REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2 SDL2_ttf SDL2_image SDL2_mixer)
pkg_check_modules(RSVG REQUIRED IMPORTED_TARGET librsvg-2.0 cairo)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
pkg_check_modules(LIBNOTIFY REQUIRED IMPORTED_TARGET libnotify)
# HTTP(S) for the game's cloud client (cpp-httplib) and for the cloud server (libmicrohttpd, whose
# event threads hold thousands of open connections cheaply); libsodium for passwords and tokens;
# libpqxx for the server's PostgreSQL backend.
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
pkg_check_modules(MHD REQUIRED IMPORTED_TARGET libmicrohttpd)
pkg_check_modules(SODIUM REQUIRED IMPORTED_TARGET libsodium)
pkg_check_modules(PQXX REQUIRED IMPORTED_TARGET libpqxx)
# The spelling dictionary that board words must pass: linked by lexiloop-levelgen and the content
# tests only, never by the game.
pkg_check_modules(HUNSPELL REQUIRED IMPORTED_TARGET hunspell)
if(LEXILOOP_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
  # The HTTPS test makes its server's certificate with libcrypto (libssl-dev).
  find_package(OpenSSL REQUIRED COMPONENTS Crypto)
endif()
if(LEXILOOP_BENCH AND NOT LEXILOOP_SANITIZE)
  find_package(benchmark REQUIRED)
endif()
