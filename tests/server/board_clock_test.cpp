/*
 * Checks the board's calendar arithmetic: days to dates and back, the start of each period under a
 * UTC offset, the text of dates and times, and the parsing of offsets. The expected instants are
 * built with the same DaysFromCivil that the first test pins to known days, so a failure there
 * casts doubt on the period cases too.
 */
#include "server/board_clock.h"

#include <gtest/gtest.h>

namespace {

int64_t Unix(int64_t year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  return DaysFromCivil({year, month, day}) * 86400 + hour * 3600 + minute * 60 + second;
}

TEST(BoardClock, CalendarDaysRoundTrip) {
  EXPECT_EQ(DaysFromCivil({1970, 1, 1}), 0);
  // 30 years of 365 days, 7 leap days from 1972 to 1996, then 31 and 29 days: 10950 + 7 + 60.
  EXPECT_EQ(DaysFromCivil({2000, 3, 1}), 11017);
  EXPECT_EQ(DaysFromCivil({1969, 12, 31}), -1);
  // Steps through about 2190 years on either side of 1970, so negative day numbers are covered as
  // well.
  for (int64_t day = -800000; day < 800000; day += 997) {
    const CivilDate date = CivilFromDays(day);
    ASSERT_EQ(DaysFromCivil(date), day);
  }
  const CivilDate leap = CivilFromDays(DaysFromCivil({2024, 2, 29}));
  EXPECT_EQ(leap.month, 2);
  EXPECT_EQ(leap.day, 29);
}

TEST(BoardClock, PeriodsStartWhereTheBoardsCalendarSays) {
  // 2026-12-20 is a Sunday; its week began on Monday 2026-12-14.
  const struct {
    int64_t now;
    int64_t offset;
    BoardPeriod period;
    // The UTC instant of the local midnight that opens the period, hence the offset taken off
    // again: at +02:00, Monday's midnight is 22:00 UTC on Sunday. It can be negative, as for the
    // week holding 1970-01-01, a Thursday, which began three days earlier.
    int64_t since;
  } cases[] = {
      {Unix(2026, 12, 20, 23, 59, 59), 0, BoardPeriod::Week, Unix(2026, 12, 14)},
      {Unix(2026, 12, 21, 0, 0, 0), 0, BoardPeriod::Week, Unix(2026, 12, 21)},
      {Unix(2026, 12, 14, 0, 0, 0), 0, BoardPeriod::Week, Unix(2026, 12, 14)},
      {Unix(2026, 12, 20, 23, 59, 59), 0, BoardPeriod::Today, Unix(2026, 12, 20)},
      {Unix(2026, 12, 20, 23, 59, 59), 0, BoardPeriod::Month, Unix(2026, 12, 1)},
      {Unix(2027, 1, 1, 0, 0, 0), 0, BoardPeriod::Month, Unix(2027, 1, 1)},
      {Unix(2026, 12, 31, 23, 59, 59), 0, BoardPeriod::Month, Unix(2026, 12, 1)},
      {Unix(2024, 2, 29, 12), 0, BoardPeriod::Month, Unix(2024, 2, 1)},
      {Unix(2026, 12, 20, 23, 59, 59), 0, BoardPeriod::AllTime, 0},
      {Unix(1970, 1, 1, 0, 0, 5), 0, BoardPeriod::Week, Unix(1969, 12, 29)},
      // At UTC+02:00, 22:30 UTC on Sunday is already Monday: a new week and day.
      {Unix(2026, 12, 20, 22, 30), 7200, BoardPeriod::Week, Unix(2026, 12, 21) - 7200},
      {Unix(2026, 12, 20, 22, 30), 7200, BoardPeriod::Today, Unix(2026, 12, 21) - 7200},
      // At UTC-05:00, 03:00 UTC on the first is still the last day of the month before.
      {Unix(2027, 1, 1, 3), -18000, BoardPeriod::Month, Unix(2026, 12, 1) + 18000},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PeriodSince(c.period, c.now, c.offset), c.since)
        << PeriodSlug(c.period) << " at " << IsoTimeUtc(c.now) << " offset " << c.offset;
}

TEST(BoardClock, DatesAndTimesAsTheBoardWritesThem) {
  EXPECT_EQ(BoardDate(Unix(2026, 12, 20, 23, 59, 59), 0), "2026-12-20");
  EXPECT_EQ(BoardDate(Unix(2026, 12, 20, 23, 59, 59), 3600), "2026-12-21");
  EXPECT_EQ(IsoTimeUtc(Unix(2026, 7, 5, 3, 4, 5)), "2026-07-05T03:04:05Z");
  // One second before the epoch belongs to the day before, so the division into days has to round
  // down, not toward zero.
  EXPECT_EQ(IsoTimeUtc(-1), "1969-12-31T23:59:59Z");
  // A stored time is any number: the year keeps four places, a sign among them.
  const struct {
    int64_t unixSeconds;
    const char* date;
  } years[] = {
      {-62167219200, "0000-01-01"},
      {-62167219200 - 1, "-001-12-31"},
      {-62167219200 + 99LL * 365 * 86400, "0098-12-07"},
      {253402300800, "10000-01-01"},
  };
  for (const auto& y : years) {
    EXPECT_EQ(BoardDate(y.unixSeconds, 0), y.date) << y.unixSeconds;
    // Compares only as many characters as the date has, because the time follows it and the year
    // 10000 makes the date 11 long instead of 10.
    EXPECT_EQ(IsoTimeUtc(y.unixSeconds).substr(0, std::string(y.date).size()), y.date) << y.unixSeconds;
  }
  EXPECT_EQ(IsoTimeUtc(-62167219200 - 1), "-001-12-31T23:59:59Z");
}

TEST(BoardClock, UtcOffsetsReadOnlyInTheirOneForm) {
  const struct {
    const char* text;
    bool good;
    int64_t seconds;
  } cases[] = {
      {"UTC", true, 0},      {"0", true, 0},           {"+02:00", true, 7200}, {"-05:30", true, -19800},
      {"+14:00", true, 50400}, {"+14:01", false, 0},   {"+02:60", false, 0},   {"02:00", false, 0},
      {"+2:00", false, 0},   {"+02:00x", false, 0},    {"", false, 0},         {"+0a:00", false, 0},
  };
  for (const auto& c : cases) {
    // No accepted row gives 99, so finding it afterwards shows that a refused text left the
    // caller's value alone. In accepted rows the sign covers the minutes too: -05:30 is -(18000 +
    // 1800).
    int64_t seconds = 99;
    EXPECT_EQ(ParseUtcOffset(c.text, seconds), c.good) << c.text;
    EXPECT_EQ(seconds, c.good ? c.seconds : 99) << c.text;
  }
}

}  // namespace
