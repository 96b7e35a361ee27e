// A sent result's digits, as the score server decodes and checks them: a text
// that decodes must be exactly what the game's encoder makes of its payload.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/score_encoding.h"
#include "server/sent_result.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const AppConfig config = DefaultConfig("/");
  const std::string digits(reinterpret_cast<const char*>(data), size);
  std::string payload;
  if (DecodeScoreText(digits, config, payload) == ScoreTextFault::None) {
    const std::string again = ScrambleScoreMessage(ScoreMessage(payload, config.scoreCheckMask),
                                                   config.scoreStartByte, config.scoreTable);
    if (again != digits) std::abort();
  }
  const ResultCheck check = CheckSentResult("plk", true, digits, config);
  if (check.refusal == ResultRefusal::None) {
    if (check.result.skill < 0 || check.result.skill > 2 || check.result.score < 1) std::abort();
    if (check.result.name.size() > 2 * MaxNameCharacters || check.encodedText != digits) std::abort();
  }
  return 0;
}
