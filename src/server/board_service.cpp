/*
 * Answers the server's requests: each handler parses its query, works out the period's start,
 * reads the store and returns a Reply. Failed reads and writes arrive as exceptions, which the
 * handlers turn into 503 answers. Unmarked boards pass through two stages, ReadBoard for the slice
 * and PageFrom for the text made from it, while marked boards and the rows around a result are
 * read from the store directly. Store calls run inside Timed, so their durations reach the
 * metrics.
 */
#include "server/board_service.h"

#include <array>
#include <chrono>
#include <exception>

#include "server/board_clock.h"
#include "server/board_html.h"
#include "server/board_json.h"
#include "server/sender_hash.h"
#include "server/sent_result.h"

namespace {

// A sent result lands on its skill's board of this period.
constexpr BoardPeriod PlacedPeriod = BoardPeriod::Week;
// The home page shows the head of each board.
constexpr int HomeRows = 10;
constexpr int MaxAroundRadius = 50;
constexpr char JsonType[] = "application/json";

Reply HtmlReply(int status, const std::string& title, const std::string& message) {
  Reply reply;
  reply.status = status;
  reply.body = MessagePageHtml(title, message);
  return reply;
}

// What a page of a board is made from besides its slice.
std::string AskKey(const char* form, const BoardAsk& ask) {
  // The form keeps an HTML page and a JSON answer for the same slice apart: "board 1 2 100 0" is
  // the page for expert, this week, limit 100, offset 0. The period's start and the mark are not
  // in the key: a new start reads a different slice, which is handed over beside the key, and
  // marked pages are not kept.
  return std::string(form) + " " + std::to_string(ask.skill) + " " + std::to_string(static_cast<int>(ask.period)) +
         " " + std::to_string(ask.limit) + " " + std::to_string(ask.offset);
}

Reply JsonReply(int status, std::string body) {
  Reply reply;
  reply.status = status;
  reply.contentType = JsonType;
  reply.body = std::move(body);
  return reply;
}

Reply Unavailable(bool json) {
  const char* message = "the board's database is not answering; try again in a moment";
  return json ? JsonReply(503, ErrorJson(message)) : HtmlReply(503, "Not available", message);
}

}  // namespace

// limiter and cache read this->settings because the parameter of that name has been moved from.
// Members are initialised in the order they are declared, so settings must stand before both in
// the class.
BoardService::BoardService(ScoreStore& store, BoardSettings settings, std::function<int64_t()> now)
    : store(store),
      settings(std::move(settings)),
      now(std::move(now)),
      limiter(this->settings.resultsPerMinute),
      cache(this->settings.boardCacheMs) {}

