/*
 * Two commands on the score store: one hides or shows a name's results, the other writes the
 * results as CSV. Both return 0, or 1 after a message on err, and turn a std::exception into that
 * failure.
 */
#include "server/board_admin.h"

#include <exception>

#include "server/results_csv.h"

int HideName(ScoreStore& store, const std::string& name, bool hidden, std::FILE* out, std::FILE* err) {
  try {
    const int64_t changed = store.SetHidden(name, hidden);
    std::fprintf(out, "%s %lld result%s of %s\n", hidden ? "hid" : "showed", static_cast<long long>(changed),
                 changed == 1 ? "" : "s", CsvField(name).c_str());
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(err, "plinket-scores: %s\n", error.what());
    return 1;
  }
}

int ExportResults(ScoreStore& store, std::FILE* out, std::FILE* err) {
  try {
    const std::string csv = ResultsCsv(store.All());
    // Buffered output may fail only when flushed, as on a full disk, so both are checked.
    if (std::fwrite(csv.data(), 1, csv.size(), out) != csv.size() || std::fflush(out) != 0) {
      std::fprintf(err, "plinket-scores: the export could not be written\n");
      return 1;
    }
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(err, "plinket-scores: %s\n", error.what());
    return 1;
  }
}
