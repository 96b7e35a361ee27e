// A hangup (the terminal closed, a logout without a session manager) ends the
// program as SIGTERM does, which SDL turns into a quit event: the game is saved
// and the settings written, instead of the process dying at once.
#include <signal.h>

#include <atomic>

#include "platform/os_state.h"

namespace platform {
namespace {

std::atomic<bool> hangupPending{false};
bool installed = false;
struct sigaction previous;

void OnHangup(int) { hangupPending.store(true); }

}  // namespace

void CatchHangups() {
  if (installed) return;
  struct sigaction current;
  if (sigaction(SIGHUP, nullptr, &current) != 0) return;
  // An ignored hangup (nohup) stays ignored; a handler of the host's stays too.
  if (current.sa_handler != SIG_DFL) return;
  struct sigaction action;
  action.sa_handler = OnHangup;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  if (sigaction(SIGHUP, &action, &previous) == 0) installed = true;
}

void ReleaseHangups() {
  if (!installed) return;
  sigaction(SIGHUP, &previous, nullptr);
  installed = false;
}

bool TakeHangup() { return hangupPending.exchange(false); }

}  // namespace platform
