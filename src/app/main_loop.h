#pragma once
// The main thread's message loop and its screen switching: after each message
// it closes the window that asked to go and opens what comes next, a new game
// window or nothing; the program ends when a window closes with the quit.
class OWndIntro;
class OGameWindow;

// Runs until the quit message: true, and its code in exitCode. False, and the
// exit code, when a game window could not be opened. Answers the desktop's and the signals' quit
// requests meanwhile (app/quit_request.h). A clip that fails to load raises
// LoadFileError out of it.
bool RunMainLoop(OWndIntro* intro, int& exitCode);

// Builds, fits to the screen and opens a game window as the loop does, under
// the engine lock; 0 and the window in `opened` on success, else the exit code.
int OpenGameScreen(OGameWindow*& opened);
