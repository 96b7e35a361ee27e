#pragma once
// The per-address limit on sent results: at most N in each minute of the clock
// (the minute starts on the full minute), the next minute starting afresh. It
// lives in the process: a server sharing a database with others limits what
// reaches it. Safe from every request thread.
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

class ResultLimiter {
 public:
  // perMinute 0: no limit.
  explicit ResultLimiter(int perMinute);

  // Counts one result from sender at nowUnix; false when it is over the limit.
  bool Admit(const std::string& sender, int64_t nowUnix);

 private:
  const int perMinute;
  std::mutex lock;
  int64_t minute = INT64_MIN;
  // Only this minute's senders: the map is emptied when the minute turns.
  std::unordered_map<std::string, int> counts;
};
