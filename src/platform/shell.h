#pragma once
// The shell service: opening an address in the user's browser.
#include <functional>
#include <string>
#include <vector>

namespace platform {

// Runs xdg-open with the address as its one argument (no shell in between, so no
// character of the address can change the command). The opener runs detached and
// is never waited for here; false when it could not be started (no xdg-open),
// which the caller treats as the silent failure it is. An address starting with
// '-' is refused: the opener would take it for an option.
bool OpenAddress(const std::string& address);

// Starts argv[0], found through PATH, with exactly these arguments, in a session
// of its own; a background thread reaps it so that no zombie stays behind.
bool StartDetached(const std::vector<std::string>& argv);


}  // namespace platform
