// SPDX-License-Identifier: MIT
#include "key_sequence.hpp"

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

bool is_whole_escape_sequence(std::string_view body)
{
    if (body.empty()) {
        return false;
    }
    switch (body.front()) {
    case '[':
        return is_whole_control_sequence(body.substr(1));
    case 'O':  // SS3: F1 to F4 and the arrows in application mode
        return body.size() >= 2;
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
    return bytes.size() >= utf8_length(bytes.front());
}
