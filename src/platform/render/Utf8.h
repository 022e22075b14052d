#pragma once
// Glyph lookup and per-character metrics decode with the game's own codec, so a character
// counted by the board is the character drawn.
#include "platform/text/Utf8.h"
