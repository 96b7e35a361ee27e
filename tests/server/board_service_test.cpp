// The board's routes over a real SQLite store, on a clock the test sets.
#include "server/board_service.h"

#include <gtest/gtest.h>

#include <memory>

#include "base/score_encoding.h"
#include "server/board_clock.h"
#include "temp_folder.h"

namespace {

// The sending helper and the service's scoreBytes both use this one config; with two different
// ones, good results could fail to decode.
const AppConfig Game = DefaultConfig("/game");

int64_t Unix(int64_t year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  return DaysFromCivil({year, month, day}) * 86400 + hour * 3600 + minute * 60 + second;
}

// Builds the address as the game does and keeps what follows the question mark, the form
// TakeResult reads. Groups "1", "2" and "3" land on skills 0, 1 and 2: novice, expert and master.
std::string SentQuery(int32_t score, const char* group, const std::string& name) {
  const std::string address = BestResultAddress(score, group, name, Game);
  return address.substr(address.find('?') + 1);
}

// Each test gets its own folder, store and service, so ids and counts start afresh. Tests move the
// clock by setting now, and send through the same TakeResult that the route uses.
class BoardServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal check in SetUp keeps the test body from running, so no test goes on without a folder
    // for its database.
    ASSERT_FALSE(folder.Path().empty());
    store = OpenScoreStore("sqlite:" + folder.Path() + "/scores.sqlite");
    Restart(0);
  }

  // A fresh service (and limiter) over the same store.
  void Restart(int resultsPerMinute) {
    BoardSettings settings;
    settings.scoreBytes = Game;
    settings.senderKey = std::string(32, 'k');
    settings.resultsPerMinute = resultsPerMinute;
    settings.boardCacheMs = 0;  // every read sees the rows just sent
    // The clock reads the fixture's now at each call, so a test can move time without building a
    // new service.
    service = std::make_unique<BoardService>(*store, settings, [this] { return now; });
  }

  // Sends a result at the clock's time; the id the redirect marks, or 0.
  int64_t Send(int32_t score, const char* group, const std::string& name, const std::string& from = "198.51.100.1") {
    // Without another address given, all sends come from one sender, which matters to both the
    // limit and the check for repeats.
    const Reply reply = service->TakeResult(SentQuery(score, group, name), from);
    if (reply.status != 303) return 0;
    const size_t mark = reply.location.find("&mark=");
    // The location ends like &mark=41#r41. Six characters skip the key, and stoll stops at the #,
    // giving 41. This relies on each 303 carrying a mark.
    return std::stoll(reply.location.substr(mark + 6));
  }

  // Members are destroyed from last to first: the service goes before the store it was built on,
  // and the store before the folder that holds its file.
  TempFolder folder{"plinket-board-"};
  std::unique_ptr<ScoreStore> store;
  std::unique_ptr<BoardService> service;
  int64_t now = Unix(2026, 12, 16, 12);
};

TEST_F(BoardServiceTest, ASentResultIsStoredAndMarkedOnItsBoard) {
  now = Unix(2026, 12, 16, 12);
  ASSERT_NE(Send(900, "2", "Ann"), 0);
  const Reply reply = service->TakeResult(SentQuery(400, "2", "Bo"), "198.51.100.2");
  ASSERT_EQ(reply.status, 303);
  // This still holds the fragment, such as 2#r2, so the next check cuts it at the # and expects
  // the same id in both places.
  const std::string id = reply.location.substr(reply.location.find("&mark=") + 6);
  EXPECT_EQ(reply.location, "/scores/expert?period=week&mark=" + id.substr(0, id.find('#')) + "#r" +
                                id.substr(0, id.find('#')));
  // Follows the redirect as a browser would: the path's skill goes in as a number, and only the
  // text between ? and # is passed on as the query.
  const Reply board = service->BoardPage(1, reply.location.substr(reply.location.find('?') + 1, reply.location.find('#') - reply.location.find('?') - 1));
  EXPECT_EQ(board.status, 200);
  EXPECT_NE(board.body.find("#2 of 2 on Expert this week"), std::string::npos);
  const std::vector<StoredResult> all = store->All();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[1].name, "Bo");
  EXPECT_EQ(all[1].skill, 1);
  EXPECT_EQ(all[1].receivedUnix, now);
  // The sender is kept as a 32-character hash that does not show the address and differs between
  // the two senders.
  EXPECT_EQ(all[1].senderHash.size(), 32u);
  EXPECT_EQ(all[1].senderHash.find("198.51"), std::string::npos);
  EXPECT_NE(all[0].senderHash, all[1].senderHash);
}

