#include "platform/compose_table.h"

#include <cstring>
#include <string_view>


namespace platform {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

// True for a sequence line whose result string is text beyond Latin-1; every
// line this cannot be sure of is kept.
bool GivesOnlyWiderText(std::string_view line) {
  // The result follows the first colon outside the events' angle brackets
  // (found with memchr: the table is half a megabyte, read at every start).
  size_t at = 0;
  for (;;) {
    const void* colon = std::memchr(line.data() + at, ':', line.size() - at);
    if (!colon) return false;  // an include or anything else but a sequence
    const size_t found = static_cast<size_t>(static_cast<const char*>(colon) - line.data());
    if (std::memchr(line.data() + at, '"', found - at)) return false;
    // Inside brackets when the last bracket before it opens one.
    size_t back = found;
    while (back > 0 && line[back - 1] != '<' && line[back - 1] != '>') --back;
    at = found + 1;
    if (back == 0 || line[back - 1] == '>') break;
  }
  while (at < line.size() && IsBlank(line[at])) ++at;
  if (at == line.size() || line[at] != '"') return false;  // a result by keysym alone
  // Latin-1 in UTF-8: ASCII, or a C2 or C3 lead with one continuation byte.
  bool wider = false;
  bool continuationDue = false;
  for (++at; at < line.size() && line[at] != '"'; ++at) {
    if (line[at] == '\\') {
      // Quotes and backslashes stand for themselves; octal and hex escapes are not judged.
      if (++at == line.size() || (line[at] != '"' && line[at] != '\\')) return false;
    }
    const unsigned char c = static_cast<unsigned char>(line[at]);
    if (continuationDue) {
      wider = wider || (c & 0xC0) != 0x80;
      continuationDue = false;
    } else if (c >= 0x80) {
      wider = wider || (c != 0xC2 && c != 0xC3);
      continuationDue = true;
    }
  }
  if (at == line.size()) return false;  // the string never ends
  return wider || continuationDue;
}

// A line of locale.alias or compose.dir split as libX11 splits it: two fields
// ended by a colon, each after leading white space. False for fewer fields.
bool SplitDirectoryLine(std::string_view line, std::string_view& first, std::string_view& second) {
  std::string_view fields[2];
  size_t at = 0;
  for (std::string_view& field : fields) {
    while (at < line.size() && (IsBlank(line[at]))) ++at;
    if (at == line.size()) return false;
    const size_t end = line.find(':', at);
    field = line.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
    at = end == std::string_view::npos ? line.size() : end + 1;
  }
  first = fields[0];
  second = fields[1];
  return true;
}

// The other field of the first line whose key field is key.
std::string LookUp(const std::string& text, std::string_view key, bool keyFirst) {
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + at, end - at);
    at = end + 1;
    size_t start = 0;
    while (start < line.size() && IsBlank(line[start])) ++start;
    if (start == line.size() || line[start] == '#') continue;
    std::string_view first, second;
    if (!SplitDirectoryLine(line.substr(start), first, second)) continue;
    if ((keyFirst ? first : second) == key) return std::string(keyFirst ? second : first);
  }
  return std::string();
}

// libX11's second try at an alias: the part after the language and territory
// lower-cased, dashes dropped ("en_US.UTF-8" becomes "en_US.utf8").
std::string NormalisedLocaleName(const std::string& name) {
  size_t at = 0;
  while (at < name.size() && name[at] != '.' && name[at] != '@') ++at;
  std::string out = name.substr(0, at);
  for (; at < name.size(); ++at) {
    const char c = name[at];
    if (c != '-') out += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return out;
}

}  // namespace

std::string LatinComposeTable(const std::string& table) {
  std::string out;
  size_t at = 0;
  while (at < table.size()) {
    size_t end = table.find('\n', at);
    if (end == std::string::npos) end = table.size();
    const std::string_view line(table.data() + at, end - at);
    at = end + 1;
    size_t start = 0;
    while (start < line.size() && IsBlank(line[start])) ++start;
    if (start == line.size() || line[start] == '#' || GivesOnlyWiderText(line)) continue;
    out.append(line.data(), line.size());
    out += '\n';
  }
  return out;
}

ComposeFileName ComposeFileForLocale(const std::string& localeName, const std::string& localeAlias,
                                     const std::string& composeDir) {
  ComposeFileName found;
  found.xLocale = LookUp(localeAlias, localeName, true);
  if (found.xLocale.empty()) {
    const std::string normalised = NormalisedLocaleName(localeName);
    if (normalised != localeName) found.xLocale = LookUp(localeAlias, normalised, true);
  }
  if (found.xLocale.empty()) found.xLocale = localeName;
  found.file = LookUp(composeDir, found.xLocale, false);
  return found;
}

}  // namespace platform
