// Linked into the ThreadSanitizer build only.
//
// libstdc++ 12 implements timed_mutex::try_lock_for (our EngineLock and the
// frame clock's wait for it) with pthread_mutex_clocklock, which neither the
// clang 14 nor the gcc 12 TSan runtime intercepts: TSan never sees the lock
// taken and reports every access made under it as a race. Defining the call
// here routes it to pthread_mutex_timedlock, which TSan does intercept, so the
// lock is seen and only real races remain.
#include <pthread.h>
#include <time.h>

#include <cerrno>

extern "C" int pthread_mutex_clocklock(pthread_mutex_t* mutex, clockid_t clock, const struct timespec* deadline) {
  if (clock == CLOCK_REALTIME) return pthread_mutex_timedlock(mutex, deadline);
  if (clock != CLOCK_MONOTONIC) return EINVAL;
  // timedlock waits against the wall clock: move the deadline onto it.
  timespec monotonicNow, realNow;
  clock_gettime(CLOCK_MONOTONIC, &monotonicNow);
  clock_gettime(CLOCK_REALTIME, &realNow);
  long long ns = (deadline->tv_sec - monotonicNow.tv_sec) * 1000000000LL + (deadline->tv_nsec - monotonicNow.tv_nsec);
  if (ns < 0) ns = 0;
  ns += realNow.tv_sec * 1000000000LL + realNow.tv_nsec;
  timespec realDeadline;
  realDeadline.tv_sec = static_cast<time_t>(ns / 1000000000LL);
  realDeadline.tv_nsec = static_cast<long>(ns % 1000000000LL);
  return pthread_mutex_timedlock(mutex, &realDeadline);
}
