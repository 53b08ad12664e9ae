// SPDX-License-Identifier: MIT
#include "utf8.hpp"

#include <cassert>
#include <cstddef>
#include <string>

std::size_t utf8_lead_length(unsigned char lead)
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
    return 0;
}

// The second byte's range excludes overlong forms, surrogates and values
// beyond U+10FFFF, as a terminal's decoder does.
std::size_t utf8_sequence_length(std::string_view text)
{
    if (text.empty()) {
        return 0;
    }
    const auto byte = [&](std::size_t index) { return static_cast<unsigned char>(text[index]); };
    const unsigned char lead = byte(0);
    const std::size_t length = utf8_lead_length(lead);
    if (length == 0) {
        return 0;
    }
    unsigned char second_low = 0x80;
    unsigned char second_high = 0xbf;
    if (length == 3) {
        second_low = lead == 0xe0 ? 0xa0 : 0x80;
        second_high = lead == 0xed ? 0x9f : 0xbf;
    } else if (length == 4) {
        second_low = lead == 0xf0 ? 0x90 : 0x80;
        second_high = lead == 0xf4 ? 0x8f : 0xbf;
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
    assert(sequence.size() >= 2 && sequence.size() <= 4 && "a UTF-8 sequence of 2 to 4 bytes");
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

DecodedCharacter decode_utf8(std::string_view bytes)
{
    if (bytes.empty()) {
        return {};
    }
    const auto lead = static_cast<unsigned char>(bytes.front());
    if (lead < 0x80) {
        return {1, false, lead};
    }
    if (const std::size_t length = utf8_sequence_length(bytes); length > 0) {
        return {length, false, utf8_code_point(bytes.substr(0, length))};
    }
    // Cut short: what is there is a well-formed start of a sequence.
    const std::size_t needed = utf8_lead_length(lead);
    if (needed > bytes.size()) {
        // A lead alone begins a sequence. After a second byte, any
        // continuation byte may follow: the bytes there, with 0x80 for the
        // rest, are checked as the whole sequence would be.
        std::string whole(bytes);
        whole.append(needed - bytes.size(), '\x80');
        return {0, bytes.size() == 1 || utf8_sequence_length(whole) > 0, 0};
    }
    return {};
}

std::string shortened(std::string_view text, std::size_t most)
{
    assert(most >= 4 && "room for a character and the dots");
    std::size_t characters = 0;
    std::size_t kept = 0;
    for (std::size_t at = 0; at < text.size(); ++characters) {
        const std::size_t length = utf8_sequence_length(text.substr(at));
        at += length == 0 ? 1 : length;
        if (characters + 1 == most - 3) {
            kept = at;
        }
    }
    return characters <= most ? std::string(text) : std::string(text.substr(0, kept)) + "...";
}
