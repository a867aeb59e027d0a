#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vh::utf8 {

// Decodes the code point at s[i] and advances i past it. A malformed sequence yields
// U+FFFD and advances by one byte.
char32_t next(std::string_view s, std::size_t& i);
void append(std::string& out, char32_t cp);
// Number of code points (a malformed byte counts as one).
std::size_t length(std::string_view s);
// The prefix of s holding at most n code points.
std::string_view prefix(std::string_view s, std::size_t n);
// Byte offset of the start of the last code point; 0 for an empty string.
std::size_t lastStart(std::string_view s);
// s with every malformed sequence replaced by U+FFFD; `changed` tells whether any was.
std::string sanitize(std::string_view s, bool& changed);
// CJK ideographs, kana, hangul, full-width forms and other characters drawn one em wide.
bool isWide(char32_t cp);

}  // namespace vh::utf8