// Runs body and returns its result. The time is reported from Observe's destructor, so a call that
// throws is measured as well, and the exception goes on to the handler.
template <typename Call>
auto BoardService::Timed(const char* call, Call&& body) {
  const auto start = std::chrono::steady_clock::now();
  struct Observe {
    ServerMetrics& metrics;
    const char* call;
    std::chrono::steady_clock::time_point start;
    ~Observe() {
      metrics.ObserveDatabase(call, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
  } observe{metrics, call, start};
  return body();
}

// Written ::BoardPage because inside this class the plain name means the handler. The steady clock
// keeps ages right when the system time is changed. The time is taken before the read, so a slow
// read uses up part of the slice's lifetime. If the store throws, nothing is kept and the caller
// handles it.
std::shared_ptr<const ::BoardPage> BoardService::ReadBoard(const BoardQuery& query) {
  const int64_t nowMs =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
  if (std::shared_ptr<const ::BoardPage> kept = cache.Find(query, nowMs)) return kept;
  ::BoardPage page = Timed("board", [&] { return store.Board(query); });
  return cache.Keep(query, std::move(page), nowMs);
}

// make runs only when no text is kept for this key and these sources. Finding and keeping are
// separate steps, so two threads may both make the same page; make must therefore give the same
// text for the same key and sources.
template <typename Make>
std::string BoardService::PageFrom(const std::string& key, const PageSources& from, Make&& make) {
  if (std::shared_ptr<const std::string> kept = rendered.Find(key, from)) return *kept;
  auto page = std::make_shared<const std::string>(make());
  rendered.Keep(key, from, page);
  return *page;
}

// Takes a sent result in a fixed order: limit, check, store, redirect. A sender over the limit is
// turned away before its query is checked or the store is reached. The address itself goes no
// further than the hash, which serves both as the limiter's key and as the stored sender, and one
// reading of the clock serves both too.
Reply BoardService::TakeResult(const std::string& query, const std::string& senderAddress) {
  const int64_t receivedUnix = now();
  const std::string sender = SenderHash(settings.senderKey, senderAddress);
  if (!limiter.Admit(sender, receivedUnix)) {
    metrics.CountLimited();
    return HtmlReply(429, "Too many results",
                     "this address has sent " + std::to_string(settings.resultsPerMinute) +
                         " results this minute; send again in a minute");
  }
  const ResultCheck check = CheckSentQuery(query, settings.scoreBytes);
  if (check.refusal != ResultRefusal::None) {
    metrics.CountRefused(check.refusal);
    return HtmlReply(400, "Result not taken", std::string("The result was not taken: ") + RefusalText(check.refusal) + ".");
  }
  NewResult result;
  result.skill = check.result.skill;
  result.score = check.result.score;
  result.name = check.result.name;
  result.encodedText = check.encodedText;
  result.senderHash = sender;
  result.receivedUnix = receivedUnix;
  AddOutcome outcome;
  try {
    outcome = Timed("add", [&] { return store.Add(result); });
  } catch (const std::exception&) {
    return Unavailable(false);
  }
  // A duplicate is counted apart but answered in the same way, with the id the store returned, so
  // sending a result twice still leads to its place.
  if (outcome.duplicate)
    metrics.CountDuplicate();
  else
    metrics.CountStored();
  Reply reply;
  // 303 makes the browser fetch the board with a GET. Result 42 on expert goes to
  // /scores/expert?period=week&mark=42#r42: the mark picks the page and the fragment the row.
  reply.status = 303;
  reply.location = std::string("/scores/") + SkillSlug(result.skill) + "?period=" + PeriodSlug(PlacedPeriod) +
                   "&mark=" + std::to_string(outcome.id) + "#r" + std::to_string(outcome.id);
  reply.body = MessagePageHtml("Result taken", "Your result is on the board.");
  return reply;
}

Reply BoardService::HomePage(const std::string& query) {
  const std::optional<QueryParams> params = ParseQueryText(query);
  if (!params) return HtmlReply(400, "Bad address", "the address's query does not read");
  // The 0 only fills the skill; of the parsed ask just the period is used, as the page shows all
  // skills with a fixed number of rows.
  BoardAskParse parse = ParseBoardAsk(*params, 0);
  if (!parse.error.empty()) return HtmlReply(400, "Bad address", parse.error);
  const int64_t since = PeriodSince(parse.ask.period, now(), settings.utcOffsetSeconds);
  PageSources heads;
  try {
    for (int skill = 0; skill < BoardSkills; ++skill) heads.push_back(ReadBoard({skill, since, HomeRows, 0}));
  } catch (const std::exception&) {
    return Unavailable(false);
  }
  Reply reply;
  // The period alone is enough for the key, since the row count is fixed and the three slices are
  // passed as sources. They are copied into the array only when the page has to be made.
  reply.body = PageFrom("home " + std::to_string(static_cast<int>(parse.ask.period)), heads, [&] {
    std::array<::BoardPage, BoardSkills> shown;
    for (int skill = 0; skill < BoardSkills; ++skill) shown[skill] = *heads[skill];
    return HomePageHtml(parse.ask.period, shown, settings.utcOffsetSeconds);
  });
  return reply;
}

Reply BoardService::BoardPage(int skill, const std::string& query) {
  const std::optional<QueryParams> params = ParseQueryText(query);
  if (!params) return HtmlReply(400, "Bad address", "the address's query does not read");
  BoardAskParse parse = ParseBoardAsk(*params, skill);
  if (!parse.error.empty()) return HtmlReply(400, "Bad address", parse.error);
  BoardView view;
  view.ask = parse.ask;
  view.utcOffsetSeconds = settings.utcOffsetSeconds;
  std::shared_ptr<const ::BoardPage> slice;  // an unmarked page's, shared
  const int64_t since = PeriodSince(view.ask.period, now(), settings.utcOffsetSeconds);
  try {
    // Around finds the marked result's rank, with radius 0 for no neighbours, but is not told the
    // skill. So the row at that rank is read from this skill's board, and the mark holds only if
    // the ids agree. A rank past MaxBoardOffset has its offset cut to that limit, finds another
    // row there and goes unmarked.
    if (view.ask.mark != 0) {
      const std::optional<::BoardPage> place =
          Timed("around", [&] { return store.Around(view.ask.mark, since, 0); });
      // Only a result of this board: a mark from another skill's is left out.
      if (place && !place->rows.empty() && place->rows.front().id == view.ask.mark) {
        const BoardRow& row = place->rows.front();
        const ::BoardPage check = Timed("board", [&] {
          return store.Board({skill, since, 1, static_cast<int>(std::min<int64_t>(row.rank - 1, MaxBoardOffset))});
        });
        if (!check.rows.empty() && check.rows.front().id == row.id) {
          view.marked = MarkedPlace{row.id, row.rank, place->total};
          // Moves to the page holding the marked row, whatever page was asked for: rank 117 with a
          // limit of 100 gives 116 / 100 * 100 = 100. This must come before the query below is
          // built from the offset.
          view.ask.offset = static_cast<int>((row.rank - 1) / view.ask.limit * view.ask.limit);
        }
      }
    }
    // The sender's own marked page is read fresh, so it shows the result just sent.
    const BoardQuery query{skill, since, view.ask.limit, view.ask.offset};
    // A mark that did not hold still shows the board, taken from the cache but copied into the
    // view. slice stays empty for each request with a mark, and that is what keeps such pages out
    // of PageFrom below.
    if (view.ask.mark != 0) {
      view.page = view.marked ? Timed("board", [&] { return store.Board(query); }) : *ReadBoard(query);
    } else {
      slice = ReadBoard(query);
    }
  } catch (const std::exception&) {
    return Unavailable(false);
  }
  Reply reply;
  if (!slice) {
    reply.body = BoardPageHtml(view);
    return reply;
  }
  // The rows are copied into the view inside the callback, so a page already kept costs no copy.
  reply.body = PageFrom(AskKey("board", view.ask), {slice}, [&] {
    view.page = *slice;
    return BoardPageHtml(view);
  });
  return reply;
}

Reply BoardService::ApiScores(const std::string& query) {
  const std::optional<QueryParams> params = ParseQueryText(query);
  if (!params) return JsonReply(400, ErrorJson("the query does not read"));
  const BoardAskParse parse = ParseBoardAsk(*params, std::nullopt);
  if (!parse.error.empty()) return JsonReply(400, ErrorJson(parse.error));
  const int64_t since = PeriodSince(parse.ask.period, now(), settings.utcOffsetSeconds);
  try {
    const std::shared_ptr<const ::BoardPage> slice =
        ReadBoard({parse.ask.skill, since, parse.ask.limit, parse.ask.offset});
    return JsonReply(200, PageFrom(AskKey("api", parse.ask), {slice}, [&] { return BoardJson(parse.ask, since, *slice); }));
  } catch (const std::exception&) {
    return Unavailable(true);
  }
}

// The id is checked before the query, so a malformed id gives 404 even when the query is bad too.
// Without a period key the result is placed on the all-time board.
Reply BoardService::ApiAround(const std::string& idText, const std::string& query) {
  int64_t id = 0;
  if (!ParseResultId(idText, id)) return JsonReply(404, ErrorJson("no such result"));
  const std::optional<QueryParams> params = ParseQueryText(query);
  if (!params) return JsonReply(400, ErrorJson("the query does not read"));
  BoardPeriod period = BoardPeriod::AllTime;
  const QueryValue periodValue = FindQueryValue(*params, "period");
  if (periodValue.repeated) return JsonReply(400, ErrorJson("a query key is given twice"));
  if (periodValue.present) {
    const std::optional<BoardPeriod> parsed = ParsePeriodSlug(periodValue.value);
    if (!parsed) return JsonReply(400, ErrorJson("period must be all, month, week or today"));
    period = *parsed;
  }
  int radius = 5;
  const QueryValue radiusValue = FindQueryValue(*params, "radius");
  // "0" is accepted without ParseResultId and leaves parsed at 0, which asks for the result
  // without neighbours. 50 is still taken and 51 is refused, so the cast to int cannot overflow.
  if (radiusValue.present) {
    int64_t parsed = 0;
    if (radiusValue.repeated || (radiusValue.value != "0" && !ParseResultId(radiusValue.value, parsed)) ||
        parsed > MaxAroundRadius)
      return JsonReply(400, ErrorJson("radius must be 0 to 50"));
    radius = static_cast<int>(parsed);
  }
  const int64_t since = PeriodSince(period, now(), settings.utcOffsetSeconds);
  try {
    const std::optional<::BoardPage> page = Timed("around", [&] { return store.Around(id, since, radius); });
    // An empty answer means the result is not on that board and gives 404; a store that fails
    // throws and gives 503, so a client can tell a missing result from an outage.
    if (!page) return JsonReply(404, ErrorJson("no such result on that board"));
    return JsonReply(200, AroundJson(id, period, since, *page));
  } catch (const std::exception&) {
    return Unavailable(true);
  }
}

// A store that throws counts the same as one that reports itself unhealthy, so the probe gets its
// 503 either way.
Reply BoardService::Health() {
  bool healthy = false;
  try {
    healthy = Timed("health", [&] { return store.Healthy(); });
  } catch (const std::exception&) {
    healthy = false;
  }
  Reply reply;
  reply.status = healthy ? 200 : 503;
  reply.contentType = "text/plain; charset=utf-8";
  reply.body = healthy ? "ok\n" : "database not answering\n";
  return reply;
}

Reply BoardService::Metrics() {
  Reply reply;
  reply.contentType = "text/plain; version=0.0.4; charset=utf-8";
  reply.body = metrics.Text();
  return reply;
}

// Folds paths into a small fixed set of names, so that ids and unknown paths cannot add names
// without end: /scores/expert becomes "/scores/{skill}" and /favicon.ico becomes "other". rfind
// from position 0 tests for a prefix without searching the rest.
std::string BoardService::RouteOf(const std::string& path) {
  if (path == "/" || path == "/healthz" || path == "/metrics" || path == "/cgi-bin/gameres.pl" ||
      path == "/api/v1/scores")
    return path;
  if (path.rfind("/scores/", 0) == 0) return "/scores/{skill}";
  if (path.rfind("/api/v1/scores/around/", 0) == 0) return "/api/v1/scores/around/{id}";
  return "other";
}
