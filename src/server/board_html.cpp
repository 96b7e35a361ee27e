/*
 * Builds whole HTML pages as strings from data that has already been read; nothing here touches
 * the store. Each page begins with PageStart, which leaves the main, body and html elements open,
 * and must close them at its end, through PageEnd or by itself. Links are made as plain addresses
 * and escaped where they are written into an attribute. Dates and the footer use the same UTC
 * offset, so the clock named below a board is the one its dates were reckoned by.
 */
#include "server/board_html.h"

#include <cstdio>

#include "server/board_clock.h"
#include "server/web_text.h"

namespace {

// The palette of the game's games page.
constexpr char PageStyle[] = R"(
  body { margin: 0; background: #0d004c; color: #e8e6ff; font: 16px/1.5 "Liberation Sans", Arial, sans-serif; }
  main { max-width: 760px; margin: 0 auto; padding: 24px 16px 40px; }
  h1 { font-size: 40px; margin: 0 0 8px; color: #ffd678; }
  h2 { color: #ffd678; margin: 28px 0 8px; border-bottom: 1px solid #5a4fa8; }
  a { color: #ffd678; }
  nav { display: flex; flex-wrap: wrap; gap: 8px; margin: 8px 0; }
  nav a, nav strong { padding: 4px 12px; border-radius: 12px; text-decoration: none; }
  nav a { background: #1f1570; }
  nav strong { background: #ccccff; color: #1f1570; }
  .panel { background: #1f1570; border-radius: 14px; padding: 8px 16px 12px; overflow-x: auto; }
  table { border-collapse: collapse; width: 100%; }
  th { text-align: left; color: #a9a3e0; font-weight: normal; border-bottom: 1px solid #5a4fa8; }
  td, th { padding: 4px 12px 4px 0; white-space: nowrap; }
  td.name { white-space: normal; overflow-wrap: anywhere; width: 60%; }
  td.num, th.num { text-align: right; font-variant-numeric: tabular-nums; }
  tr.mark td { background: #ccccff; color: #1f1570; font-weight: bold; }
  .placed { background: #ccccff; color: #1f1570; border-radius: 10px; padding: 8px 14px; font-weight: bold; }
  .pager { display: flex; justify-content: space-between; margin-top: 8px; }
  footer { margin-top: 32px; font-size: 13px; color: #a9a3e0; }
  @media (max-width: 480px) {
    h1 { font-size: 30px; }
    td, th { padding: 4px 6px 4px 0; }
    td.date, th.date { display: none; }
  }
)";

// Escapes the title itself, so callers pass it as plain text; escaping it beforehand would show
// the entities to the reader. PageStyle goes in as it stands, so no outside text may be put into
// it.
std::string PageStart(const std::string& title) {
  return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" +
         HtmlEscape(title) + "</title>\n<style>" + PageStyle + "</style>\n</head>\n<body>\n<main>\n";
}

std::string PageEnd(int64_t utcOffsetSeconds) {
  std::string clock = "UTC";
  if (utcOffsetSeconds != 0) {
    // The sign is written apart from the digits, so hours and minutes are taken from the
    // magnitude: -19800 gives 330 minutes and "UTC-05:30".
    const int64_t minutes = (utcOffsetSeconds < 0 ? -utcOffsetSeconds : utcOffsetSeconds) / 60;
    char text[32];
    std::snprintf(text, sizeof text, "UTC%c%02lld:%02lld", utcOffsetSeconds < 0 ? '-' : '+',
                  static_cast<long long>(minutes / 60), static_cast<long long>(minutes % 60));
    clock = text;
  }
  return "<footer>Days, weeks (Monday to Sunday) and months by " + clock +
         ". Results are sent from the game's best scores.</footer>\n</main>\n</body>\n</html>\n";
}

std::string BoardPath(int skill, BoardPeriod period, int64_t page = 1) {
  std::string path = std::string("/scores/") + SkillSlug(skill) + "?period=" + PeriodSlug(period);
  // The first page goes without a page key, so it has one address whether it is reached from the
  // period links or from the pager. A page of 0 or less also leads there.
  if (page > 1) path += "&page=" + std::to_string(page);
  return path;
}

// Links to each choice, the current one as plain bold text.
std::string SkillNav(int current, BoardPeriod period) {
  std::string nav = "<nav>";
  for (int skill = 0; skill < BoardSkills; ++skill) {
    if (skill == current)
      nav += std::string("<strong>") + SkillTitle(skill) + "</strong>";
    else
      nav += "<a href=\"" + HtmlEscape(BoardPath(skill, period)) + "\">" + SkillTitle(skill) + "</a>";
  }
  return nav + "</nav>\n";
}

// The caller supplies the address for a period, which lets the home page and the skill boards
// share this row of links. linkOf must return the address unescaped, since it is escaped here.
template <typename LinkOf>
std::string PeriodNav(BoardPeriod current, LinkOf linkOf) {
  std::string nav = "<nav>";
  for (BoardPeriod period : BoardPeriods) {
    if (period == current)
      nav += std::string("<strong>") + PeriodTitle(period) + "</strong>";
    else
      nav += "<a href=\"" + HtmlEscape(linkOf(period)) + "\">" + PeriodTitle(period) + "</a>";
  }
  return nav + "</nav>\n";
}

// A markedId of 0 is what callers pass when no row is to be marked. The marked row gets the id "r"
// plus its number, which is the fragment that TakeResult's redirect ends in, so the browser
// scrolls to it; changing one means changing the other.
std::string RowsTable(const BoardPage& page, int64_t markedId, int64_t utcOffsetSeconds) {
  if (page.rows.empty()) return "<p>No results yet.</p>\n";
  std::string table =
      "<table>\n<tr><th class=\"num\">#</th><th>Name</th><th class=\"num\">Score</th>"
      "<th class=\"date\">Date</th></tr>\n";
  for (const BoardRow& row : page.rows) {
    table += row.id == markedId ? "<tr class=\"mark\" id=\"r" + std::to_string(row.id) + "\">" : "<tr>";
    table += "<td class=\"num\">" + std::to_string(row.rank) + "</td><td class=\"name\">" + HtmlEscape(row.name) +
             "</td><td class=\"num\">" + std::to_string(row.score) + "</td><td class=\"date\">" +
             BoardDate(row.receivedUnix, utcOffsetSeconds) + "</td></tr>\n";
  }
  return table + "</table>\n";
}

}  // namespace

std::string MarkedPlaceText(const MarkedPlace& place, int skill, BoardPeriod period) {
  return "#" + std::to_string(place.rank) + " of " + std::to_string(place.total) + " on " + SkillTitle(skill) + " " +
         PeriodTitle(period);
}

// Expects view.page to be the slice that view.ask describes already: rows are shown as given,
// while the pager is worked out from ask.offset and ask.limit. The limit must not be 0, as it is
// divided by.
std::string BoardPageHtml(const BoardView& view) {
  const BoardAsk& ask = view.ask;
  std::string html = PageStart(std::string("Plinket: ") + SkillTitle(ask.skill) + ", " + PeriodTitle(ask.period));
  html += "<h1>Plinket best scores</h1>\n";
  html += SkillNav(ask.skill, ask.period);
  html += PeriodNav(ask.period, [&](BoardPeriod period) { return BoardPath(ask.skill, period); });
  if (view.marked)
    html += "<p class=\"placed\">Your result: " + HtmlEscape(MarkedPlaceText(*view.marked, ask.skill, ask.period)) +
            "</p>\n";
  html += std::string("<h2>") + SkillTitle(ask.skill) + ", " + PeriodTitle(ask.period) + "</h2>\n";
  html += "<div class=\"panel\">\n" + RowsTable(view.page, view.marked ? view.marked->id : 0, view.utcOffsetSeconds);
  // Pages count from 1: offset 200 with a limit of 100 is page 3.
  const int64_t page = ask.offset / ask.limit + 1;
  const bool earlier = ask.offset > 0;
  // Compares with the rows really shown and not with the limit, so a short last page ends the
  // board: offset 100 with 17 rows of 117 has no later page. The sum is made in 64 bits to keep it
  // from overflowing.
  const bool later = ask.offset + static_cast<int64_t>(view.page.rows.size()) < view.page.total;
  if (earlier || later) {
    // Both spans are written even when one stays empty, because the pager spreads its children to
    // the two edges; with a single child the later link would move to the left.
    html += "<div class=\"pager\"><span>";
    // An offset smaller than the limit is held at place 1: offset 30 with a limit of 100 reads
    // "places 1 to 30", and its link, for page 0, becomes the first page's address.
    if (earlier)
      html += "<a href=\"" + HtmlEscape(BoardPath(ask.skill, ask.period, page - 1)) + "\">&laquo; places " +
              std::to_string(ask.offset - ask.limit + 1 > 0 ? ask.offset - ask.limit + 1 : 1) + " to " +
              std::to_string(ask.offset) + "</a>";
    html += "</span><span>";
    if (later)
      html += "<a href=\"" + HtmlEscape(BoardPath(ask.skill, ask.period, page + 1)) + "\">places " +
              std::to_string(ask.offset + ask.limit + 1) + " on &raquo;</a>";
    html += "</span></div>\n";
  }
  html += "<p>" + std::to_string(view.page.total) + (view.page.total == 1 ? " result" : " results") + "</p>\n";
  html += "</div>\n";
  return html + PageEnd(view.utcOffsetSeconds);
}

// heads is indexed by skill number, so its order must be that of the skill names. The link below
// each table gives the total for the whole period, which can be larger than the number of rows
// shown above it.
std::string HomePageHtml(BoardPeriod period, const std::array<BoardPage, BoardSkills>& heads,
                         int64_t utcOffsetSeconds) {
  std::string html = PageStart("Plinket best scores");
  html += "<h1>Plinket best scores</h1>\n";
  html += PeriodNav(period, [](BoardPeriod p) { return std::string("/?period=") + PeriodSlug(p); });
  for (int skill = 0; skill < BoardSkills; ++skill) {
    html += std::string("<h2>") + SkillTitle(skill) + "</h2>\n<div class=\"panel\">\n";
    html += RowsTable(heads[skill], 0, utcOffsetSeconds);
    html += "<p><a href=\"" + HtmlEscape(BoardPath(skill, period)) + "\">All " +
            std::to_string(heads[skill].total) + " " + SkillTitle(skill) + " results, " + PeriodTitle(period) +
            "</a></p>\n</div>\n";
  }
  return html + PageEnd(utcOffsetSeconds);
}

// Takes both texts unescaped. It closes the page itself instead of calling PageEnd, so it needs no
// UTC offset and has no footer about the clock.
std::string MessagePageHtml(const std::string& title, const std::string& message) {
  return PageStart("Plinket: " + title) + "<h1>" + HtmlEscape(title) + "</h1>\n<div class=\"panel\"><p>" +
         HtmlEscape(message) + "</p><p><a href=\"/\">The best scores</a></p></div>\n</main>\n</body>\n</html>\n";
}
