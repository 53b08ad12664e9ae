// SPDX-License-Identifier: MIT
#include "text_input.hpp"

#include "utf16.hpp"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace {

using traits = std::char_traits<char>;

}  // namespace

TextInput::TextInput(std::streambuf& bytes, bool text_rules)
    : bytes_(bytes), text_rules_(text_rules)
{
    setg(buffer_.data(), buffer_.data(), buffer_.data());
}

// A character at a time, as it comes: a pipe is read as a person types into
// it, and a read must not wait for more than the line it needs.
TextInput::int_type TextInput::underflow()
{
    if (gptr() < egptr()) {
        return traits::to_int_type(*gptr());
    }
    const std::size_t taken = static_cast<std::size_t>(gptr() - eback());
    const std::size_t kept = std::min(taken, kept_for_putback);
    std::string text;
    while (text.empty() && !ended_) {
        text = next_text();
    }
    if (text.empty()) {
        return traits::eof();
    }
    buffer_ = buffer_.substr(taken - kept, kept) + text;
    setg(buffer_.data(), buffer_.data() + kept, buffer_.data() + buffer_.size());
    return traits::to_int_type(*gptr());
}

// The next characters, possibly none (a high surrogate waiting for its low
// one, a CR held to see whether LF follows); ended_ once the input has.
std::string TextInput::next_text()
{
    std::string text = form_ == Form::unknown ? first_text() : next_character();
    return text_rules_ ? by_text_rules(std::move(text)) : text;
}

// The mark, if the input starts with one: FF FE or FE FF.
std::string TextInput::first_text()
{
    const traits::int_type first = bytes_.sbumpc();
    form_ = Form::bytes;
    if (traits::eq_int_type(first, traits::eof())) {
        ended_ = true;
        return {};
    }
    std::string text(1, traits::to_char_type(first));
    if (text != "\xff" && text != "\xfe") {
        return text;
    }
    const traits::int_type second = bytes_.sbumpc();
    if (traits::eq_int_type(second, traits::eof())) {
        return text;
    }
    text += traits::to_char_type(second);
    if (text == "\xff\xfe" || text == "\xfe\xff") {
        form_ = text == "\xff\xfe" ? Form::utf16_little_endian : Form::utf16_big_endian;
        return utf8_from_utf16(u"\ufeff");
    }
    return text;
}

std::string TextInput::next_character()
{
    const traits::int_type first = bytes_.sbumpc();
    if (traits::eq_int_type(first, traits::eof())) {
        ended_ = true;
        // A high surrogate or a single byte left at the end: U+FFFD.
        return high_surrogate_ != 0 ? utf8_from_utf16(std::u16string(1, high_surrogate_)) : "";
    }
    if (form_ == Form::bytes) {
        return std::string(1, traits::to_char_type(first));
    }
    const traits::int_type second = bytes_.sbumpc();
    if (traits::eq_int_type(second, traits::eof())) {
        ended_ = true;
        high_surrogate_ = 0;
        return utf8_from_utf16(u"\ufffd");
    }
    const auto low =
        static_cast<char16_t>(form_ == Form::utf16_little_endian ? traits::to_char_type(first)
                                                                 : traits::to_char_type(second));
    const auto high =
        static_cast<char16_t>(form_ == Form::utf16_little_endian ? traits::to_char_type(second)
                                                                 : traits::to_char_type(first));
    const char16_t unit = static_cast<char16_t>(((high & 0xffU) << 8U) | (low & 0xffU));
    return utf8_from_utf16(std::u16string_view(&unit, 1), high_surrogate_);
}

// CR LF as LF, and SUB as the end of the input, as the C runtime reads a
// text stream; a CR waits for the character after it.
std::string TextInput::by_text_rules(std::string text)
{
    if (held_carriage_return_ && (!text.empty() || ended_)) {
        held_carriage_return_ = false;
        if (text.empty() || text.front() != '\n') {
            text.insert(0, 1, '\r');
        }
    }
    if (const std::size_t end = text.find('\x1a'); end != std::string::npos) {
        text.erase(end);
        ended_ = true;
    }
    if (!ended_ && !text.empty() && text.back() == '\r') {
        text.pop_back();
        held_carriage_return_ = true;
    }
    return text;
}
