/*
 * Turns query text into checked board requests. ParseQueryText splits the text into decoded pairs,
 * FindQueryValue looks one key up and notices repeats, and ParseBoardAsk builds a BoardAsk from
 * them, stopping at the first error. Numbers all go through ParseCount, which takes plain digits
 * within a limit, so signs, spaces and overflow are refused in one place.
 */
#include "server/query_text.h"

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Decodes one key or value: a%2Fb+c gives a/b c, as 2F is 16 * 2 + 15 = 47, the slash. A broken
// escape fails the whole text.
std::optional<std::string> Unescape(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '+') {
      out += ' ';
    } else if (c == '%') {
      // Both digits must be inside the text: %4 at the end is refused, %41 is not.
      if (i + 2 >= text.size()) return std::nullopt;
      const int high = HexValue(text[i + 1]);
      const int low = HexValue(text[i + 2]);
      if (high < 0 || low < 0) return std::nullopt;
      out += static_cast<char>(16 * high + low);
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

// Result ids stay far below this; the bound keeps the arithmetic from overflowing.
constexpr int64_t MaxResultId = 999999999999999;

// A whole non-negative decimal up to limit (at most MaxResultId); false on anything else.
bool ParseCount(const std::string& text, int64_t limit, int64_t& out) {
  // Leading zeros count towards the 19 characters. The limit is checked after each digit, so value
  // is at most MaxResultId before it is multiplied and cannot overflow; out is written only on
  // success.
  if (text.empty() || text.size() > 19) return false;
  int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
    if (value > limit) return false;
  }
  out = value;
  return true;
}

}  // namespace

std::optional<QueryParams> ParseQueryText(const std::string& query) {
  if (query.size() > MaxQueryBytes) return std::nullopt;
  QueryParams params;
  size_t start = 0;
  // start reaches query.size() after a trailing &, giving an empty part that is skipped; it then
  // passes the end and the loop stops.
  while (start <= query.size()) {
    size_t end = query.find('&', start);
    if (end == std::string::npos) end = query.size();
    const std::string part = query.substr(start, end - start);
    start = end + 1;
    if (part.empty()) continue;
    // Empty parts are not counted, so this refuses the 33rd real pair.
    if (params.size() == MaxQueryParams) return std::nullopt;
    const size_t equals = part.find('=');
    // Splitting comes before decoding, so an escaped & or = stays part of its text. Only the first
    // = divides: a=b=c is key a with value b=c, and a part without one is a key with an empty
    // value.
    const std::optional<std::string> key = Unescape(part.substr(0, equals));
    const std::optional<std::string> value =
        Unescape(equals == std::string::npos ? std::string() : part.substr(equals + 1));
    if (!key || !value) return std::nullopt;
    params.emplace_back(*key, *value);
  }
  return params;
}

QueryValue FindQueryValue(const QueryParams& params, const std::string& key) {
  QueryValue found;
  for (const auto& [k, v] : params) {
    if (k != key) continue;
    if (found.present) {
      // A repeated key gives no value at all, so a caller cannot pick one of the two by accident.
      found.repeated = true;
      found.value.clear();
      return found;
    }
    found.present = true;
    found.value = v;
  }
  return found;
}

BoardAskParse ParseBoardAsk(const QueryParams& params, std::optional<int> fixedSkill) {
  BoardAskParse parse;
  auto fail = [&parse](const char* error) {
    parse.error = error;
    return parse;
  };
  // Repeats are refused up front, so the lookups below need not check for them.
  for (const char* key : {"skill", "period", "limit", "offset", "page", "mark"})
    if (FindQueryValue(params, key).repeated) return fail("a query key is given twice");

  // A skill from the path wins, and one in the query is then not read.
  if (fixedSkill) {
    parse.ask.skill = *fixedSkill;
  } else {
    const QueryValue skill = FindQueryValue(params, "skill");
    const std::optional<int> parsed = ParseSkillSlug(skill.value);
    if (!parsed) return fail("skill must be novice, expert or master");
    parse.ask.skill = *parsed;
  }
  const QueryValue period = FindQueryValue(params, "period");
  if (period.present) {
    const std::optional<BoardPeriod> parsed = ParsePeriodSlug(period.value);
    if (!parsed) return fail("period must be all, month, week or today");
    parse.ask.period = *parsed;
  }
  int64_t number = 0;
  const QueryValue limit = FindQueryValue(params, "limit");
  if (limit.present) {
    if (!ParseCount(limit.value, MaxBoardLimit, number) || number == 0) return fail("limit must be 1 to 100");
    parse.ask.limit = static_cast<int>(number);
  }
  const QueryValue offset = FindQueryValue(params, "offset");
  const QueryValue page = FindQueryValue(params, "page");
  if (offset.present && page.present) return fail("give offset or page, not both");
  if (offset.present) {
    if (!ParseCount(offset.value, MaxBoardOffset, number)) return fail("offset must be 0 to 1000000");
    parse.ask.offset = static_cast<int>(number);
  }
  if (page.present) {
    // limit is already settled here and is at least 1. With 100 rows the last page is 1000000 /
    // 100 + 1 = 10001, whose offset is exactly MaxBoardOffset.
    const int64_t lastPage = MaxBoardOffset / parse.ask.limit + 1;
    if (!ParseCount(page.value, lastPage, number) || number == 0) return fail("page is out of range");
    parse.ask.offset = static_cast<int>((number - 1) * parse.ask.limit);
  }
  const QueryValue mark = FindQueryValue(params, "mark");
  if (mark.present) {
    if (!ParseCount(mark.value, MaxResultId, number) || number == 0) return fail("mark must be a result id");
    parse.ask.mark = number;
  }
  return parse;
}

bool ParseResultId(const std::string& text, int64_t& id) {
  int64_t value = 0;
  if (!ParseCount(text, MaxResultId, value) || value == 0) return false;
  id = value;
  return true;
}
