/*
 * Turns the query a game sends into either a checked result or one refusal. CheckSentQuery splits
 * the query and passes g and e to CheckSentResult, which decodes the digits and then tests the
 * fields in a fixed order, stopping at the first fault. That order decides which refusal a sender
 * with several faults is told. One table supplies both the metrics code and the sentence for a
 * refusal.
 */
#include "server/sent_result.h"

#include <vector>

#include "base/score_encoding.h"
#include "platform/latin1.h"
#include "server/query_text.h"

namespace {

constexpr int64_t HighestScore = 2147483647;  // the game's score is a signed 32-bit number

struct RefusalWords {
  ResultRefusal refusal;
  const char* code;
  const char* text;
};
const RefusalWords RefusalTable[] = {
    {ResultRefusal::None, "none", "accepted"},
    {ResultRefusal::BadQuery, "bad_query", "the address's query does not read"},
    {ResultRefusal::UnknownGame, "unknown_game", "the game is not plk"},
    {ResultRefusal::NoResult, "no_result", "there is no result (e) in the address"},
    {ResultRefusal::TooLong, "too_long", "the result is too long"},
    {ResultRefusal::NotDigits, "not_digits", "the result holds something other than digits"},
    {ResultRefusal::PartialGroup, "partial_group", "the result's digits are not in groups of three"},
    {ResultRefusal::GroupOver255, "group_over_255", "a group of digits is above 255"},
    {ResultRefusal::TooShort, "too_short", "the result is too short"},
    {ResultRefusal::BadCheckBytes, "bad_check_bytes", "the check bytes do not match"},
    {ResultRefusal::NotFiveFields, "not_five_fields", "the result does not hold its five fields"},
    {ResultRefusal::NotFromGame, "not_from_game", "the result does not come from Plinket"},
    {ResultRefusal::ScoreOutOfRange, "score_out_of_range", "the score is out of range"},
    {ResultRefusal::UnknownGroup, "unknown_group", "the skill group is unknown"},
    {ResultRefusal::NameControl, "name_control", "the name holds control characters"},
    {ResultRefusal::NameTooLong, "name_too_long", "the name is longer than 64 characters"},
};

// A refusal without a row gets the first one, "none" and "accepted", so a new enumerator needs a
// row of its own.
const RefusalWords& WordsOf(ResultRefusal refusal) {
  for (const RefusalWords& words : RefusalTable)
    if (words.refusal == refusal) return words;
  return RefusalTable[0];
}

// The decoder's faults keep their meaning here, with missing check bytes reported as a text that
// is too short. A value outside the listed cases still ends as a refusal, not as None.
ResultRefusal RefusalFor(ScoreTextFault fault) {
  switch (fault) {
    case ScoreTextFault::None: return ResultRefusal::None;
    case ScoreTextFault::NotDigits: return ResultRefusal::NotDigits;
    case ScoreTextFault::PartialGroup: return ResultRefusal::PartialGroup;
    case ScoreTextFault::GroupOver255: return ResultRefusal::GroupOver255;
    case ScoreTextFault::NoCheckBytes: return ResultRefusal::TooShort;
    case ScoreTextFault::BadCheckBytes: return ResultRefusal::BadCheckBytes;
  }
  return ResultRefusal::BadCheckBytes;
}

// Plain decimal as the game writes it: no sign, no leading zero, in range.
bool ParseScore(const std::string& text, int64_t& score) {
  // Ten digits are enough for 2147483647, and the cap keeps value at 9999999999 or below, which
  // int64_t holds. Refusing a leading zero also refuses "0" itself, so the lowest score is 1.
  if (text.empty() || text.size() > 10 || text[0] == '0') return false;
  int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  // The length test alone lets ten-digit numbers such as 2147483648 through; they stop here,
  // before score is written.
  if (value > HighestScore) return false;
  score = value;
  return true;
}

// The groups the game files under while a game is open: the skill counted from 1.
bool ParseGroup(const std::string& text, int& skill) {
  // Whole strings are compared, so "01" and "12" fail; "1" gives skill 0 and "3" gives 2.
  if (text == "1" || text == "2" || text == "3") {
    skill = text[0] - '1';
    return true;
  }
  return false;
}

// C0, DEL and the C1 range are control characters in Latin-1.
bool HasControl(const std::string& latin1) {
  // The bytes are read as unsigned: with a signed char, an accented letter such as 0xE9 would be
  // negative and count as below 0x20.
  for (unsigned char c : latin1)
    if (c < 0x20 || (c >= 0x7F && c < 0xA0)) return true;
  return false;
}

}  // namespace

ResultCheck CheckSentResult(const std::string& g, bool hasE, const std::string& e, const AppConfig& config) {
  ResultCheck check;
  // ParseScore and ParseGroup write straight into check.result, so a later refusal has to clear it
  // or it would carry a score and skill.
  auto refuse = [&check](ResultRefusal refusal) {
    check.refusal = refusal;
    check.result = SentResult{};
    return check;
  };
  if (g != "plk") return refuse(ResultRefusal::UnknownGame);
  if (!hasE) return refuse(ResultRefusal::NoResult);
  // Tested before decoding, so the length of the text to decode is bounded.
  if (e.size() > MaxResultDigits) return refuse(ResultRefusal::TooLong);
  std::string payload;
  const ScoreTextFault fault = DecodeScoreText(e, config, payload);
  if (fault != ScoreTextFault::None) return refuse(RefusalFor(fault));
  const std::vector<std::string> fields = ScorePayloadFields(payload);
  if (fields.size() != 5) return refuse(ResultRefusal::NotFiveFields);
  // The fields are score, group, name, "plk" and "exe"; the two fixed ones come first, so a text
  // from elsewhere is not blamed on its score.
  if (fields[3] != "plk" || fields[4] != "exe") return refuse(ResultRefusal::NotFromGame);
  if (!ParseScore(fields[0], check.result.score)) return refuse(ResultRefusal::ScoreOutOfRange);
  if (!ParseGroup(fields[1], check.result.skill)) return refuse(ResultRefusal::UnknownGroup);
  const std::string& name = fields[2];
  if (HasControl(name)) return refuse(ResultRefusal::NameControl);
  // Latin-1 has one byte per character, so size() counts characters only before the conversion: 64
  // accented letters take 128 bytes in UTF-8.
  if (name.size() > MaxNameCharacters) return refuse(ResultRefusal::NameTooLong);
  check.result.name = platform::Latin1ToUtf8(name);
  check.encodedText = e;
  return check;
}

ResultCheck CheckSentQuery(const std::string& query, const AppConfig& config) {
  const std::optional<QueryParams> params = ParseQueryText(query);
  if (!params) return ResultCheck{ResultRefusal::BadQuery, {}, {}};
  const QueryValue g = FindQueryValue(*params, "g");
  const QueryValue e = FindQueryValue(*params, "e");
  // A repeated g or e is refused instead of picking one of its values.
  if (g.repeated || e.repeated) return ResultCheck{ResultRefusal::BadQuery, {}, {}};
  return CheckSentResult(g.value, e.present, e.value, config);
}

const char* RefusalText(ResultRefusal refusal) { return WordsOf(refusal).text; }

const char* RefusalCode(ResultRefusal refusal) { return WordsOf(refusal).code; }
