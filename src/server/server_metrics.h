#pragma once
// What the server counts, in Prometheus's text format for /metrics: requests by
// route and status, results stored, duplicates, refusals by reason, results
// over the limit, and how long the database takes. Safe from every request thread.
#include <array>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "server/sent_result.h"

class ServerMetrics {
 public:
  // route: a route's pattern ("/scores/{skill}"), never a raw path, so the set stays small.
  void CountRequest(const std::string& route, int status);
  void CountStored();
  void CountDuplicate();
  void CountRefused(ResultRefusal refusal);
  void CountLimited();
  // One database call of the given kind ("add", "board", "around", ...).
  void ObserveDatabase(const std::string& call, double seconds);

  std::string Text() const;

 private:
  static constexpr std::array<double, 10> LatencyBounds = {0.0005, 0.001, 0.0025, 0.005, 0.01,
                                                           0.025,  0.05,  0.1,    0.5,   1.0};
  struct Latency {
    std::array<uint64_t, LatencyBounds.size()> buckets{};
    uint64_t count = 0;
    double sum = 0;
  };

  mutable std::mutex lock;
  std::map<std::pair<std::string, int>, uint64_t> requests;
  uint64_t stored = 0;
  uint64_t duplicates = 0;
  uint64_t limited = 0;
  std::map<std::string, uint64_t> refused;
  std::map<std::string, Latency> database;
};
