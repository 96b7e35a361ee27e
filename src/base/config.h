#pragma once
// The application configuration record: the values the game's own design
// leaves to whoever runs it. Built-in defaults, overridden by an optional
// "plinket.cfg" of "key = value" lines in the program's folder:
//
//   table_key = Plinket            up to 8 characters, padded with zero bytes
//   table_key_hex = 506c696e6b657400   the same key as 16 hex digits (any bytes)
//   games_page_host = https://games.example.org   an http, https or file address
//   score_page_host = http://127.0.0.1:8740   where plinket-scores listens
//   score_check_mask = 0x5a        a byte, decimal or 0x-hex
//   score_start_byte = 0xa7
//   score_table_hex = 3c1e9a7f05d2684bb1e0   10 bytes as 20 hex digits
//
// Lines starting with '#' or ';' are comments; unknown keys and bad values are
// ignored, so a damaged file never stops the game. Files written with one
// table key cannot be read with another.
#include <array>
#include <cstdint>
#include <string>

struct AppConfig {
  // Key of every table file ("table.dat", "state0.dat", the saved games).
  std::array<uint8_t, 8> tableKey;
  // Where the games page lives: the address is this, "/games.html", "?r=plk".
  std::string gamesPageHost;
  // The score server: this, "/cgi-bin/gameres.pl", "?g=plk&e=" and the result.
  std::string scorePageHost;
  // The bytes the score server uses to check and unscramble a sent result.
  uint8_t scoreCheckMask;
  uint8_t scoreStartByte;
  std::array<uint8_t, 10> scoreTable;
};

// The built-in record; the games page is the copy the build ships beside the program.
AppConfig DefaultConfig(const std::string& programFolder);

// Applies the "key = value" lines of text to config; returns how many lines set a value.
int ApplyConfigText(const std::string& text, AppConfig& config);

// The defaults with "plinket.cfg" of the folder applied, when there is one.
AppConfig LoadConfig(const std::string& programFolder);

// The process's record, read from the program's folder on first use.
const AppConfig& Config();
// Reads it again (start-up and tests, after the program's folder changed).
void ReloadConfig();

// The full addresses of the two web pages.
std::string GamesPageAddress(const AppConfig& config);
std::string ScorePageAddress(const AppConfig& config, const std::string& encodedResult);
