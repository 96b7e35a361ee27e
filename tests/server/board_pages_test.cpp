// The board's HTML and JSON from given rows.
#include <gtest/gtest.h>

#include "server/board_html.h"
#include "server/board_json.h"

namespace {

// The total is given apart from the rows, as a page is only a slice: a board of 117 results can be
// tested with two rows.
BoardPage Rows(int64_t total, std::initializer_list<BoardRow> rows) { return BoardPage{total, rows}; }

const int64_t Dec19 = 1797638400;  // 2026-12-19T00:00:00Z

TEST(BoardPages, NamesShowAsTextNeverAsMarkup) {
  BoardView view;
  view.ask.skill = 1;
  view.page = Rows(1, {{7, 1, "<script>alert(1)</script>", 500, Dec19}});
  const std::string html = BoardPageHtml(view);
  // The whole page is searched, so this also requires that the page carries no script element of
  // its own.
  EXPECT_EQ(html.find("<script"), std::string::npos);
  EXPECT_NE(html.find("&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos);
  EXPECT_NE(html.find("2026-12-19"), std::string::npos);
  const std::string home = HomePageHtml(BoardPeriod::Week, {Rows(1, {{7, 1, "<b>x", 5, Dec19}}), {}, {}}, 0);
  EXPECT_EQ(home.find("<b>x"), std::string::npos);
  EXPECT_NE(home.find("&lt;b&gt;x"), std::string::npos);
  EXPECT_EQ(MessagePageHtml("<t>", "<m>").find("<m>"), std::string::npos);
}

TEST(BoardPages, AMarkedResultSaysWhereItStands) {
  BoardView view;
  view.ask.skill = 1;
  view.ask.period = BoardPeriod::Week;
  view.page = Rows(117, {{40, 3, "Ann", 900, Dec19}, {41, 4, "Bo", 800, Dec19}});
  // In both the row and the mark the id comes first and the rank second. Id 41 stands at rank 4,
  // so the text says #4 while the row's anchor is r41.
  view.marked = MarkedPlace{41, 4, 117};
  EXPECT_EQ(MarkedPlaceText(*view.marked, 1, BoardPeriod::Week), "#4 of 117 on Expert this week");
  const std::string html = BoardPageHtml(view);
  EXPECT_NE(html.find("#4 of 117 on Expert this week"), std::string::npos);
  EXPECT_NE(html.find("<tr class=\"mark\" id=\"r41\">"), std::string::npos);
  // Row 40 is on the page too but must have no anchor, as only the marked row gets one.
  EXPECT_EQ(html.find("id=\"r40\""), std::string::npos);
}

TEST(BoardPages, PagerLinksOnlyWhereThereAreRows) {
  // An earlier link is due when the offset is above 0, a later one when offset plus rows is below
  // the total: 0 + 100 < 101 gives one, 100 + 1 < 101 does not.
  const struct {
    int offset;
    int rows;
    int64_t total;
    bool earlier;
    bool later;
  } cases[] = {
      {0, 100, 100, false, false},
      {0, 100, 101, false, true},
      {100, 1, 101, true, false},
      {100, 100, 350, true, true},
      {0, 0, 0, false, false},
  };
  for (const auto& c : cases) {
    BoardView view;
    view.ask.skill = 2;
    view.ask.offset = c.offset;
    for (int i = 0; i < c.rows; ++i) view.page.rows.push_back({i + 1, c.offset + i + 1, "n", 10, Dec19});
    view.page.total = c.total;
    const std::string html = BoardPageHtml(view);
    const int page = c.offset / 100 + 1;
    // The link back to the first page has no page parameter. From offset 100, which is page 2, the
    // address ends at period=all; from page 3 it would end in &amp;page=2.
    EXPECT_EQ(html.find("/scores/master?period=all" + std::string(page - 1 > 1 ? "&amp;page=" + std::to_string(page - 1) : "") + "\">&laquo;") != std::string::npos,
              c.earlier)
        << c.offset << " " << c.total;
    EXPECT_EQ(html.find("page=" + std::to_string(page + 1) + "\">places") != std::string::npos, c.later)
        << c.offset << " " << c.total;
  }
}

TEST(BoardPages, JsonCarriesTotalsRanksAndEscapedNames) {
  BoardAsk ask;
  ask.skill = 2;
  ask.period = BoardPeriod::Today;
  ask.limit = 2;
  ask.offset = 4;
  const std::string json =
      BoardJson(ask, Dec19, Rows(9, {{3, 5, "A \"q\"", 70, Dec19 + 61}, {8, 6, "b\\", 60, Dec19}}));
  // The whole text is compared, so key order and the closing newline count too. Offset 4 puts the
  // first row at rank 5, and 61 seconds past midnight reads 00:01:01.
  EXPECT_EQ(json,
            "{\"skill\":\"master\",\"period\":\"today\",\"since\":\"2026-12-19T00:00:00Z\",\"limit\":2,\"offset\":4,"
            "\"total\":9,\"results\":[{\"id\":3,\"rank\":5,\"name\":\"A \\\"q\\\"\",\"score\":70,"
            "\"received\":\"2026-12-19T00:01:01Z\"},{\"id\":8,\"rank\":6,\"name\":\"b\\\\\",\"score\":60,"
            "\"received\":\"2026-12-19T00:00:00Z\"}]}\n");
  // An all-time ask has no start, so since is null and not a date in 1970.
  EXPECT_EQ(AroundJson(3, BoardPeriod::AllTime, 0, Rows(1, {})),
            "{\"id\":3,\"period\":\"all\",\"since\":null,\"total\":1,\"results\":[]}\n");
}

}  // namespace
