// The best-scores text as it stands after deciphering: the checksum keeps fuzz
// input from reaching it through the file, so the parser is driven directly.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "persist/scores_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  TScoresTable table;
  table.AddScoresText(text);
  // Every record takes three tabs of its own.
  size_t tabs = 0;
  for (char c : text) tabs += c == '\t';
  if (table.records.size() * 3 > tabs) std::abort();
  size_t fieldBytes = 0;
  for (const auto& entry : table.records)
    fieldBytes += entry.second.date.size() + entry.second.name.size() + entry.second.group.size();
  if (fieldBytes > size) std::abort();
  return 0;
}
