#pragma once
// Hands libX11 the locale's compose table cut to Latin-1 (compose_table.h)
// while the video starts: compiling the whole table took a third of the start.
// Dead keys and compose keep typing every character the game can hold.
//
// Nothing changes when the player chose a table (XCOMPOSEFILE, ~/.XCompose) or
// a locale folder (XLOCALEDIR), for locales that are not UTF-8, or when the
// files are not where this libX11 keeps them. The table lives in an anonymous
// in-memory file named by XCOMPOSEFILE only for the scope's lifetime, so
// programs the game starts later read their own tables.
#include <string>

namespace platform {

// Where libX11 keeps its locale files on the systems the game is built for.
constexpr const char* XLocaleFolder = "/usr/share/X11/locale";

class LatinComposeScope {
 public:
  LatinComposeScope();
  ~LatinComposeScope();
  LatinComposeScope(const LatinComposeScope&) = delete;
  LatinComposeScope& operator=(const LatinComposeScope&) = delete;

  // The name libX11 is given (empty when the scope changed nothing).
  const std::string& TableName() const { return tableName; }

 private:
  int descriptor = -1;
  std::string tableName;
};

}  // namespace platform
