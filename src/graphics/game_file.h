#pragma once
// Opening the game's picture files by the names the game gives them
// ("clp\Balls\ball0.clp", "\clp\x.clp", "CLP\def_cbox.clp").
#include <cstddef>
#include <string>

// A clip or bitmap file is never larger than this; a bigger file is refused unread.
constexpr size_t MaxGameFileBytes = size_t{256} << 20;

// The path a game file name opens: empty (which opens nothing) for a null name or
// one shorter than 2 characters; a name holding a double backslash or a colon, or
// an absolute path, as it stands; anything else inside the program's folder, a
// leading backslash dropped, with backslashes and letter case resolved.
std::string ResolveGameFileName(const char* name);

