#pragma once
// Text made safe for where it goes: HTML element and attribute text, JSON
// strings. Names come from players; every page and answer passes them through here.
#include <string>

// & < > " ' as entities; everything else as it is (UTF-8 stays UTF-8).
std::string HtmlEscape(const std::string& text);

// A JSON string with its quotes: " \ and control characters escaped, bytes
// that are not valid UTF-8 replaced by U+FFFD so the document always parses.
std::string JsonString(const std::string& text);
