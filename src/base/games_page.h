#pragma once
// The games page, opened from the game window's panel and the dialogs' frame.

// Opens GamesPageAddress of the process's configuration in the user's browser.
// False when no browser opener could be started; nothing else happens then.
bool OpenGamesPage();
