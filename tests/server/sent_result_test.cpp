/*
 * Tests the check of a result that arrives as a query string. A tab-separated payload gets check
 * bytes, is scrambled into digits and is put behind "g=plk&e="; CheckSentQuery undoes this and
 * gives either the result or a refusal. Digits and Query apply the encoding to whatever payload
 * they get, so a payload that breaks a rule still carries matching check bytes and reaches the
 * later checks.
 */
#include "server/sent_result.h"

#include <gtest/gtest.h>

#include <iterator>
#include <set>

#include "base/score_encoding.h"

namespace {

// Encoding and checking share this config, since the mask, the start byte and the table must be
// the same on both sides.
const AppConfig Game = DefaultConfig("/game");

// The digits the game sends for a payload it (or a forger) made.
std::string Digits(const std::string& payload) {
  return ScrambleScoreMessage(ScoreMessage(payload, Game.scoreCheckMask), Game.scoreStartByte, Game.scoreTable);
}

std::string Query(const std::string& payload) { return "g=plk&e=" + Digits(payload); }

// Groups "1" to "3" come back as skills 0 to 2, and a Latin-1 byte from 0xA0 up becomes two UTF-8
// bytes, as \xE9 becomes \xC3\xA9. The rows include the lowest and highest score, an empty name
// and one of 64 characters, the longest allowed. Markup passes unchanged, so escaping is left to
// whoever shows the name. The e after \xE9 is written \x65 because a plain e would be read as one
// more hex digit.
TEST(SentResult, TakesWhatTheGameSends) {
  const struct {
    int32_t score;
    const char* group;
    std::string latin1;
    int skill;
    std::string utf8;
  } cases[] = {
      {1, "1", "", 0, ""},
      {2147483647, "3", std::string(64, 'x'), 2, std::string(64, 'x')},
      {4200, "2", "Ren\xE9\x65", 1, "Ren\xC3\xA9\x65"},
      {77, "3", "\xA0\xFF", 2, "\xC2\xA0\xC3\xBF"},
      {5, "1", "<script>alert(1)</script>", 0, "<script>alert(1)</script>"},
  };
  for (const auto& c : cases) {
    const ResultCheck check = CheckSentQuery(Query(ScorePayload(c.score, c.group, c.latin1)), Game);
    ASSERT_EQ(check.refusal, ResultRefusal::None) << RefusalText(check.refusal) << " for " << c.latin1;
    EXPECT_EQ(check.result.skill, c.skill);
    EXPECT_EQ(check.result.score, c.score);
    EXPECT_EQ(check.result.name, c.utf8);
    // The kept text is the digits alone, without the "g=" and "e=" around them.
    EXPECT_EQ(check.encodedText, Digits(ScorePayload(c.score, c.group, c.latin1)));
  }
}

TEST(SentResult, RefusesEachFaultWithItsReason) {
  const std::string good = Digits(ScorePayload(12, "3", "Ann"));
  std::string badCheck = good;
  // Three digits make one byte, so index 5 is the last digit of the second group. Ending it in 0
  // or 1 keeps the group within 255 (250 becomes 251, 255 becomes 250), and the refusal is for the
  // check bytes and not for the range.
  badCheck[5] = badCheck[5] == '0' ? '1' : '0';
  // The limits are tried from just outside: 2147483648 is one past the largest signed 32-bit
  // score, groups "0" and "4" surround the good ones, and 65 characters are one too many. Forms
  // such as "012", "+12" and "03" are refused although their value would be in range.
  const struct {
    std::string query;
    ResultRefusal refusal;
  } cases[] = {
      {"g=xyz&e=" + good, ResultRefusal::UnknownGame},
      {"e=" + good, ResultRefusal::UnknownGame},
      {"g=plk", ResultRefusal::NoResult},
      {"g=plk&e=" + good + "&e=" + good, ResultRefusal::BadQuery},
      {"g=plk&g=plk&e=" + good, ResultRefusal::BadQuery},
      {"g=plk&e=%zz", ResultRefusal::BadQuery},
      {"g=plk&e=" + std::string(MaxResultDigits + 3, '0'), ResultRefusal::TooLong},
      {"g=plk&e=12x", ResultRefusal::NotDigits},
      {"g=plk&e=" + good + "1", ResultRefusal::PartialGroup},
      {"g=plk&e=256" + good.substr(3), ResultRefusal::GroupOver255},
      {"g=plk&e=", ResultRefusal::TooShort},
      {"g=plk&e=" + badCheck, ResultRefusal::BadCheckBytes},
      {Query("12\t3\tAnn\tplk"), ResultRefusal::NotFiveFields},
      {Query("12\t3\tA\tnn\tplk\texe"), ResultRefusal::NotFiveFields},
      {Query("12\t3\tAnn\tplk\tbin"), ResultRefusal::NotFromGame},
      {Query("12\t3\tAnn\tzip\texe"), ResultRefusal::NotFromGame},
      {Query(ScorePayload(0, "3", "Ann")), ResultRefusal::ScoreOutOfRange},
      {Query(ScorePayload(-5, "3", "Ann")), ResultRefusal::ScoreOutOfRange},
      {Query("2147483648\t3\tAnn\tplk\texe"), ResultRefusal::ScoreOutOfRange},
      {Query("012\t3\tAnn\tplk\texe"), ResultRefusal::ScoreOutOfRange},
      {Query("+12\t3\tAnn\tplk\texe"), ResultRefusal::ScoreOutOfRange},
      {Query(ScorePayload(12, "0", "Ann")), ResultRefusal::UnknownGroup},
      {Query(ScorePayload(12, "4", "Ann")), ResultRefusal::UnknownGroup},
      {Query(ScorePayload(12, "03", "Ann")), ResultRefusal::UnknownGroup},
      {Query(ScorePayload(12, "3", "An\x01n")), ResultRefusal::NameControl},
      {Query(ScorePayload(12, "3", "An\x7Fn")), ResultRefusal::NameControl},
      {Query(ScorePayload(12, "3", "An\x85n")), ResultRefusal::NameControl},
      {Query(ScorePayload(12, "3", "Ann\n")), ResultRefusal::NameControl},
      {Query(ScorePayload(12, "3", std::string(65, 'x'))), ResultRefusal::NameTooLong},
  };
  for (const auto& c : cases) {
    const ResultCheck check = CheckSentQuery(c.query, Game);
    EXPECT_EQ(check.refusal, c.refusal) << c.query << ": got " << RefusalText(check.refusal);
    // A refusal must leave these empty, so that a caller cannot pick up a half-checked name or
    // text.
    EXPECT_EQ(check.result.name, "") << c.query;
    EXPECT_EQ(check.encodedText, "") << c.query;
  }
}

TEST(SentResult, EveryRefusalHasItsOwnWords) {
  const ResultRefusal all[] = {
      ResultRefusal::BadQuery,        ResultRefusal::UnknownGame,  ResultRefusal::NoResult,
      ResultRefusal::TooLong,         ResultRefusal::NotDigits,    ResultRefusal::PartialGroup,
      ResultRefusal::GroupOver255,    ResultRefusal::TooShort,     ResultRefusal::BadCheckBytes,
      ResultRefusal::NotFiveFields,   ResultRefusal::NotFromGame,  ResultRefusal::ScoreOutOfRange,
      ResultRefusal::UnknownGroup,    ResultRefusal::NameControl,  ResultRefusal::NameTooLong,
  };
  // A set keeps one copy of equal strings, so two refusals with the same words or code would make
  // it smaller than the list.
  std::set<std::string> texts, codes;
  for (ResultRefusal refusal : all) {
    texts.insert(RefusalText(refusal));
    codes.insert(RefusalCode(refusal));
  }
  EXPECT_EQ(texts.size(), std::size(all));
  EXPECT_EQ(codes.size(), std::size(all));
  EXPECT_EQ(texts.count("accepted"), 0u);
}

}  // namespace
