/*
 * Tests that events counted on a ServerMetrics object appear in its Prometheus text. The text is
 * taken once after the counting and searched for each expected line, so the order of the lines is
 * left open.
 */
#include "server/server_metrics.h"

#include <gtest/gtest.h>

namespace {

TEST(ServerMetrics, CountsAppearInPrometheusText) {
  ServerMetrics metrics;
  metrics.CountRequest("/scores/{skill}", 200);
  metrics.CountRequest("/scores/{skill}", 200);
  metrics.CountRequest("/cgi-bin/gameres.pl", 400);
  metrics.CountStored();
  metrics.CountRefused(ResultRefusal::BadCheckBytes);
  metrics.CountLimited();
  // Buckets are cumulative: 0.002 is above 0.001 but within 0.0025, and 0.2 joins it by the 0.5
  // bucket, which therefore shows 2.
  metrics.ObserveDatabase("add", 0.002);
  metrics.ObserveDatabase("add", 0.2);
  const std::string text = metrics.Text();
  // The newline ends each number, so a count of 20 cannot pass for 2. The duplicate counter was
  // not touched and must still be listed, with 0.
  for (const char* line : {
           "plinket_requests_total{route=\"/scores/{skill}\",status=\"200\"} 2\n",
           "plinket_requests_total{route=\"/cgi-bin/gameres.pl\",status=\"400\"} 1\n",
           "plinket_results_stored_total 1\n",
           "plinket_results_duplicate_total 0\n",
           "plinket_results_refused_total{reason=\"bad_check_bytes\"} 1\n",
           "plinket_results_limited_total 1\n",
           "plinket_database_seconds_bucket{call=\"add\",le=\"0.001\"} 0\n",
           "plinket_database_seconds_bucket{call=\"add\",le=\"0.0025\"} 1\n",
           "plinket_database_seconds_bucket{call=\"add\",le=\"0.5\"} 2\n",
           "plinket_database_seconds_bucket{call=\"add\",le=\"+Inf\"} 2\n",
           "plinket_database_seconds_count{call=\"add\"} 2\n",
           "# TYPE plinket_database_seconds histogram\n",
       })
    EXPECT_NE(text.find(line), std::string::npos) << line;
}

}  // namespace
