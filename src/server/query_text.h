#pragma once
// The query of a request address, read by the server itself: every key and
// value %-decoded ('+' a space), bounded in length and count, and a malformed
// escape refused rather than guessed at.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "server/board_names.h"

using QueryParams = std::vector<std::pair<std::string, std::string>>;

constexpr size_t MaxQueryBytes = 4096;
constexpr size_t MaxQueryParams = 32;

// The pairs in order; nothing when the text breaks a bound or holds a bad escape.
std::optional<QueryParams> ParseQueryText(const std::string& query);

// The value of key when it appears exactly once; `repeated` tells a key given twice.
struct QueryValue {
  bool present = false;
  bool repeated = false;
  std::string value;
};
QueryValue FindQueryValue(const QueryParams& params, const std::string& key);

// A result id as a path gives it (/api/v1/scores/around/ID): 1 and up, decimal.
bool ParseResultId(const std::string& text, int64_t& id);

// A board asked for through the API or a page: which, and which slice of it.
struct BoardAsk {
  int skill = 0;
  BoardPeriod period = BoardPeriod::AllTime;
  int limit = 100;
  int offset = 0;
  int64_t mark = 0;   // a result to show marked (0: none)
};

constexpr int MaxBoardLimit = 100;
constexpr int MaxBoardOffset = 1000000;

struct BoardAskParse {
  std::string error;  // empty when the ask is good
  BoardAsk ask;
};

// skill (unless fixedSkill gives it, as a page's path does), period, limit,
// offset, page (pages: 1-based, limit rows each) and mark; unknown keys are ignored.
BoardAskParse ParseBoardAsk(const QueryParams& params, std::optional<int> fixedSkill);
