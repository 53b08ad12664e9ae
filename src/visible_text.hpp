// SPDX-License-Identifier: MIT
// Text read from the input, made safe to show on a terminal.
//
// A word typed or piped in may hold control characters; written to a terminal
// as they are, ESC, BEL or a C1 control would move the cursor, retitle the
// window or change the terminal's state. Shown in caret notation instead, as
// the terminal's own echo and `cat -v` show them, they are only text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// How the terminal reads the bytes 0x80-0x9F.
enum class Encoding {
    // As UTF-8, or as nobody knows: a byte 0x80-0x9F that continues a
    // UTF-8 letter is part of it (the second byte of many Polish letters
    // is), one outside any sequence may act as a C1 control.
    utf8,
    // As a single-byte character set (ISO-8859-2, KOI8-R, CP1250), where
    // every byte 0x80-0x9F is a C1 control.
    single_byte,
};

// `text` with each control character in caret notation: 0x00-0x1F as ^@ to ^_,
// DEL as ^?, and the C1 controls (U+0080-U+009F in UTF-8, or a byte
// 0x80-0x9F outside any UTF-8 sequence, where a terminal not set for UTF-8
// takes it as the control) as M-^@ to M-^_. The directional formatting
// characters (U+200E, U+200F, U+061C, U+202A-U+202E, U+2066-U+2069), which
// a terminal that lays text out both ways obeys, are shown by their number:
// <U+202E>. Everything else, every letter included, is kept as it is.
// With `single_byte`, every byte 0x80-0x9F is a C1 control, and nothing is
// read as UTF-8.
std::string visible_text(std::string_view text, Encoding encoding = Encoding::utf8);

// The length of the well-formed UTF-8 sequence at the start of `text`, or 0
// when it does not start with one (an ASCII byte, a stray byte, the empty
// text).
std::size_t utf8_sequence_length(std::string_view text);

// The code point of `sequence`, a well-formed UTF-8 sequence of 2 to 4
// bytes (as utf8_sequence_length() measures one).
char32_t utf8_code_point(std::string_view sequence);
