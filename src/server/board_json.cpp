/*
 * Writes the API's answers by joining strings, each ending in a newline. RowsJson and PeriodHead
 * return members without the braces around them, and BoardJson and AroundJson put these into one
 * object with their own keys. Names and messages go through JsonString, which supplies their
 * quotes; slugs are quoted by hand, being fixed words.
 */
#include "server/board_json.h"

#include "server/board_clock.h"
#include "server/web_text.h"

namespace {

std::string RowsJson(const BoardPage& page) {
  std::string json = "\"total\":" + std::to_string(page.total) + ",\"results\":[";
  bool first = true;
  for (const BoardRow& row : page.rows) {
    if (!first) json += ',';
    first = false;
    json += "{\"id\":" + std::to_string(row.id) + ",\"rank\":" + std::to_string(row.rank) +
            ",\"name\":" + JsonString(row.name) + ",\"score\":" + std::to_string(row.score) +
            ",\"received\":" + JsonString(IsoTimeUtc(row.receivedUnix)) + "}";
  }
  return json + "]";
}

std::string PeriodHead(BoardPeriod period, int64_t sinceUnix) {
  // A start of 0 is what PeriodSince gives for all time, so it is written as null and not as a
  // date in 1970.
  return std::string("\"period\":\"") + PeriodSlug(period) +
         "\",\"since\":" + (sinceUnix == 0 ? std::string("null") : JsonString(IsoTimeUtc(sinceUnix)));
}

}  // namespace

std::string BoardJson(const BoardAsk& ask, int64_t sinceUnix, const BoardPage& page) {
  return std::string("{\"skill\":\"") + SkillSlug(ask.skill) + "\"," + PeriodHead(ask.period, sinceUnix) + ",\"limit\":" + std::to_string(ask.limit) +
         ",\"offset\":" + std::to_string(ask.offset) + "," + RowsJson(page) + "}\n";
}

std::string AroundJson(int64_t id, BoardPeriod period, int64_t sinceUnix, const BoardPage& page) {
  return "{\"id\":" + std::to_string(id) + "," + PeriodHead(period, sinceUnix) + "," + RowsJson(page) + "}\n";
}

std::string ErrorJson(const std::string& message) { return "{\"error\":" + JsonString(message) + "}\n"; }
