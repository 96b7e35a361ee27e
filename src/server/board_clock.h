#pragma once
// The board's calendar. A board counts its days, weeks (Monday to Sunday) and
// months on one fixed clock: UTC unless it is given a fixed offset from UTC
// (--utc-offset), so every server process sharing a database agrees on where
// "today" starts, whatever the machine's own time zone says. Pure arithmetic on
// seconds since 1970; no time zone database is read.
#include <cstdint>
#include <string>

#include "server/board_names.h"

struct CivilDate {
  int64_t year;
  int month;  // 1..12
  int day;    // 1..31
};

// Days since 1970-01-01 for a date, and back (the proleptic Gregorian calendar).
int64_t DaysFromCivil(const CivilDate& date);
CivilDate CivilFromDays(int64_t days);

// The first second of the period that holds nowUnix on the board's clock; 0 for all time.
int64_t PeriodSince(BoardPeriod period, int64_t nowUnix, int64_t utcOffsetSeconds);

// "2026-12-19" on the board's clock.
std::string BoardDate(int64_t unixSeconds, int64_t utcOffsetSeconds);
// "2026-12-19T13:04:05Z" (always UTC, for machines).
std::string IsoTimeUtc(int64_t unixSeconds);

// "+02:00", "-05:30", "0" or "UTC" to seconds; false on anything else (beyond +-14:00).
bool ParseUtcOffset(const std::string& text, int64_t& seconds);
