#pragma once
// The PC character set (code page 437) and Unicode, for text people read
// outside the display: dump text files, a terminal, typed script text.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace korvel {

// The Unicode character of a code page 437 byte, the low codes shown as the
// PC shows them (1 is a smiling face, 16 a right-pointing triangle).
char32_t Cp437ToUnicode(std::uint8_t code);
// Each byte of codes as UTF-8.
std::string Cp437ToUtf8(std::string_view codes);

// The code page 437 byte of a printable Unicode character, or -1.
int Cp437FromUnicode(char32_t character);

void AppendUtf8(std::string& out, char32_t character);
// The characters of UTF-8 text; a malformed byte gives U+FFFD.
std::vector<char32_t> DecodeUtf8(std::string_view text);

}  // namespace korvel
