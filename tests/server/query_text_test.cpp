/*
 * Checks how a request's query becomes a board ask. ParseQueryText splits and decodes the text
 * into pairs or refuses it whole, FindQueryValue looks up one key, and ParseBoardAsk turns the
 * pairs into an ask within bounds or an error. ParseResultId, which reads a single id, is checked
 * apart from these.
 */
#include "server/query_text.h"

#include <gtest/gtest.h>

namespace {

TEST(QueryText, DecodesPairsAndRefusesWhatDoesNotRead) {
  // Splitting comes before decoding, so %26 and %3D stay inside their value or key. An empty piece
  // between two & gives no pair, a key without = gets an empty value, and one broken escape
  // refuses the whole query.
  const struct {
    std::string query;
    std::optional<QueryParams> params;
  } cases[] = {
      {"", QueryParams{}},
      {"a=1&b=two", QueryParams{{"a", "1"}, {"b", "two"}}},
      {"a=%3Cb%3e+c&&flag", QueryParams{{"a", "<b> c"}, {"flag", ""}}},
      {"k%3D=v%26w", QueryParams{{"k=", "v&w"}}},
      {"a=%00", QueryParams{{"a", std::string(1, '\0')}}},
      {"a=%", std::nullopt},
      {"a=%4", std::nullopt},
      {"a=%g0", std::nullopt},
      {"%zz=1", std::nullopt},
      {std::string(MaxQueryBytes + 1, 'a'), std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseQueryText(c.query), c.params) << c.query;

  std::string many;
  // The & left at the end adds no pair, so this is exactly the greatest number allowed and one
  // more pair goes over it.
  for (size_t i = 0; i < MaxQueryParams; ++i) many += "k=" + std::to_string(i) + "&";
  EXPECT_TRUE(ParseQueryText(many).has_value());
  EXPECT_FALSE(ParseQueryText(many + "one=more").has_value());
}

TEST(QueryText, AKeyGivenTwiceIsNoValue) {
  const QueryParams params = {{"a", "1"}, {"b", "2"}, {"a", "3"}};
  EXPECT_TRUE(FindQueryValue(params, "a").repeated);
  // Neither the first nor the last value wins; the caller has to look at repeated to tell this
  // from an empty value.
  EXPECT_EQ(FindQueryValue(params, "a").value, "");
  EXPECT_EQ(FindQueryValue(params, "b").value, "2");
  EXPECT_FALSE(FindQueryValue(params, "c").present);
}

TEST(QueryText, BoardAsksReadWithinTheirBounds) {
  // A page is turned into an offset of (page - 1) * limit: page 3 of 100 gives 200, page 2 of 25
  // gives 25. Page 10002 would need 1000100, past the greatest offset of 1000000. The refused
  // cases leave the later fields at their defaults, as those are not compared.
  const struct {
    std::string query;
    std::optional<int> fixedSkill;
    bool good;
    int skill = 0;
    BoardPeriod period = BoardPeriod::AllTime;
    int limit = 0;
    int offset = 0;
    int64_t mark = 0;
  } cases[] = {
      {"skill=expert", std::nullopt, true, 1, BoardPeriod::AllTime, 100, 0, 0},
      {"skill=master&period=week&limit=10&offset=20", std::nullopt, true, 2, BoardPeriod::Week, 10, 20, 0},
      {"period=today&page=3", 0, true, 0, BoardPeriod::Today, 100, 200, 0},
      {"limit=25&page=2&mark=17", 1, true, 1, BoardPeriod::AllTime, 25, 25, 17},
      {"skill=novice&offset=1000000", std::nullopt, true, 0, BoardPeriod::AllTime, 100, 1000000, 0},
      {"skill=novice&limit=100", std::nullopt, true, 0, BoardPeriod::AllTime, 100, 0, 0},
      {"skill=master", 0, true, 0, BoardPeriod::AllTime, 100, 0, 0},  // the path's skill stands
      {"", std::nullopt, false},
      {"skill=Expert", std::nullopt, false},
      {"skill=expert&period=year", std::nullopt, false},
      {"skill=expert&limit=0", std::nullopt, false},
      {"skill=expert&limit=101", std::nullopt, false},
      {"skill=expert&limit=-1", std::nullopt, false},
      {"skill=expert&offset=1000001", std::nullopt, false},
      {"skill=expert&offset=99999999999999999999999", std::nullopt, false},
      {"skill=expert&offset=1&page=1", std::nullopt, false},
      {"page=0", 0, false},
      {"page=10002", 0, false},
      {"mark=0", 0, false},
      {"mark=x", 0, false},
      {"period=week&period=week", 0, false},
  };
  for (const auto& c : cases) {
    // The result is dereferenced unchecked, so each query in the table must be one that
    // ParseQueryText accepts.
    const BoardAskParse parse = ParseBoardAsk(*ParseQueryText(c.query), c.fixedSkill);
    ASSERT_EQ(parse.error.empty(), c.good) << c.query << ": " << parse.error;
    if (!c.good) continue;
    EXPECT_EQ(parse.ask.skill, c.skill) << c.query;
    EXPECT_EQ(parse.ask.period, c.period) << c.query;
    EXPECT_EQ(parse.ask.limit, c.limit) << c.query;
    EXPECT_EQ(parse.ask.offset, c.offset) << c.query;
    EXPECT_EQ(parse.ask.mark, c.mark) << c.query;
  }
}

TEST(QueryText, ResultIdsAreWholePositiveNumbers) {
  int64_t id = 0;
  EXPECT_TRUE(ParseResultId("42", id));
  EXPECT_EQ(id, 42);
  // Signs, trailing letters, exponents and numbers too large for 64 bits are refused, not read in
  // part.
  for (const char* bad : {"0", "", "-1", "4x", "1e3", "99999999999999999999"}) EXPECT_FALSE(ParseResultId(bad, id)) << bad;
}

}  // namespace
