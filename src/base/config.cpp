#include "base/config.h"

#include <cctype>
#include <cstring>

#include "platform/paths.h"
#include "platform/whole_file.h"

namespace {

constexpr char ConfigFileName[] = "plinket.cfg";
// A configuration file is a handful of lines; anything larger is not one.
constexpr size_t MaxConfigBytes = 64 * 1024;

constexpr std::array<uint8_t, 8> DefaultTableKey = {'P', 'l', 'i', 'n', 'k', 'e', 't', 0};
// The score server a board keeps on this machine (make serve); a build sets
// another with the PLINKET_SCORE_HOST option.
#ifndef PLINKET_SCORE_HOST
#define PLINKET_SCORE_HOST "http://127.0.0.1:8740"
#endif
constexpr char DefaultScorePageHost[] = PLINKET_SCORE_HOST;
constexpr uint8_t DefaultScoreCheckMask = 0x5A;
constexpr uint8_t DefaultScoreStartByte = 0xA7;
constexpr std::array<uint8_t, 10> DefaultScoreTable = {0x3C, 0x1E, 0x9A, 0x7F, 0x05,
                                                      0xD2, 0x68, 0x4B, 0xB1, 0xE0};

std::string Trim(const std::string& s) {
  const char* space = " \t\r\v\f";
  size_t begin = s.find_first_not_of(space);
  if (begin == std::string::npos) return "";
  return s.substr(begin, s.find_last_not_of(space) - begin + 1);
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Exactly out.size() bytes as hex digit pairs, or false and out unchanged.
template <size_t N>
bool ParseHex(const std::string& text, std::array<uint8_t, N>& out) {
  if (text.size() != 2 * N) return false;
  std::array<uint8_t, N> bytes{};
  for (size_t i = 0; i < N; ++i) {
    int high = HexDigit(text[2 * i]);
    int low = HexDigit(text[2 * i + 1]);
    if (high < 0 || low < 0) return false;
    bytes[i] = static_cast<uint8_t>(16 * high + low);
  }
  out = bytes;
  return true;
}

// A byte written in decimal or with a 0x prefix in hex.
bool ParseByte(const std::string& text, uint8_t& out) {
  bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  size_t start = hex ? 2 : 0;
  if (start >= text.size() || text.size() - start > 3) return false;
  int value = 0;
  for (size_t i = start; i < text.size(); ++i) {
    int digit = hex ? HexDigit(text[i]) : (text[i] >= '0' && text[i] <= '9' ? text[i] - '0' : -1);
    if (digit < 0) return false;
    value = value * (hex ? 16 : 10) + digit;
  }
  if (value > 255) return false;
  out = static_cast<uint8_t>(value);
  return true;
}

// A key written as text: 1 to 8 bytes, the rest zero bytes.
bool ParseTextKey(const std::string& text, std::array<uint8_t, 8>& out) {
  if (text.empty() || text.size() > out.size()) return false;
  out.fill(0);
  for (size_t i = 0; i < text.size(); ++i) out[i] = static_cast<uint8_t>(text[i]);
  return true;
}

bool StartsWithNoCase(const std::string& s, const char* prefix) {
  for (size_t i = 0; prefix[i] != '\0'; ++i) {
    if (i >= s.size() || std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  }
  return true;
}

// Only web and file addresses: the host goes to the browser opener, where
// anything else (a word starting with '-', a bare path) is read another way.
bool IsPageAddress(const std::string& host) {
  for (unsigned char c : host)
    if (c < 32 || c == 127) return false;
  for (const char* scheme : {"http://", "https://", "file://"}) {
    const size_t length = std::strlen(scheme);
    if (StartsWithNoCase(host, scheme) && host.size() > length) return true;
  }
  return false;
}

// An address prefix without the trailing '/', which the page paths bring themselves.
bool ParseHost(const std::string& text, std::string& out) {
  std::string host = text;
  while (!host.empty() && host.back() == '/') host.pop_back();
  if (!IsPageAddress(host)) return false;
  out = host;
  return true;
}

bool ApplySetting(const std::string& key, const std::string& value, AppConfig& config) {
  if (key == "table_key") return ParseTextKey(value, config.tableKey);
  if (key == "table_key_hex") return ParseHex(value, config.tableKey);
  if (key == "games_page_host") return ParseHost(value, config.gamesPageHost);
  if (key == "score_page_host") return ParseHost(value, config.scorePageHost);
  if (key == "score_check_mask") return ParseByte(value, config.scoreCheckMask);
  if (key == "score_start_byte") return ParseByte(value, config.scoreStartByte);
  if (key == "score_table_hex") return ParseHex(value, config.scoreTable);
  return false;
}

// A local folder as a file address; bytes outside the plain set are %-escaped.
std::string FileAddress(const std::string& folder) {
  static const char hex[] = "0123456789ABCDEF";
  std::string address = "file://";
  for (unsigned char c : folder) {
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                 c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
    if (plain) {
      address += static_cast<char>(c);
    } else {
      address += '%';
      address += hex[c >> 4];
      address += hex[c & 0xF];
    }
  }
  return address;
}

AppConfig& ProcessConfig() {
  static AppConfig config = LoadConfig(platform::ProgramFolder());
  return config;
}

}  // namespace

AppConfig DefaultConfig(const std::string& programFolder) {
  AppConfig config;
  config.tableKey = DefaultTableKey;
  config.gamesPageHost = FileAddress(programFolder + "/web");
  config.scorePageHost = DefaultScorePageHost;
  config.scoreCheckMask = DefaultScoreCheckMask;
  config.scoreStartByte = DefaultScoreStartByte;
  config.scoreTable = DefaultScoreTable;
  return config;
}

int ApplyConfigText(const std::string& text, AppConfig& config) {
  int applied = 0;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = Trim(text.substr(start, end - start));
    start = end + 1;
    if (line.empty() || line[0] == '#' || line[0] == ';') continue;
    size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    if (ApplySetting(Trim(line.substr(0, equals)), Trim(line.substr(equals + 1)), config))
      ++applied;
  }
  return applied;
}

AppConfig LoadConfig(const std::string& programFolder) {
  AppConfig config = DefaultConfig(programFolder);
  // A file over the bound or one that fails part way is ignored whole: a cut
  // could apply half a value.
  std::string text;
  if (platform::ReadWholeFile(programFolder + "/" + ConfigFileName, MaxConfigBytes, text))
    ApplyConfigText(text, config);
  return config;
}

const AppConfig& Config() { return ProcessConfig(); }

void ReloadConfig() { ProcessConfig() = LoadConfig(platform::ProgramFolder()); }

std::string GamesPageAddress(const AppConfig& config) {
  return config.gamesPageHost + "/games.html?r=plk";
}

std::string ScorePageAddress(const AppConfig& config, const std::string& encodedResult) {
  return config.scorePageHost + "/cgi-bin/gameres.pl?g=plk&e=" + encodedResult;
}
