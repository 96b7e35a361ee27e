#include "server/store/quiet_thread.h"

#include <pthread.h>
#include <signal.h>

std::thread StartQuietThread(std::function<void()> body) {
  // The new thread inherits the mask it is started under; the caller's own is put back.
  sigset_t all, kept;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, &kept);
  std::thread thread;
  try {
    thread = std::thread(std::move(body));
  } catch (...) {
    pthread_sigmask(SIG_SETMASK, &kept, nullptr);
    throw;
  }
  pthread_sigmask(SIG_SETMASK, &kept, nullptr);
  return thread;
}
