// SPDX-License-Identifier: MIT
#include "visible_text.hpp"

#include <algorithm>
#include <cassert>
#include <cstddef>

namespace {

// ^@ for 0x00 up to ^_ for 0x1F, and ^? for DEL.
void append_caret(std::string& shown, unsigned char control)
{
    shown += '^';
    shown += control == 0x7f ? '?' : static_cast<char>(control + 0x40);
}

// M-^@ for U+0080 up to M-^_ for U+009F.
void append_c1(std::string& shown, char32_t control)
{
    shown += "M-";
    append_caret(shown, static_cast<unsigned char>(control - 0x80));
}

// The directional formatting characters: the marks (U+200E, U+200F,
// U+061C), the embeddings and overrides (U+202A-U+202E) and the isolates
// (U+2066-U+2069). A terminal that lays text out both ways obeys them, and
// a word would reorder the line around it.
bool is_bidirectional_control(char32_t code_point)
{
    return code_point == 0x200e || code_point == 0x200f || code_point == 0x061c ||
           (code_point >= 0x202a && code_point <= 0x202e) ||
           (code_point >= 0x2066 && code_point <= 0x2069);
}

// "<U+202E>".
void append_code_point(std::string& shown, char32_t code_point)
{
    const char* const digits = "0123456789ABCDEF";
    shown += "<U+";
    for (int shift = 12; shift >= 0; shift -= 4) {
        shown += digits[(code_point >> static_cast<unsigned>(shift)) & 0xfU];
    }
    shown += '>';
}

// A byte of a single-byte set without its decoder: ISO-8859-1, where every
// byte is the code point of the same number.
DecodedCharacter decode_byte(std::string_view bytes)
{
    if (bytes.empty()) {
        return {};
    }
    return {1, false, static_cast<unsigned char>(bytes.front())};
}

}  // namespace

std::string visible_text(std::string_view text, Encoding encoding)
{
    const auto decode = encoding.decode != nullptr ? encoding.decode
                        : encoding.single_byte     ? decode_byte
                                                   : decode_utf8;
    std::string shown;
    shown.reserve(text.size());
    while (!text.empty()) {
        const auto byte = static_cast<unsigned char>(text.front());
        const DecodedCharacter character = decode(text);
        // A byte that starts no character stands for itself: a terminal not
        // set for the character set may take 0x80-0x9F as a control. So does
        // a byte 0x80-0x9F of a single-byte set, whatever letter the set
        // makes of it: an 8-bit terminal may take it so too.
        const bool by_itself =
            character.length == 0 || (encoding.single_byte && between(byte, 0x80, 0x9f));
        const char32_t value = by_itself ? byte : character.code_point;
        const std::size_t length = by_itself ? 1 : character.length;
        if (value >= 0x80 && value <= 0x9f) {
            append_c1(shown, value);
        } else if (value < 0x20 || value == 0x7f) {
            append_caret(shown, static_cast<unsigned char>(value));
        } else if (is_bidirectional_control(value)) {
            append_code_point(shown, value);
        } else {
            shown.append(text.substr(0, length));
        }
        text.remove_prefix(length);
    }
    return shown;
}

std::size_t columns_shown(std::string_view text)
{
    const std::string shown = visible_text(text);
    return static_cast<std::size_t>(std::count_if(shown.begin(), shown.end(), [](char byte) {
        return (static_cast<unsigned char>(byte) & 0xc0U) != 0x80;
    }));
}

std::string character_at(std::string_view text, std::size_t position, Encoding encoding)
{
    const std::string_view rest = text.substr(position);
    const std::size_t length = encoding.decode != nullptr ? encoding.decode(rest).length
                               : encoding.single_byte     ? 1
                                                          : utf8_sequence_length(rest);
    return std::string(rest.substr(0, std::max<std::size_t>(1, length)));
}
