// SPDX-License-Identifier: MIT
// libFuzzer target for the caret notation: whatever bytes a word holds, in
// every way a terminal may read them, nothing reaches the screen that acts
// on it.

#include "encodings.hpp"
#include "require.hpp"
#include "visible_text.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

bool is_bidirectional_control(char32_t code_point)
{
    return code_point == 0x200e || code_point == 0x200f || code_point == 0x061c ||
           (code_point >= 0x202a && code_point <= 0x202e) ||
           (code_point >= 0x2066 && code_point <= 0x2069);
}

// Read back as the terminal reads it, the shown text holds no control: no
// C0, no DEL, no C1 (raw or decoded), no directional formatting.
void check_shown(std::string_view shown, Encoding encoding)
{
    const auto decode = encoding.decode != nullptr ? encoding.decode : decode_utf8;
    while (!shown.empty()) {
        const auto byte = static_cast<unsigned char>(shown.front());
        require(byte >= 0x20 && byte != 0x7f);
        if (encoding.single_byte) {
            require(byte < 0x80 || byte > 0x9f);
            shown.remove_prefix(1);
            continue;
        }
        const DecodedCharacter character = decode(shown);
        if (character.length == 0) {
            require(byte < 0x80 || byte > 0x9f);
            shown.remove_prefix(1);
            continue;
        }
        const char32_t code_point = character.code_point;
        require(code_point >= 0x20 && code_point != 0x7f);
        require(code_point < 0x80 || code_point > 0x9f);
        require(!is_bidirectional_control(code_point));
        shown.remove_prefix(character.length);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const Encoding encoding : fuzzed_encodings()) {
        const std::string shown = visible_text(text, encoding);
        check_shown(shown, encoding);
        // What is shown is already safe: shown again it stays as it is.
        require(visible_text(shown, encoding) == shown);
    }
    return 0;
}
