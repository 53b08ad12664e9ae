// SPDX-License-Identifier: MIT
#include "key_sequence.hpp"

#include "utf8.hpp"

#include <algorithm>
#include <cstddef>
#include <string>

namespace {

constexpr char escape = '\x1b';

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

Introducer introducer_of(char32_t control, std::size_t length)
{
    for (const char32_t introducer : {0x9bU, 0x8fU, 0x9dU, 0x90U, 0x98U, 0x9eU, 0x9fU}) {
        if (control == introducer) {
            return {static_cast<char>(control - 0x40), length};
        }
    }
    return {};
}

// In UTF-8, or where nobody knows, the byte alone may act as the control
// too; in another set only what its decoder makes the control is one (0x9B
// is CSI in ISO-8859-2, the letter U+203A in CP1251).
Introducer c1_introducer(std::string_view bytes, Encoding encoding)
{
    if (encoding.decode != nullptr) {
        const DecodedCharacter character = encoding.decode(bytes);
        return character.length > 0 ? introducer_of(character.code_point, character.length)
                                    : Introducer{};
    }
    const bool in_utf8 = !encoding.single_byte && bytes.size() >= 2 && bytes[0] == '\xc2';
    const auto byte = static_cast<unsigned char>(bytes[in_utf8 ? 1 : 0]);
    return introducer_of(byte, in_utf8 ? 2 : 1);
}

// CAN and SUB cancel a control sequence or string where they stand, as
// ECMA-48 says.
bool cancels(char byte)
{
    return byte == '\x18' || byte == '\x1a';
}

// An OSC, DCS, SOS, PM or APC string: everything up to BEL, CAN, SUB or the
// string terminator: ESC \, or ST itself, in UTF-8 C2 9C or 0x9C alone, but
// not where 0x9C continues a letter (the last byte of U+201C is one); in
// another set, what its decoder makes ST. An ESC followed by anything else
// begins a sequence of its own, read as one. Read to its end, a string that
// a terminal sends (a reply to a query typed ahead of the wait) leaves
// nothing for the menu; the cost is that a key typed within the pause after
// Alt+] or Alt+Shift+P, which send the same first two bytes, is taken with
// them: those are rare in the wait, a leaked string is not.
bool is_whole_string(std::string_view body, Encoding encoding)
{
    for (std::size_t index = 0; index < body.size();) {
        const char byte = body[index];
        if (byte == '\x07' || cancels(byte)) {
            return true;
        }
        if (byte == escape && index + 1 < body.size()) {
            return body[index + 1] == '\\' || is_whole_key(body.substr(index), encoding);
        }
        std::size_t length = 1;
        if (encoding.decode != nullptr) {
            const DecodedCharacter character = encoding.decode(body.substr(index));
            if (character.incomplete) {
                return false;
            }
            if (character.length > 0 && character.code_point == 0x9c) {
                return true;
            }
            length = character.length > 0 ? character.length : 1;
        } else {
            const bool after_ascii =
                encoding.single_byte || index == 0 || between(body[index - 1], 0x00, 0x7f);
            if ((byte == '\x9c' && after_ascii) ||
                (!encoding.single_byte && byte == '\xc2' && index + 1 < body.size() &&
                 body[index + 1] == '\x9c')) {
                return true;
            }
        }
        index += length;
    }
    return false;
}

bool is_whole_escape_sequence(std::string_view body, Encoding encoding)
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
        return is_whole_string(body.substr(1), encoding);
    default:  // Alt with any other key: ESC, then what the key alone sends
        return is_whole_key(body, encoding);
    }
}

// The bytes of the UTF-8 character that `lead` starts; 1 for any byte that
// starts none.
std::size_t utf8_length(char lead)
{
    const std::size_t length = utf8_lead_length(static_cast<unsigned char>(lead));
    return length == 0 ? 1 : length;
}

}  // namespace

bool is_whole_key(std::string_view bytes, Encoding encoding)
{
    if (bytes.empty()) {
        return false;
    }
    if (bytes.front() == escape) {
        return is_whole_escape_sequence(bytes.substr(1), encoding);
    }
    if (const Introducer introducer = c1_introducer(bytes, encoding); introducer.length > 0) {
        return is_whole_escape_sequence(
            introducer.after_escape + std::string(bytes.substr(introducer.length)), encoding);
    }
    if (encoding.decode != nullptr) {
        // A byte that starts no character is a key by itself.
        return !encoding.decode(bytes).incomplete;
    }
    return encoding.single_byte || bytes.size() >= utf8_length(bytes.front());
}

// What is cut runs from one ASCII byte to another: each begins a character
// in every set the wait reads, and none of them ended the key (BEL, CAN, SUB
// or ESC and a byte would have), so what stands on either side of the cut
// reads as it did. The introducer stays in the first bytes, kept.
void drop_middle_of_long_key(std::string& key)
{
    constexpr std::size_t kept_head = 16;
    constexpr std::size_t kept_tail = 16;
    if (key.size() <= longest_key) {
        return;
    }
    const auto is_ascii = [](char byte) { return between(byte, 0x00, 0x7f); };
    const auto from = std::find_if(key.begin() + kept_head, key.end(), is_ascii);
    const auto to = std::find_if(key.rbegin(), key.rend(), is_ascii).base() - 1;
    if (from < to) {
        key.erase(from, to);
    } else if (key.size() > 2 * longest_key) {
        // Not an ASCII byte among thousands: no key, and only its end counts.
        key.erase(kept_head, key.size() - kept_head - kept_tail);
    }
}

void read_one_key(const KeyInput& input, Encoding encoding)
{
    std::string key;
    while (key.empty() || input.byte_within(pause_after_escape_ms)) {
        key += input.next_byte();
        if (is_whole_key(key, encoding)) {
            return;
        }
        drop_middle_of_long_key(key);
    }
}
