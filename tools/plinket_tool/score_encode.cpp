// score-encode: the address the best-scores dialog would open to send a
// result, so that the score page's side can be checked against the game's.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/config.h"
#include "command.h"
#include "base/score_encoding.h"
#include "game_config.h"

namespace {

bool ParseScore(const char* text, int32_t& score) {
  char* end = nullptr;
  errno = 0;
  const long long value = std::strtoll(text, &end, 10);
  if (errno != 0 || end == text || *end != '\0' || value < INT32_MIN || value > INT32_MAX) return false;
  score = static_cast<int32_t>(value);
  return true;
}

// A tab or a line break would split the payload's fields on the page's side;
// the game's own names never hold one.
bool PlainField(const std::string& text) {
  for (unsigned char c : text)
    if (c < 32) return false;
  return true;
}

int ScoreEncode(int argc, char** argv) {
  UseGameConfig(argc, argv);
  int32_t score = 0;
  if (argc != 4 || !ParseScore(argv[1], score)) {
    std::fprintf(stderr, "usage: plinket-tool score-encode [--game-dir DIR] SCORE GROUP NAME\n");
    return 2;
  }
  if (!PlainField(argv[2]) || !PlainField(argv[3])) {
    std::fprintf(stderr, "score-encode: GROUP and NAME may not hold control characters\n");
    return 2;
  }
  std::printf("%s\n", BestResultAddress(score, argv[2], argv[3], Config()).c_str());
  return 0;
}

const ToolCommandRegistrar scoreEncodeCommand("score-encode", "score-encode [--game-dir DIR] SCORE GROUP NAME",
                                              ScoreEncode);

}  // namespace
