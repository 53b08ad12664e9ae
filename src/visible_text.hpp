// SPDX-License-Identifier: MIT
// Text read from the input, made safe to show on a terminal.
//
// A word typed or piped in may hold control characters; written to a terminal
// as they are, ESC, BEL or a C1 control would move the cursor, retitle the
// window or change the terminal's state. Shown in caret notation instead, as
// the terminal's own echo and `cat -v` show them, they are only text.
#pragma once

#include "utf8.hpp"

#include <cstddef>
#include <string>
#include <string_view>

// How the terminal reads the bytes beyond ASCII. The default is UTF-8, which
// also serves where nobody knows: a byte 0x80-0x9F that continues a UTF-8
// letter is part of it (the second byte of many Polish letters is), one
// outside any sequence may act as a C1 control.
struct Encoding {
    // The decoder of the terminal's character set (the C library's, for the
    // user's locale); none: UTF-8.
    DecodedCharacter (*decode)(std::string_view bytes) = nullptr;
    // One byte to every character (ISO-8859-2, KOI8-R, CP1251): an 8-bit
    // terminal may take any byte 0x80-0x9F as a C1 control, whatever
    // letter the set makes of it. Without a decoder, each byte is read as
    // ISO-8859-1 reads it.
    bool single_byte = false;
};

// `text` with each control character in caret notation: 0x00-0x1F as ^@ to ^_,
// DEL as ^?, and the C1 controls (U+0080-U+009F in UTF-8, or a byte
// 0x80-0x9F outside any UTF-8 sequence, where a terminal not set for UTF-8
// takes it as the control) as M-^@ to M-^_. The directional formatting
// characters (U+200E, U+200F, U+061C, U+202A-U+202E, U+2066-U+2069), which
// a terminal that lays text out both ways obeys, are shown by their number:
// <U+202E>. Everything else, every letter included, is kept as it is.
// Characters are read by `encoding`: a byte that starts none is shown by
// itself, in caret notation from 0x80 to 0x9F. With `single_byte`, every byte
// 0x80-0x9F is a C1 control.
std::string visible_text(std::string_view text, Encoding encoding = {});

// The columns `text` takes on a UTF-8 terminal once made visible as
// visible_text() makes it (^A two, <U+202E> eight), each character one.
std::size_t columns_shown(std::string_view text);

// The character of `text` at `position`, whole, as `encoding` reads it: a
// UTF-8 sequence, or a character of the decoder's set (あ of EUC-JP, two
// bytes), or one byte where none starts (a control, a stray byte). A message
// that names the character of a word where its reading stopped names it so.
std::string character_at(std::string_view text, std::size_t position, Encoding encoding = {});
