// SPDX-License-Identifier: MIT
#include "visible_text.hpp"

#include <cstddef>

namespace {

bool between(unsigned char byte, unsigned char low, unsigned char high)
{
    return byte >= low && byte <= high;
}

}  // namespace

// The second byte's range excludes overlong forms, surrogates and values
// beyond U+10FFFF, as a terminal's decoder does.
std::size_t utf8_sequence_length(std::string_view text)
{
    if (text.empty()) {
        return 0;
    }
    const auto byte = [&](std::size_t index) { return static_cast<unsigned char>(text[index]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned char second_low = 0x80;
    unsigned char second_high = 0xbf;
    if (between(lead, 0xc2, 0xdf)) {
        length = 2;
    } else if (between(lead, 0xe0, 0xef)) {
        length = 3;
        second_low = lead == 0xe0 ? 0xa0 : 0x80;
        second_high = lead == 0xed ? 0x9f : 0xbf;
    } else if (between(lead, 0xf0, 0xf4)) {
        length = 4;
        second_low = lead == 0xf0 ? 0x90 : 0x80;
        second_high = lead == 0xf4 ? 0x8f : 0xbf;
    } else {
        return 0;
    }
    if (text.size() < length || !between(byte(1), second_low, second_high)) {
        return 0;
    }
    for (std::size_t index = 2; index < length; ++index) {
        if (!between(byte(index), 0x80, 0xbf)) {
            return 0;
        }
    }
    return length;
}

char32_t utf8_code_point(std::string_view sequence)
{
    const auto byte = [&](std::size_t index) {
        return static_cast<char32_t>(static_cast<unsigned char>(sequence[index]));
    };
    const char32_t lead_bits[] = {0, 0, 0x1f, 0x0f, 0x07};
    char32_t code_point = byte(0) & lead_bits[sequence.size()];
    for (std::size_t index = 1; index < sequence.size(); ++index) {
        code_point = (code_point << 6U) | (byte(index) & 0x3fU);
    }
    return code_point;
}

namespace {

bool is_c0_or_delete(unsigned char byte)
{
    return byte < 0x20 || byte == 0x7f;
}

// ^@ for 0x00 up to ^_ for 0x1F, and ^? for DEL.
void append_caret(std::string& shown, unsigned char control)
{
    shown += '^';
    shown += control == 0x7f ? '?' : static_cast<char>(control + 0x40);
}

// The directional formatting characters, by their UTF-8: the marks (U+200E,
// U+200F, U+061C), the embeddings and overrides (U+202A-U+202E) and the
// isolates (U+2066-U+2069). A terminal that lays text out both ways obeys
// them, and a word would reorder the line around it.
bool is_bidirectional_control(std::string_view sequence)
{
    if (sequence == "\xd8\x9c") {
        return true;
    }
    if (sequence.size() != 3 || sequence[0] != '\xe2') {
        return false;
    }
    const auto last = static_cast<unsigned char>(sequence[2]);
    return (sequence[1] == '\x80' && (between(last, 0x8e, 0x8f) || between(last, 0xaa, 0xae))) ||
           (sequence[1] == '\x81' && between(last, 0xa6, 0xa9));
}

// "<U+202E>".
void append_code_point(std::string& shown, std::string_view sequence)
{
    const char32_t code_point = utf8_code_point(sequence);
    const char* const digits = "0123456789ABCDEF";
    shown += "<U+";
    for (int shift = 12; shift >= 0; shift -= 4) {
        shown += digits[(code_point >> static_cast<unsigned>(shift)) & 0xfU];
    }
    shown += '>';
}

}  // namespace

std::string visible_text(std::string_view text, Encoding encoding)
{
    std::string shown;
    shown.reserve(text.size());
    if (encoding == Encoding::single_byte) {
        for (const char character : text) {
            const auto byte = static_cast<unsigned char>(character);
            if (is_c0_or_delete(byte)) {
                append_caret(shown, byte);
            } else if (between(byte, 0x80, 0x9f)) {
                shown += "M-";
                append_caret(shown, static_cast<unsigned char>(byte - 0x80));
            } else {
                shown += character;
            }
        }
        return shown;
    }
    while (!text.empty()) {
        const auto byte = static_cast<unsigned char>(text.front());
        const std::size_t sequence = utf8_sequence_length(text);
        // A C1 control is U+0080 to U+009F in UTF-8 (C2 and the control's own
        // byte), or that byte alone, where a terminal that is not set for
        // UTF-8 takes it as the control.
        const unsigned char last =
            static_cast<unsigned char>(text[sequence > 0 ? sequence - 1 : 0]);
        const bool c1 = (sequence == 2 && byte == 0xc2) || sequence == 0;
        if (c1 && between(last, 0x80, 0x9f)) {
            shown += "M-";
            append_caret(shown, static_cast<unsigned char>(last - 0x80));
        } else if (sequence > 0 && is_bidirectional_control(text.substr(0, sequence))) {
            append_code_point(shown, text.substr(0, sequence));
        } else if (sequence > 0) {
            shown.append(text.substr(0, sequence));
        } else if (is_c0_or_delete(byte)) {
            append_caret(shown, byte);
        } else {
            shown += text.front();
        }
        text.remove_prefix(sequence > 0 ? sequence : 1);
    }
    return shown;
}
