/*
 * Checks the CSV export, first single fields and then a whole file with its header and CRLF line
 * ends.
 */
#include "server/results_csv.h"

#include <gtest/gtest.h>

namespace {

TEST(ResultsCsv, FieldsQuotedAndDefusedForSpreadsheets) {
  // A comma or quote puts the field in quotes, with inner quotes doubled. A leading =, +, - or @
  // gets an apostrophe first, so a spreadsheet reads text and not a formula.
  const struct {
    std::string text;
    std::string field;
  } cases[] = {
      {"Ann", "Ann"},
      {"a,b", "\"a,b\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"=HYPERLINK(\"x\")", "\"'=HYPERLINK(\"\"x\"\")\""},
      {"+1", "'+1"},
      {"-2", "'-2"},
      {"@sum", "'@sum"},
      {"Ren\xC3\xA9", "Ren\xC3\xA9"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(CsvField(c.text), c.field) << c.text;
}

TEST(ResultsCsv, OneLinePerResultAfterTheHeader) {
  const std::vector<StoredResult> results = {
      {1, 0, 120, "Ann", 1797638400, "00ff", false},
      {2, 2, 7, "B, C", 1797638461, "abcd", true},
  };
  EXPECT_EQ(ResultsCsv(results),
            "id,skill,score,name,received,sender,hidden\r\n"
            "1,novice,120,Ann,2026-12-19T00:00:00Z,00ff,0\r\n"
            "2,master,7,\"B, C\",2026-12-19T00:01:01Z,abcd,1\r\n");
}

}  // namespace