TEST_F(BoardServiceTest, EveryRefusalStoresNothing) {
  // A query that would be taken, used as the base for two of the broken ones below. Its first six
  // characters, g=plk&, are swapped for another g in one, and a stray digit is added at the end of
  // the other.
  const std::string good = SentQuery(12, "3", "Ann");
  // The others are well encoded but carry a group without a skill, a score of 0, a name of 65
  // characters or one with a tab, or they have an e that cannot be decoded.
  for (const std::string& query : {std::string("g=plk"), "g=xx&" + good.substr(6), good + "1",
                                   SentQuery(12, "4", "Ann"), SentQuery(0, "1", "Ann"),
                                   SentQuery(12, "1", std::string(65, 'n')), SentQuery(12, "1", "a\tb"),
                                   std::string("g=plk&e=999"), std::string("g=plk&e=%")}) {
    const Reply reply = service->TakeResult(query, "198.51.100.1");
    EXPECT_EQ(reply.status, 400) << query;
    EXPECT_NE(reply.body.find("The result was not taken: "), std::string::npos) << query;
  }
  EXPECT_TRUE(store->All().empty());
  // The counter must be listed even at 0, not first appear with the first stored result.
  EXPECT_NE(service->Metrics().body.find("plinket_results_stored_total 0\n"), std::string::npos);
}

TEST_F(BoardServiceTest, TheSameResultSentAgainWithinADayIsStoredOnce) {
  now = Unix(2026, 12, 16, 12);
  const int64_t first = Send(500, "1", "Cy");
  now += 3600;
  // An hour later the repeat is answered with the first one's id, so the player still reaches the
  // marked row though nothing new was stored.
  EXPECT_EQ(Send(500, "1", "Cy"), first);
  EXPECT_EQ(store->All().size(), 1u);
  // Now 25 hours after the stored result and 24 after the repeat, so the next send is a new row.
  // Only the middle send counts as a duplicate.
  now += 86400;
  const int64_t later = Send(500, "1", "Cy");
  EXPECT_NE(later, first);
  EXPECT_EQ(store->All().size(), 2u);
  EXPECT_NE(service->Metrics().body.find("plinket_results_duplicate_total 1\n"), std::string::npos);
}

// The names on a board of the novice skill for a period at the clock's time.
std::vector<std::string> NamesOf(const Reply& reply) {
  std::vector<std::string> names;
  for (size_t at = reply.body.find("\"name\":\""); at != std::string::npos; at = reply.body.find("\"name\":\"", at + 1)) {
    // Eight is the length of the key with its quotes and colon. The name is read up to the next
    // quote, so this suits only names without a quote in them.
    const size_t start = at + 8;
    names.push_back(reply.body.substr(start, reply.body.find('"', start) - start));
  }
  return names;
}

TEST_F(BoardServiceTest, PeriodsCountFromTheBoardsMidnightAndMonday) {
  // This has the highest score, so if a period let it in, it would come first in the list.
  now = Unix(2026, 11, 30, 23, 59, 59);  // the month before
  Send(300, "1", "november");
  now = Unix(2026, 12, 20, 23, 59, 59);  // Sunday, the last second of the week
  Send(100, "1", "sunday");
  // Checked before Monday's result is sent, so that Sunday's is the latest row while its own week,
  // day and month still run.
  for (const char* period : {"week", "today", "month"})
    EXPECT_EQ(NamesOf(service->ApiScores(std::string("skill=novice&period=") + period)),
              std::vector<std::string>{"sunday"})
        << period << " on Sunday 23:59:59";
  now = Unix(2026, 12, 21, 0, 0, 0);     // Monday
  Send(200, "1", "monday");

  // Each pair of times sits on either side of an edge: a period takes in its first second, so
  // Monday 00:00:00 is already the new week. Names come by falling score, 300, 200, 100, and not
  // by time.
  const struct {
    int64_t at;
    const char* period;
    std::vector<std::string> names;
  } cases[] = {
      {Unix(2026, 12, 21, 0, 0, 0), "week", {"monday"}},
      {Unix(2026, 12, 21, 0, 0, 0), "today", {"monday"}},
      {Unix(2026, 12, 21, 0, 0, 0), "month", {"monday", "sunday"}},
      {Unix(2026, 12, 21, 0, 0, 0), "all", {"november", "monday", "sunday"}},
      {Unix(2026, 12, 21, 23, 59, 59), "today", {"monday"}},
      {Unix(2026, 12, 22, 0, 0, 0), "today", {}},
      {Unix(2026, 12, 27, 23, 59, 59), "week", {"monday"}},
      {Unix(2026, 12, 28, 0, 0, 0), "week", {}},
      {Unix(2027, 1, 1, 0, 0, 0), "month", {}},
  };
  for (const auto& c : cases) {
    // Nothing more is sent from here on; only the clock moves, so each change in the lists comes
    // from the period's start.
    now = c.at;
    const Reply reply = service->ApiScores(std::string("skill=novice&period=") + c.period);
    ASSERT_EQ(reply.status, 200);
    EXPECT_EQ(NamesOf(reply), c.names) << c.period << " at " << IsoTimeUtc(c.at);
    // The comma closes the number, so that a total of 1 does not also match 10 or 12.
    EXPECT_NE(reply.body.find("\"total\":" + std::to_string(c.names.size()) + ","), std::string::npos);
  }
}

