// SPDX-License-Identifier: MIT
// libFuzzer target for UTF-16 to and from UTF-8, as a Windows console reads
// and writes: any bytes, cut anywhere between two reads; and any bytes read
// as a file of text, as standard input off a terminal is.

#include "require.hpp"
#include "text_input.hpp"
#include "utf16.hpp"
#include "visible_text.hpp"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>

namespace {

bool is_valid_utf8(std::string_view bytes)
{
    while (!bytes.empty()) {
        const DecodedCharacter character = decode_utf8(bytes);
        if (character.length == 0) {
            return false;
        }
        bytes.remove_prefix(character.length);
    }
    return true;
}

bool is_valid_utf16(std::u16string_view text)
{
    for (std::size_t index = 0; index < text.size(); ++index) {
        const char16_t unit = text[index];
        if (unit >= 0xd800 && unit <= 0xdbff) {
            if (index + 1 == text.size() || text[index + 1] < 0xdc00 || text[index + 1] > 0xdfff) {
                return false;
            }
            ++index;
        } else if (unit >= 0xdc00 && unit <= 0xdfff) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    // The first byte says where the reads are cut.
    const std::size_t cut = data[0] % size;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::size_t at = bytes.empty() ? 0 : cut % (bytes.size() + 1);

    // UTF-8 in two pieces: the same as in one, always valid UTF-16, and back
    // to the same bytes when they were valid UTF-8.
    std::string pending;
    std::u16string wide = utf16_from_utf8(bytes.substr(0, at), pending);
    wide += utf16_from_utf8(bytes.substr(at), pending);
    std::string whole_pending;
    const std::u16string at_once = utf16_from_utf8(bytes, whole_pending);
    require(wide == at_once && pending == whole_pending);
    require(is_valid_utf16(wide));
    char16_t high = 0;
    const std::string back = utf8_from_utf16(wide, high);
    require(high == 0);
    if (is_valid_utf8(bytes)) {
        require(pending.empty() && back == bytes);
    }

    // The same bytes as UTF-16 units, cut as well: valid UTF-8 out, and
    // back to the same units when they were valid UTF-16.
    std::u16string units;
    for (std::size_t index = 0; index + 1 < bytes.size(); index += 2) {
        units += static_cast<char16_t>(static_cast<unsigned char>(bytes[index]) |
                                       (static_cast<unsigned char>(bytes[index + 1]) << 8U));
    }
    const std::size_t unit_cut = units.empty() ? 0 : cut % (units.size() + 1);
    char16_t pending_unit = 0;
    std::string narrow =
        utf8_from_utf16(std::u16string_view(units).substr(0, unit_cut), pending_unit);
    narrow += utf8_from_utf16(std::u16string_view(units).substr(unit_cut), pending_unit);
    require(is_valid_utf8(narrow));
    if (is_valid_utf16(units)) {
        require(pending_unit == 0);
        std::string none;
        require(utf16_from_utf8(narrow, none) == units && none.empty());
    }

    // The bytes as a file read as text: behind a mark of UTF-16, valid UTF-8
    // that starts with U+FEFF; without one, the bytes themselves. By the
    // text rules, the same text up to its first SUB, each CR LF as LF.
    const bool marked = bytes.substr(0, 2) == "\xff\xfe" || bytes.substr(0, 2) == "\xfe\xff";
    const auto read_as_text = [&](bool text_rules) {
        std::istringstream source{std::string(bytes)};
        TextInput input(*source.rdbuf(), text_rules);
        return std::string{std::istreambuf_iterator<char>(&input),
                           std::istreambuf_iterator<char>()};
    };
    const std::string text = read_as_text(false);
    require(marked ? is_valid_utf8(text) && text.rfind("\xef\xbb\xbf", 0) == 0 : text == bytes);
    std::string by_rules;
    const std::string_view before_sub = std::string_view(text).substr(0, text.find('\x1a'));
    for (std::size_t index = 0; index < before_sub.size(); ++index) {
        if (before_sub[index] != '\r' || index + 1 == before_sub.size() ||
            before_sub[index + 1] != '\n') {
            by_rules += before_sub[index];
        }
    }
    require(read_as_text(true) == by_rules);
    return 0;
}
