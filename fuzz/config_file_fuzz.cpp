// plinket.cfg is edited by hand: any bytes must leave a usable configuration.
// fuzz-seeds: *.cfg
#include <cstdint>
#include <string>

#include "base/config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  AppConfig config = DefaultConfig("/game");
  ApplyConfigText(std::string(reinterpret_cast<const char*>(data), size), config);
  GamesPageAddress(config);
  ScorePageAddress(config, "000");
  return 0;
}
