// SPDX-License-Identifier: MIT
// Standard input that is not a terminal, read as the text it holds.
//
// Notepad's "Unicode" and Windows PowerShell 5.1's `>` write UTF-16LE, with
// FF FE first; some tools write UTF-16BE, FE FF first. Read byte for byte,
// every word of such a file would be refused. A file that starts with
// either mark is read as the UTF-8 of its characters, the mark itself as
// U+FEFF, which the reads pass over as they pass over UTF-8's own; any
// other input is passed on as it is. A file without a mark is never guessed
// to be UTF-16.
//
// Where the platform reads text by its own rules (Windows: CR LF is a line
// break, SUB ends the input), the rules apply to the characters once
// decoded, not to the bytes: in UTF-16, 0x1A is the low byte of К, Ě and
// Ț, and 0x0D of many more. The platform then reads the bytes in binary
// mode and leaves the rules to this.
#pragma once

#include <streambuf>
#include <string>

class TextInput : public std::streambuf {
public:
    // Reads `bytes` from its first byte on; with `text_rules`, as Windows
    // reads text.
    TextInput(std::streambuf& bytes, bool text_rules);

protected:
    int_type underflow() override;

private:
    enum class Form { unknown, bytes, utf16_little_endian, utf16_big_endian };

    std::string next_text();
    std::string first_text();
    std::string next_character();
    std::string by_text_rules(std::string text);

    std::streambuf& bytes_;
    bool text_rules_;
    Form form_ = Form::unknown;
    char16_t high_surrogate_ = 0;
    bool held_carriage_return_ = false;
    bool ended_ = false;
    // What the reads take now, after the last few bytes taken, which a read
    // may put back (the start of a byte-order mark that was none).
    static constexpr std::size_t kept_for_putback = 4;
    std::string buffer_;
};
