// SPDX-License-Identifier: MIT
// UTF-8 as a terminal's decoder reads it: the lead bytes, a well-formed
// sequence (no overlong form, no surrogate, nothing beyond U+10FFFF), and
// the character it stands for. Pure; the caret notation, the grammar of
// keys and UTF-16 all read UTF-8 by these.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Whether `byte` is from `low` to `high`, read as unsigned.
constexpr bool between(unsigned char byte, unsigned char low, unsigned char high)
{
    return byte >= low && byte <= high;
}
constexpr bool between(char byte, unsigned char low, unsigned char high)
{
    return between(static_cast<unsigned char>(byte), low, high);
}

// How many bytes a sequence that starts with `lead` has: 2 to 4, or 0 for
// a byte that starts none (ASCII, a continuation, C0, C1, F5-FF).
std::size_t utf8_lead_length(unsigned char lead);

// One character of a terminal's character set, read from the start of
// some bytes.
struct DecodedCharacter {
    std::size_t length = 0;   // 0: no whole character starts there
    bool incomplete = false;  // with length 0: more bytes may still make one
    char32_t code_point = 0;  // what it stands for, as Unicode numbers it
};

// The length of the well-formed UTF-8 sequence at the start of `text`, or 0
// when it does not start with one (an ASCII byte, a stray byte, the empty
// text).
std::size_t utf8_sequence_length(std::string_view text);

// The character at the start of `bytes` read as UTF-8: an ASCII byte, or a
// well-formed sequence; a stray byte is none, and the start of a sequence
// cut short is incomplete.
DecodedCharacter decode_utf8(std::string_view bytes);

// The code point of `sequence`, a well-formed UTF-8 sequence of 2 to 4
// bytes (as utf8_sequence_length() measures one).
char32_t utf8_code_point(std::string_view sequence);

// `text` where it has at most `most` characters (4 or more); otherwise its
// first `most` - 3 and "...". A character is a well-formed UTF-8 sequence or
// one byte, and none is cut in two.
std::string shortened(std::string_view text, std::size_t most);