TEST_F(BoardServiceTest, PagesAndOffsetsGiveTheRowsAroundTheirEdges) {
  // Scores rise with i, so name p<i> stands at rank 106 - i: p105 is first, p5 is 101st and p1
  // last. Ids follow the order of sending, so p<i> also has id i.
  for (int i = 1; i <= 105; ++i) Send(1000 + i, "3", "p" + std::to_string(i), "198.51.100." + std::to_string(i % 50));
  const Reply second = service->BoardPage(2, "page=2");
  ASSERT_EQ(second.status, 200);
  EXPECT_NE(second.body.find("<td class=\"num\">101</td><td class=\"name\">p5</td>"), std::string::npos);
  EXPECT_NE(second.body.find("<td class=\"num\">105</td><td class=\"name\">p1</td>"), std::string::npos);
  EXPECT_EQ(second.body.find("<td class=\"num\">100</td>"), std::string::npos);
  EXPECT_NE(second.body.find("105 results"), std::string::npos);
  const Reply first = service->BoardPage(2, "");
  EXPECT_NE(first.body.find("<td class=\"num\">100</td><td class=\"name\">p6</td>"), std::string::npos);
  EXPECT_EQ(first.body.find("<td class=\"num\">101</td>"), std::string::npos);
  EXPECT_NE(first.body.find("page=2\">places 101 on"), std::string::npos);

  // Offset 102 skips ranks 1 to 102, so the three rows are ranks 103 to 105, beginning with p3,
  // whose id is 3.
  const Reply api = service->ApiScores("skill=master&limit=3&offset=102");
  EXPECT_NE(api.body.find("\"total\":105,\"results\":[{\"id\":3,\"rank\":103,\"name\":\"p3\""), std::string::npos)
      << api.body;
  EXPECT_NE(api.body.find("\"rank\":105,\"name\":\"p1\""), std::string::npos);
  // An offset equal to the total is no error: the list is empty and the total still given.
  EXPECT_NE(service->ApiScores("skill=master&offset=105").body.find("\"total\":105,\"results\":[]}"), std::string::npos);

  // A mark far down the board opens the page that holds it.
  const Reply marked = service->BoardPage(2, "mark=2");
  // Id 2 is p2 at rank 104, which lies on the second page though the query named no page.
  EXPECT_NE(marked.body.find("#104 of 105 on Master all time"), std::string::npos);
  EXPECT_NE(marked.body.find("<tr class=\"mark\" id=\"r2\"><td class=\"num\">104</td>"), std::string::npos);
  // The same mark on another skill's board is no mark there.
  EXPECT_EQ(service->BoardPage(0, "mark=2").body.find("class=\"mark\""), std::string::npos);

  // Radius 1 around rank 104 gives ranks 103 to 105, so 102 must be absent.
  const Reply around = service->ApiAround("2", "radius=1");
  EXPECT_EQ(around.status, 200);
  EXPECT_NE(around.body.find("\"rank\":103"), std::string::npos);
  EXPECT_NE(around.body.find("\"rank\":105"), std::string::npos);
  EXPECT_EQ(around.body.find("\"rank\":102"), std::string::npos);
  // An id that is unknown and one that is no number both answer 404, while a radius out of bounds
  // is a bad request.
  EXPECT_EQ(service->ApiAround("999", "").status, 404);
  EXPECT_EQ(service->ApiAround("x", "").status, 404);
  EXPECT_EQ(service->ApiAround("2", "radius=51").status, 400);
}

TEST_F(BoardServiceTest, TheLimitTurnsAwayTheResultPastItAndTheNextMinuteGetsThrough) {
  Restart(2);
  now = Unix(2026, 12, 16, 12, 0, 10);
  EXPECT_NE(Send(1, "1", "a"), 0);
  EXPECT_NE(Send(2, "1", "b"), 0);
  const Reply limited = service->TakeResult(SentQuery(3, "1", "c"), "198.51.100.1");
  EXPECT_EQ(limited.status, 429);
  EXPECT_NE(Send(4, "1", "d", "198.51.100.9"), 0) << "another address has its own limit";
  // Only 50 seconds after the first send, yet a new minute: the count belongs to the clock's
  // minute and not to the last 60 seconds.
  now = Unix(2026, 12, 16, 12, 1, 0);
  // The result refused before is taken now, which makes four rows: a, b, d and c.
  EXPECT_NE(Send(3, "1", "c"), 0);
  EXPECT_EQ(store->All().size(), 4u);
  EXPECT_NE(service->Metrics().body.find("plinket_results_limited_total 1\n"), std::string::npos);
}

TEST_F(BoardServiceTest, HiddenNamesLeaveTheBoards) {
  Send(10, "1", "keep");
  Send(20, "1", "<hide me>");
  // SetHidden takes the name as it was sent, unescaped, and returns how many results it changed.
  EXPECT_EQ(store->SetHidden("<hide me>", true), 1);
  const Reply page = service->BoardPage(0, "");
  // Searched without the angle brackets, since the page would write those escaped and a search for
  // the raw name would pass even if the row were shown.
  EXPECT_EQ(page.body.find("hide me"), std::string::npos);
  EXPECT_NE(page.body.find("keep"), std::string::npos);
  EXPECT_NE(service->HomePage("").body.find("keep"), std::string::npos);
  EXPECT_EQ(service->HomePage("period=year").status, 400);
  EXPECT_EQ(service->Health().status, 200);
}

}  // namespace
