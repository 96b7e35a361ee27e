/*
 * Turns seconds since 1970 into calendar days, period starts and date texts, and reads the offset
 * that shifts them. Times are moved by the offset, cut to whole days with FloorDiv and turned into
 * dates by the two civil-day functions, which undo each other. No state is kept, so the results
 * depend on the arguments alone.
 */
#include "server/board_clock.h"

#include <cstdint>
#include <string>

namespace {

constexpr int64_t SecondsPerDay = 86400;
constexpr int64_t MaxUtcOffset = 14 * 3600;

// Rounds towards minus infinity, so times before 1970 fall in the right day.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// As printf's %0*lld (a sign counts in the width), without printf's cost:
// a board page writes a date for each of its rows.
void AppendZeroPadded(std::string& text, int64_t value, int width) {
  char digits[24];
  int count = 0;
  // Negated as unsigned, because the lowest int64_t has no positive counterpart to negate to.
  uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  do {
    digits[count++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) {
    text += '-';
    --width;
  }
  for (int i = count; i < width; ++i) text += '0';
  while (count > 0) text += digits[--count];
}

}  // namespace

// The era-based algorithm: 400-year eras of 146097 days, years starting in March.
int64_t DaysFromCivil(const CivilDate& date) {
  // January and February count to the year before, which puts a leap day at the very end of its
  // year.
  const int64_t y = date.year - (date.month <= 2);
  const int64_t era = FloorDiv(y, 400);
  const int64_t yearOfEra = y - era * 400;
  const int64_t monthFromMarch = (date.month + 9) % 12;
  // The fraction gives the days before a month counted from March: April (1) gives 31, May (2)
  // gives 61.
  const int64_t dayOfYear = (153 * monthFromMarch + 2) / 5 + date.day - 1;
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // 719468 is the number of days from 0000-03-01 to 1970-01-01, so that 1970-01-01 comes out as 0.
  return era * 146097 + dayOfEra - 719468;
}

CivilDate CivilFromDays(int64_t days) {
  const int64_t z = days + 719468;
  const int64_t era = FloorDiv(z, 146097);
  const int64_t dayOfEra = z - era * 146097;
  // Takes the leap days out before dividing by 365. On an era's last day, 146096 - 100 + 4 - 1 =
  // 145999, which gives year 399 and not 400.
  const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
  const int day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
  const int month = static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
  return {yearOfEra + era * 400 + (month <= 2), month, day};
}

int64_t PeriodSince(BoardPeriod period, int64_t nowUnix, int64_t utcOffsetSeconds) {
  const int64_t localDay = FloorDiv(nowUnix + utcOffsetSeconds, SecondsPerDay);
  int64_t firstDay = localDay;
  switch (period) {
    case BoardPeriod::AllTime:
      return 0;
    case BoardPeriod::Today:
      break;
    // Goes back to Monday. Day 0 gives (0 + 7 + 3) % 7 = 3, so its week starts on day -3; the
    // added 7 keeps the remainder positive for days before 1970.
    case BoardPeriod::Week:
      // 1970-01-01 was a Thursday: day 0 is weekday 3 counted from Monday.
      firstDay = localDay - ((localDay % 7 + 7 + 3) % 7);
      break;
    case BoardPeriod::Month: {
      CivilDate date = CivilFromDays(localDay);
      date.day = 1;
      firstDay = DaysFromCivil(date);
      break;
    }
  }
  // Back from the board's clock to UTC: at +02:00 a day starts at 22:00 UTC of the day before.
  return firstDay * SecondsPerDay - utcOffsetSeconds;
}

std::string BoardDate(int64_t unixSeconds, int64_t utcOffsetSeconds) {
  const CivilDate date = CivilFromDays(FloorDiv(unixSeconds + utcOffsetSeconds, SecondsPerDay));
  std::string text;
  text.reserve(16);
  AppendZeroPadded(text, date.year, 4);
  text += '-';
  AppendZeroPadded(text, date.month, 2);
  text += '-';
  AppendZeroPadded(text, date.day, 2);
  return text;
}

std::string IsoTimeUtc(int64_t unixSeconds) {
  const int64_t day = FloorDiv(unixSeconds, SecondsPerDay);
  const int64_t second = unixSeconds - day * SecondsPerDay;
  std::string text = BoardDate(unixSeconds, 0);
  text += 'T';
  AppendZeroPadded(text, second / 3600, 2);
  text += ':';
  AppendZeroPadded(text, second / 60 % 60, 2);
  text += ':';
  AppendZeroPadded(text, second % 60, 2);
  text += 'Z';
  return text;
}

bool ParseUtcOffset(const std::string& text, int64_t& seconds) {
  if (text == "0" || text == "UTC" || text == "Z") {
    seconds = 0;
    return true;
  }
  // [+-]HH:MM
  if (text.size() != 6 || (text[0] != '+' && text[0] != '-') || text[3] != ':') return false;
  for (size_t i : {1, 2, 4, 5})
    if (text[i] < '0' || text[i] > '9') return false;
  const int hours = 10 * (text[1] - '0') + (text[2] - '0');
  const int minutes = 10 * (text[4] - '0') + (text[5] - '0');
  if (minutes >= 60) return false;
  // The hours have no check of their own; the limit on the whole value covers them. "+14:30" gives
  // 52200, above 50400, and is refused with seconds left as it was.
  const int64_t value = (hours * 60 + minutes) * 60;
  if (value > MaxUtcOffset) return false;
  seconds = text[0] == '-' ? -value : value;
  return true;
}
