/*
 * Counts each sender's results in the current minute and refuses those past the limit.
 */
#include "server/result_limiter.h"

ResultLimiter::ResultLimiter(int perMinute) : perMinute(perMinute) {}

bool ResultLimiter::Admit(const std::string& sender, int64_t nowUnix) {
  if (perMinute <= 0) return true;
  // Rounds down before 1970 too: -1 falls in minute -1, not 0.
  const int64_t thisMinute = nowUnix >= 0 ? nowUnix / 60 : (nowUnix - 59) / 60;
  std::lock_guard<std::mutex> hold(lock);
  if (thisMinute != minute) {
    counts.clear();
    minute = thisMinute;
  }
  int& count = counts[sender];
  if (count >= perMinute) return false;
  ++count;
  return true;
}
