#pragma once
// What the server answers, apart from HTTP itself: each route as a function
// from what was asked to a reply, over the store, the limiter and the metrics.
// Store failures become 503s here, so a database that goes away never takes
// the process with it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "base/config.h"
#include "server/board_cache.h"
#include "server/rendered_pages.h"
#include "server/query_text.h"
#include "server/result_limiter.h"
#include "server/server_metrics.h"
#include "server/store/score_store.h"

struct Reply {
  int status = 200;
  std::string contentType = "text/html; charset=utf-8";
  std::string body;
  std::string location;  // for 303
};

struct BoardSettings {
  AppConfig scoreBytes;           // the check mask, start byte and table the game sends with
  std::string senderKey;          // for SenderHash; never logged
  int resultsPerMinute = 20;
  int64_t utcOffsetSeconds = 0;
  int64_t boardCacheMs = 1000;    // how long a board slice is reused; 0: always read
};

class BoardService {
 public:
  // now: seconds since 1970 (the real clock in the server).
  BoardService(ScoreStore& store, BoardSettings settings, std::function<int64_t()> now);

  // GET /cgi-bin/gameres.pl: 303 to the board with the result marked, 400, 429 or 503.
  Reply TakeResult(const std::string& query, const std::string& senderAddress);
  // GET / and /scores/SKILL (skill from the path).
  Reply HomePage(const std::string& query);
  Reply BoardPage(int skill, const std::string& query);
  // GET /api/v1/scores and /api/v1/scores/around/ID.
  Reply ApiScores(const std::string& query);
  Reply ApiAround(const std::string& idText, const std::string& query);
  Reply Health();
  Reply Metrics();

  // The route's pattern for a path, for the metrics and the log.
  static std::string RouteOf(const std::string& path);

  ServerMetrics& Counters() { return metrics; }
  const BoardSettings& Settings() const { return settings; }

 private:
  template <typename Call>
  auto Timed(const char* call, Call&& body);
  // A board slice, from the cache when it is fresh there.
  std::shared_ptr<const ::BoardPage> ReadBoard(const BoardQuery& query);
  // The page made from these slices: kept, or made by make() and kept.
  template <typename Make>
  std::string PageFrom(const std::string& key, const PageSources& from, Make&& make);

  ScoreStore& store;
  const BoardSettings settings;
  const std::function<int64_t()> now;
  ResultLimiter limiter;
  BoardCache cache;
  RenderedPages rendered;
  ServerMetrics metrics;
};
