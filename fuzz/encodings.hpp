// SPDX-License-Identifier: MIT
// The ways a terminal may read its bytes, for the targets that take text to
// a terminal: UTF-8, a single-byte set, and a decoder's set (UTF-8 through
// its decoder, and a set of two bytes a character whose second byte may be
// 0x80-0x9F, as GBK's and Big5's are, and that has C1 controls of its own).
#pragma once

#include "visible_text.hpp"

#include <string_view>
#include <vector>

inline DecodedCharacter decode_double_byte(std::string_view bytes)
{
    if (bytes.empty()) {
        return {};
    }
    const auto lead = static_cast<unsigned char>(bytes[0]);
    if (lead < 0x80) {
        return {1, false, lead};
    }
    // 0x80-0x9F alone: that C1 control, as ISO-8859 reads it.
    if (lead < 0xa0) {
        return {1, false, lead};
    }
    if (bytes.size() < 2) {
        return {0, true, 0};
    }
    const auto trail = static_cast<unsigned char>(bytes[1]);
    if (trail < 0x40) {
        return {};
    }
    // Some pairs stand for a directional control, to see it is not let through.
    const char32_t code_point =
        trail == 0x40 ? char32_t{0x202e} : char32_t{0x4e00} + (char32_t{lead} << 8U) + trail;
    return {2, false, code_point};
}

inline std::vector<Encoding> fuzzed_encodings()
{
    return {Encoding{}, Encoding{nullptr, true}, Encoding{decode_utf8, false},
            Encoding{decode_double_byte, false}};
}
