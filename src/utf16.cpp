// SPDX-License-Identifier: MIT
#include "utf16.hpp"

#include "utf8.hpp"

#include <cstddef>

namespace {

// Converts text between UTF-8 and UTF-16 in chunks, holding a character cut at a chunk's end in
// the caller's `pending`. The overloads without `pending` run the chunked ones once, then turn
// what is left over into U+FFFD. The append helpers check nothing: the loops must sort out
// surrogates and malformed bytes before calling them.
constexpr char32_t replacement = 0xfffd;

bool is_high_surrogate(char16_t unit)
{
    return unit >= 0xd800 && unit <= 0xdbff;
}

bool is_low_surrogate(char16_t unit)
{
    return unit >= 0xdc00 && unit <= 0xdfff;
}

void append_utf8(std::string& text, char32_t code_point)
{
    const auto byte = [&](char32_t value) { text += static_cast<char>(value); };
    if (code_point < 0x80) {
        byte(code_point);
    } else if (code_point < 0x800) {
        byte(0xc0 | (code_point >> 6));
        byte(0x80 | (code_point & 0x3f));
    } else if (code_point < 0x10000) {
        byte(0xe0 | (code_point >> 12));
        byte(0x80 | ((code_point >> 6) & 0x3f));
        byte(0x80 | (code_point & 0x3f));
    } else {
        byte(0xf0 | (code_point >> 18));
        byte(0x80 | ((code_point >> 12) & 0x3f));
        byte(0x80 | ((code_point >> 6) & 0x3f));
        byte(0x80 | (code_point & 0x3f));
    }
}

void append_utf16(std::u16string& text, char32_t code_point)
{
    if (code_point < 0x10000) {
        text += static_cast<char16_t>(code_point);
        return;
    }
    // U+1F600 leaves 0xF600: the top ten bits, 0x3D, give 0xD83D and the low ten, 0x200, give
    // 0xDE00.
    const char32_t offset = code_point - 0x10000;
    text += static_cast<char16_t>(0xd800 + (offset >> 10));
    text += static_cast<char16_t>(0xdc00 + (offset & 0x3ff));
}

}  // namespace

std::string utf8_from_utf16(std::u16string_view text, char16_t& pending)
{
    std::string bytes;
    bytes.reserve(text.size() * 3);
    for (const char16_t unit : text) {
        if (pending != 0) {
            const char16_t high = pending;
            // Emptied before `unit` is judged, as `unit` may itself be a high surrogate that takes
            // the place.
            pending = 0;
            if (is_low_surrogate(unit)) {
                append_utf8(bytes, 0x10000 + ((static_cast<char32_t>(high) - 0xd800) << 10) +
                                       (static_cast<char32_t>(unit) - 0xdc00));
                continue;
            }
            // Only the held half is replaced; `unit` goes on to the tests below, so 0xD83D 0x0041
            // gives U+FFFD and then "A".
            append_utf8(bytes, replacement);
        }
        if (is_high_surrogate(unit)) {
            pending = unit;
        } else if (is_low_surrogate(unit)) {
            append_utf8(bytes, replacement);
        } else {
            append_utf8(bytes, unit);
        }
    }
    return bytes;
}

std::u16string utf16_from_utf8(std::string_view bytes, std::string& pending)
{
    // `rest` views this copy, not `pending`, so `pending` can be cleared and refilled while the
    // loop runs.
    std::string joined = pending + std::string(bytes);
    pending.clear();
    std::string_view rest = joined;
    std::u16string text;
    // Enough for any input: no sequence has more UTF-16 units than bytes, four bytes making two.
    text.reserve(rest.size());
    while (!rest.empty()) {
        const auto lead = static_cast<unsigned char>(rest.front());
        if (lead < 0x80) {
            text += static_cast<char16_t>(lead);
            rest.remove_prefix(1);
            continue;
        }
        const std::size_t length = utf8_sequence_length(rest);
        if (length > 0) {
            append_utf16(text, utf8_code_point(rest.substr(0, length)));
            rest.remove_prefix(length);
        } else if (decode_utf8(rest).incomplete) {
            // At most three bytes, since a sequence needs four at most: E2 82 waits here for AC to
            // make U+20AC.
            pending = std::string(rest);
            break;
        } else {
            append_utf16(text, replacement);
            // One byte only, so that the next is read afresh: E2 41 gives U+FFFD and then "A".
            rest.remove_prefix(1);
        }
    }
    return text;
}

std::string utf8_from_utf16(std::u16string_view text)
{
    char16_t pending = 0;
    std::string bytes = utf8_from_utf16(text, pending);
    if (pending != 0) {
        append_utf8(bytes, replacement);
    }
    return bytes;
}

std::u16string utf16_from_utf8(std::string_view bytes)
{
    std::string pending;
    std::u16string text = utf16_from_utf8(bytes, pending);
    text.append(pending.size(), static_cast<char16_t>(replacement));
    return text;
}
