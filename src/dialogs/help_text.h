#pragma once
// The rules as the help dialog shows them: a title, a subtitle and six
// paragraphs, each laid out as a paragraph of its own.
#include <array>

extern const char* const HelpTitle;
extern const char* const HelpSubtitle;
// The goal, scoring, misses and colours, the end, and two closing lines about
// the options.
extern const std::array<const char*, 6> HelpParagraphs;
// Shown small in the dialog's bottom-right corner.
extern const char* const HelpVersion;
