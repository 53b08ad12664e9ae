// SPDX-License-Identifier: MIT
// UTF-16, as a Windows console reads and writes characters, to and from the
// UTF-8 that everything else in the program sees.
//
// A console read or write may end inside a character: a surrogate pair cut
// by the end of a read, a UTF-8 sequence cut by the end of a buffer. Each
// conversion keeps what it could not finish for the next one, so nothing is
// lost or doubled at the seams.
#pragma once

#include <string>
#include <string_view>

// `text` in UTF-8, after the high surrogate left over from the text before
// it (`pending`, 0 when none); a high surrogate at the end is left in
// `pending` for the next text. A surrogate without its other half becomes
// U+FFFD.
std::string utf8_from_utf16(std::u16string_view text, char16_t& pending);

// `bytes` in UTF-16, after the start of a UTF-8 sequence left over from the
// bytes before them (`pending`); the start of a sequence at the end is left
// in `pending` for the next bytes. A byte that no well-formed sequence holds
// becomes U+FFFD.
std::u16string utf16_from_utf8(std::string_view bytes, std::string& pending);

// A whole text, with nothing before or after it: a high surrogate or the
// start of a sequence left at its end is U+FFFD too, one for each byte.
std::string utf8_from_utf16(std::u16string_view text);
std::u16string utf16_from_utf8(std::string_view bytes);
