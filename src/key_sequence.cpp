// SPDX-License-Identifier: MIT
#include "key_sequence.hpp"

#include <cstddef>
#include <string>

namespace {

constexpr char escape = '\x1b';

bool between(char byte, unsigned char low, unsigned char high)
{
    const auto value = static_cast<unsigned char>(byte);
    return value >= low && value <= high;
}

// ESC [ parameters intermediates final, as ECMA-48 lays out a control
// sequence. `body` is what follows the "ESC [".
bool is_whole_control_sequence(std::string_view body)
{
    if (body.empty()) {
        return false;
    }
    // The Linux console sends its F1 to F5 as ESC [ [ and one letter.
    if (body.front() == '[') {
        return body.size() >= 2;
    }
    // A mouse report in the default (X10) encoding: ESC [ M and three bytes,
    // the button, the column and the row, each any byte.
    if (body.front() == 'M') {
        return body.size() >= 4;
    }
    bool in_intermediates = false;
    for (const char byte : body) {
        if (!in_intermediates && between(byte, 0x30, 0x3f)) {
            continue;
        }
        if (between(byte, 0x20, 0x2f)) {
            in_intermediates = true;
            continue;
        }
        // A final byte ends the sequence; so does a byte that cannot be part
        // of one, which is then taken with it.
        return true;
    }
    return false;
}

// ESC O, parameters, final: SS3 as F1 to F4 and the arrows send it, with
// modifiers in some terminals (Shift+F1 as ESC O 2 P or ESC O 1;2 P).
bool is_whole_single_shift(std::string_view body)
{
    for (const char byte : body) {
        if (!between(byte, 0x30, 0x3f)) {
            return true;
        }
    }
    return false;
}

// An 8-bit introducer (CSI 0x9B, SS3 0x8F, OSC 0x9D, DCS 0x90, SOS 0x98,
// PM 0x9E, APC 0x9F), alone or as its UTF-8 form (C2 and that byte), read
// as its 7-bit form: the byte after ESC, and how many bytes it took. None
// when `bytes` starts with no introducer.
struct Introducer {
    char after_escape = 0;
    std::size_t length = 0;
};

Introducer c1_introducer(std::string_view bytes)
{
    const bool in_utf8 = bytes.size() >= 2 && bytes[0] == '\xc2';
    const char byte = bytes[in_utf8 ? 1 : 0];
    for (const char introducer : {'\x9b', '\x8f', '\x9d', '\x90', '\x98', '\x9e', '\x9f'}) {
        if (byte == introducer) {
            return {static_cast<char>(static_cast<unsigned char>(byte) - 0x40),
                    in_utf8 ? std::size_t{2} : std::size_t{1}};
        }
    }
    return {};
}

// An OSC, DCS, SOS, PM or APC string: everything up to BEL or the string
// terminator: ESC \, C2 9C, or 0x9C alone, but not where 0x9C continues a
// letter in UTF-8 (the last byte of U+201C is one). An ESC followed by
// anything else begins a sequence of its own, read as one. Read to its end, a string that
// a terminal sends (a reply to a query typed ahead of the wait) leaves
// nothing for the menu; the cost is that a key typed within the pause after
// Alt+] or Alt+Shift+P, which send the same first two bytes, is taken with
// them: those are rare in the wait, a leaked string is not.
bool is_whole_string(std::string_view body)
{
    for (std::size_t index = 0; index < body.size(); ++index) {
        const char byte = body[index];
        const bool after_ascii = index == 0 || between(body[index - 1], 0x00, 0x7f);
        if (byte == '\x07' || (byte == '\x9c' && after_ascii) ||
            (byte == '\xc2' && index + 1 < body.size() && body[index + 1] == '\x9c')) {
            return true;
        }
        if (byte == escape && index + 1 < body.size()) {
            return body[index + 1] == '\\' || is_whole_key(body.substr(index));
        }
    }
    return false;
}

bool is_whole_escape_sequence(std::string_view body)
{
    if (body.empty()) {
        return false;
    }
    switch (body.front()) {
    case '[':
        return is_whole_control_sequence(body.substr(1));
    case 'O':  // SS3: F1 to F4 and the arrows in application mode
        return is_whole_single_shift(body.substr(1));
    case ']':  // OSC
    case 'P':  // DCS
    case 'X':  // SOS
    case '^':  // PM
    case '_':  // APC
        return is_whole_string(body.substr(1));
    default:  // Alt with any other key: ESC, then what the key alone sends
        return is_whole_key(body);
    }
}

std::size_t utf8_length(char lead)
{
    if (between(lead, 0xc2, 0xdf)) {
        return 2;
    }
    if (between(lead, 0xe0, 0xef)) {
        return 3;
    }
    if (between(lead, 0xf0, 0xf4)) {
        return 4;
    }
    return 1;
}

}  // namespace

bool is_whole_key(std::string_view bytes)
{
    if (bytes.empty()) {
        return false;
    }
    if (bytes.front() == escape) {
        return is_whole_escape_sequence(bytes.substr(1));
    }
    if (const Introducer introducer = c1_introducer(bytes); introducer.length > 0) {
        return is_whole_escape_sequence(introducer.after_escape +
                                        std::string(bytes.substr(introducer.length)));
    }
    return bytes.size() >= utf8_length(bytes.front());
}
