/*
 * Sends the configured games page address to the platform's opener.
 */
#include "base/games_page.h"

#include "base/config.h"
#include "platform/shell.h"

bool OpenGamesPage() { return platform::OpenAddress(GamesPageAddress(Config())); }
