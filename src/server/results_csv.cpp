/*
 * Builds the export in memory, one row per result, passing the name and sender hash through
 * CsvField.
 */
#include "server/results_csv.h"

#include "server/board_clock.h"
#include "server/board_names.h"

std::string CsvField(const std::string& text) {
  std::string field = text;
  // The apostrophe goes in before quoting, so it lands inside the quotes: =1,2 becomes '=1,2
  // within them.
  if (!field.empty() && (field[0] == '=' || field[0] == '+' || field[0] == '-' || field[0] == '@'))
    field.insert(field.begin(), '\'');
  if (field.find_first_of(",\"\r\n") == std::string::npos) return field;
  std::string quoted = "\"";
  for (char c : field) {
    // A quote inside a quoted field is written twice.
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

std::string ResultsCsv(const std::vector<StoredResult>& results) {
  std::string csv = "id,skill,score,name,received,sender,hidden\r\n";
  for (const StoredResult& result : results) {
    csv += std::to_string(result.id) + "," + SkillSlug(result.skill) + "," + std::to_string(result.score) + "," +
           CsvField(result.name) + "," + IsoTimeUtc(result.receivedUnix) + "," + CsvField(result.senderHash) + "," +
           (result.hidden ? "1" : "0") + "\r\n";
  }
  return csv;
}
