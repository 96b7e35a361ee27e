#pragma once
// A result as the game's best-scores dialog sends it (g=plk&e=DIGITS), decoded
// and checked field by field. A refusal names what was wrong in a few words,
// for the page the sender sees and for the metrics.
#include <cstdint>
#include <string>

#include "base/config.h"

enum class ResultRefusal {
  None,
  BadQuery,         // the query does not read, or gives g or e twice
  UnknownGame,      // g is not "plk"
  NoResult,         // no e
  TooLong,          // e longer than any result the game makes
  NotDigits,
  PartialGroup,
  GroupOver255,
  TooShort,
  BadCheckBytes,
  NotFiveFields,
  NotFromGame,      // the last two fields are not "plk" and "exe"
  ScoreOutOfRange,
  UnknownGroup,
  NameControl,
  NameTooLong,
};

// Names are at most this many characters, as the game's name box allows.
constexpr size_t MaxNameCharacters = 64;
// The digits of the longest result the game sends (a 64-character name), with room to spare.
constexpr size_t MaxResultDigits = 3 * 128;

struct SentResult {
  int skill = 0;         // 0 novice, 1 expert, 2 master
  int64_t score = 0;     // 1 to 2147483647
  std::string name;      // UTF-8 (the game's names are Latin-1 bytes)
};

struct ResultCheck {
  ResultRefusal refusal = ResultRefusal::None;
  SentResult result;
  std::string encodedText;   // e as received, when taken
};

// g and e as received (e absent: hasE false).
ResultCheck CheckSentResult(const std::string& g, bool hasE, const std::string& e, const AppConfig& config);

// The same from the query of the sending address.
ResultCheck CheckSentQuery(const std::string& query, const AppConfig& config);

// "the check bytes do not match" and the like, for the sender's page.
const char* RefusalText(ResultRefusal refusal);
// "bad_check_bytes" and the like, for metrics labels.
const char* RefusalCode(ResultRefusal refusal);
