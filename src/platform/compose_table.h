#pragma once
// The X compose table, cut to what the game can type. libX11 reads and compiles
// the locale's whole table (5,700 sequences for UTF-8 locales) whenever the
// video starts; the game keeps Latin-1 characters only, and 400 of those
// sequences give one. Pure text work: the OS layer hands the cut table to
// libX11 (latin_compose.h).
#include <string>

namespace platform {

// Largest compose, alias or directory file read: the system's are 100-350 KB.
constexpr size_t MaxComposeFileBytes = 4u << 20;

// The table's lines that matter to a Latin-1 text: sequences whose result
// string is Latin-1 text, and every line it cannot judge (includes, results
// given by keysym alone, strings it cannot decode) as it stands. Comments,
// blank lines and sequences giving characters beyond U+00FF are left out.
std::string LatinComposeTable(const std::string& table);

// The compose file libX11 reads for a locale, relative to its locale folder
// ("en_US.UTF-8/Compose"), found as libX11 finds it: locale.alias maps the
// name (as given, else normalised) to the X locale name, compose.dir maps that
// to the file. Also the X locale name. Empty file when compose.dir has none.
struct ComposeFileName {
  std::string xLocale;
  std::string file;
};
ComposeFileName ComposeFileForLocale(const std::string& localeName, const std::string& localeAlias,
                                     const std::string& composeDir);

}  // namespace platform
