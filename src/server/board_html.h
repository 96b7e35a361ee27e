#pragma once
// The board's pages in the game's own colours (those of its shipped games
// page). Plain HTML and CSS: nothing needs a script to be read, and every
// player's name is escaped.
#include <array>
#include <optional>
#include <string>

#include "server/board_names.h"
#include "server/query_text.h"
#include "server/store/score_store.h"

// Where a just-sent result stands, for the line above the board.
struct MarkedPlace {
  int64_t id = 0;
  int64_t rank = 0;
  int64_t total = 0;
};

struct BoardView {
  BoardAsk ask;                     // skill, period and the slice shown
  BoardPage page;                   // the rows of that slice and the period's total
  std::optional<MarkedPlace> marked;
  int64_t utcOffsetSeconds = 0;     // the board's clock, for the dates
};

// "#4 of 117 on Expert this week".
std::string MarkedPlaceText(const MarkedPlace& place, int skill, BoardPeriod period);

// /scores/SKILL: one skill's board for a period, one page of it.
std::string BoardPageHtml(const BoardView& view);

// /: the head of each skill's board for a period, linking to the full ones.
std::string HomePageHtml(BoardPeriod period, const std::array<BoardPage, BoardSkills>& heads,
                         int64_t utcOffsetSeconds);

// A short page for an answer that is not a board: 400, 404, 429 and the like.
std::string MessagePageHtml(const std::string& title, const std::string& message);
