// The query of a request to the score server: the pairs, a board's ask and a
// sent result read from it stay within their bounds whatever the bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "server/query_text.h"
#include "server/sent_result.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const AppConfig config = DefaultConfig("/");
  const std::string query(reinterpret_cast<const char*>(data), size);
  const std::optional<QueryParams> params = ParseQueryText(query);
  if (params) {
    if (params->size() > MaxQueryParams) std::abort();
    size_t bytes = 0;
    for (const auto& [key, value] : *params) bytes += key.size() + value.size();
    if (bytes > size) std::abort();
    for (std::optional<int> fixed : {std::optional<int>(), std::optional<int>(2)}) {
      const BoardAskParse parse = ParseBoardAsk(*params, fixed);
      if (!parse.error.empty()) continue;
      const BoardAsk& ask = parse.ask;
      if (ask.skill < 0 || ask.skill > 2 || ask.limit < 1 || ask.limit > MaxBoardLimit || ask.offset < 0 ||
          ask.offset > MaxBoardOffset + MaxBoardLimit || ask.mark < 0)
        std::abort();
    }
  }
  const ResultCheck check = CheckSentQuery(query, config);
  if (check.refusal == ResultRefusal::None && check.encodedText.size() > MaxResultDigits) std::abort();
  return 0;
}
