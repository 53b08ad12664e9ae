// SPDX-License-Identifier: MIT
// How many bytes one key press sends to a terminal.
//
// A plain key sends one byte, a letter beyond ASCII sends its character's
// bytes, and arrows, function keys and Alt combinations send an escape
// sequence. A terminal's reply to a query typed ahead of the wait (an OSC 52
// clipboard) comes as a control string of any length. The key wait takes
// the bytes of one key, so that nothing of it is left over for the next
// read and nothing after it is taken: it looks at each byte once, as it
// comes, and keeps only its place in the key's grammar, so that a string of
// a megabyte costs no more than reading it.
#pragma once

#include "visible_text.hpp"

#include <array>
#include <bitset>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

// One key press read as its bytes come.
class KeyParser {
public:
    // A letter is read by the terminal's `encoding`: in UTF-8 by its lead
    // byte; in another character set as its decoder reads it, where a byte
    // is an 8-bit control introducer only if the set decodes it to that
    // control.
    explicit KeyParser(Encoding encoding = {});

    // Takes the next bytes up to the one the key is whole with, or all of
    // them; how many it took. A lone ESC is not whole: it may be the start of
    // a sequence, and only a pause after it tells that it was the Escape key.
    std::size_t take(std::string_view bytes);
    bool whole() const
    {
        return whole_;
    }
    // Whether the key is a control string: only there may many bytes still
    // belong to it.
    bool in_string() const
    {
        return place_ == Place::control_string;
    }

private:
    enum class Place {
        start,             // the key's first character
        after_escape,      // ESC read
        sequence_start,    // ESC [ read
        parameters,        // in a control sequence's parameters
        intermediates,     // in its intermediate bytes
        counted,           // a fixed number of bytes still to come
        single_shift,      // ESC O read, and its parameters
        control_string,    // in an OSC, DCS, SOS, PM or APC string
        escape_in_string,  // an ESC in such a string
    };

    bool take_byte(char byte);
    std::size_t plain_run(std::string_view bytes);
    bool take_first(char byte);
    bool take_first_decoded(char byte);
    bool take_first_utf8(char byte);
    bool take_after_escape(char byte);
    bool take_in_sequence(char byte);
    bool take_in_string(char byte);
    bool take_in_string_decoded(char byte);
    bool take_introducer(char32_t control);
    DecodedCharacter add_to_pending(char byte);
    DecodedCharacter decode_pending();

    Encoding encoding_;
    Place place_ = Place::start;
    bool whole_ = false;
    std::size_t still_to_come_ = 0;  // of Place::counted
    // The bytes of a character begun and not yet whole: at most the longest
    // character of any set.
    std::array<char, 8> pending_{};
    std::size_t pending_length_ = 0;
    // What the decoder makes of each byte 0x80-0xFF alone, asked once: in a
    // set of one byte a character, that is every letter.
    std::array<DecodedCharacter, 128> alone_{};
    std::bitset<128> alone_known_;
    char previous_ = 0;  // in a string read by the rule of UTF-8
};

// Whether `bytes`, the first bytes read for one key press, hold the whole
// key: it is whole at one of them.
bool is_whole_key(std::string_view bytes, Encoding encoding = {});

// The most the wait asks for at once in a control string, which may be a
// megabyte, a call a byte too slow to keep up; elsewhere it asks for one
// byte, so that it reads nothing past the key that the terminal would keep
// for the reads after the program (the shell).
constexpr std::size_t string_read = 4096;

// A key that sends several bytes sends them at once. A pause this long after
// bytes that could begin a longer key (a lone ESC) means they were the key.
constexpr int pause_after_escape_ms = 100;

// The terminal's side of reading one key: the bytes that have come, at least
// one and at most a number, waiting as long as it takes; how many of them
// the key took, the rest staying for the next read; and whether a byte comes
// within a number of milliseconds of the last, taking none.
struct KeyInput {
    std::function<std::string_view(std::size_t)> next_bytes;
    std::function<void(std::size_t)> took;
    std::function<bool(int)> byte_within;
};

// Reads one key press and drops it: until the key is whole, or until a pause
// after bytes that could still begin a longer one.
void read_one_key(const KeyInput& input, Encoding encoding);
