/*
 * Counts events and database times in memory and writes them out as Prometheus text. Each public
 * method holds the one mutex from start to end, so Text shows all its figures as of a single
 * moment. The counts only go up and start from zero with each new object.
 */
#include "server/server_metrics.h"

#include <cstdio>

namespace {

// Nine significant digits without trailing zeros: 0.0005 stays "0.0005" and 1.0 becomes "1", which
// keeps the le labels short and steady.
std::string Number(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.9g", value);
  return text;
}

// The format wants these two lines once for a metric, ahead of its samples, so this is called
// outside the loops.
void Family(std::string& out, const char* name, const char* type, const char* help) {
  out += std::string("# HELP ") + name + " " + help + "\n# TYPE " + name + " " + type + "\n";
}

}  // namespace

void ServerMetrics::CountRequest(const std::string& route, int status) {
  std::lock_guard<std::mutex> hold(lock);
  // The first use of a pair creates its count at zero, so a route and status appear in the text
  // only once they have been counted.
  ++requests[{route, status}];
}

void ServerMetrics::CountStored() {
  std::lock_guard<std::mutex> hold(lock);
  ++stored;
}

void ServerMetrics::CountDuplicate() {
  std::lock_guard<std::mutex> hold(lock);
  ++duplicates;
}

void ServerMetrics::CountRefused(ResultRefusal refusal) {
  std::lock_guard<std::mutex> hold(lock);
  ++refused[RefusalCode(refusal)];
}

void ServerMetrics::CountLimited() {
  std::lock_guard<std::mutex> hold(lock);
  ++limited;
}

void ServerMetrics::ObserveDatabase(const std::string& call, double seconds) {
  std::lock_guard<std::mutex> hold(lock);
  Latency& latency = database[call];
  // Buckets are cumulative, as Prometheus expects: 0.003 s raises the 0.005 bucket and the six
  // above it, while 2 s raises none and shows only in count. Text must therefore not add them up
  // again.
  for (size_t i = 0; i < LatencyBounds.size(); ++i)
    if (seconds <= LatencyBounds[i]) ++latency.buckets[i];
  ++latency.count;
  latency.sum += seconds;
}

std::string ServerMetrics::Text() const {
  std::lock_guard<std::mutex> hold(lock);
  std::string out;
  Family(out, "plinket_requests_total", "counter", "Requests answered, by route and status.");
  for (const auto& [key, count] : requests)
    out += "plinket_requests_total{route=\"" + key.first + "\",status=\"" + std::to_string(key.second) + "\"} " +
           std::to_string(count) + "\n";
  Family(out, "plinket_results_stored_total", "counter", "Results stored.");
  out += "plinket_results_stored_total " + std::to_string(stored) + "\n";
  Family(out, "plinket_results_duplicate_total", "counter", "Results sent again within a day, not stored twice.");
  out += "plinket_results_duplicate_total " + std::to_string(duplicates) + "\n";
  Family(out, "plinket_results_refused_total", "counter", "Results refused, by reason.");
  for (const auto& [reason, count] : refused)
    out += "plinket_results_refused_total{reason=\"" + reason + "\"} " + std::to_string(count) + "\n";
  Family(out, "plinket_results_limited_total", "counter", "Results turned away by the per-address limit.");
  out += "plinket_results_limited_total " + std::to_string(limited) + "\n";
  Family(out, "plinket_database_seconds", "histogram", "Time of the database calls, by call.");
  for (const auto& [call, latency] : database) {
    for (size_t i = 0; i < LatencyBounds.size(); ++i)
      out += "plinket_database_seconds_bucket{call=\"" + call + "\",le=\"" + Number(LatencyBounds[i]) + "\"} " +
             std::to_string(latency.buckets[i]) + "\n";
    // The +Inf bucket takes in calls slower than the last bound, so it has to equal the count
    // written below.
    out += "plinket_database_seconds_bucket{call=\"" + call + "\",le=\"+Inf\"} " + std::to_string(latency.count) + "\n";
    out += "plinket_database_seconds_sum{call=\"" + call + "\"} " + Number(latency.sum) + "\n";
    out += "plinket_database_seconds_count{call=\"" + call + "\"} " + std::to_string(latency.count) + "\n";
  }
  return out;
}
