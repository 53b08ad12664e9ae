// SPDX-License-Identifier: MIT
// How many bytes one key press sends to a terminal.
//
// A plain key sends one byte, a letter beyond ASCII sends its UTF-8 sequence,
// and arrows, function keys and Alt combinations send an escape sequence.
// The key wait reads byte by byte until the key is whole, so that nothing of
// it is left over for the next read, and nothing after it is taken.
#pragma once

#include "visible_text.hpp"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

// Whether `bytes`, the first bytes read for one key press, are the whole key.
// A lone ESC is not whole: it may be the start of a sequence, and only a pause
// after it tells that it was the Escape key. A letter is read by the
// terminal's `encoding`: in UTF-8 by its lead byte; in another character set
// as its decoder reads it, where a byte is an 8-bit control introducer only
// if the set decodes it to that control.
bool is_whole_key(std::string_view bytes, Encoding encoding = {});

// No key sends this much: a control string (a terminal's reply to a query
// typed ahead, such as an OSC 52 clipboard) is read whole up to here, and the
// wait drops the rest of one still going, up to its end or a pause.
constexpr std::size_t longest_key = 4096;

// For a key read past longest_key and not yet whole: drops bytes from its
// middle, so that it stays near that size while the wait reads on, and ends
// at the byte where the whole key would end.
void drop_middle_of_long_key(std::string& key);

// A key that sends several bytes sends them at once. A pause this long after
// bytes that could begin a longer key (a lone ESC) means they were the key.
constexpr int pause_after_escape_ms = 100;

// The terminal's side of reading one key: the next byte, waiting as long as
// it takes; and whether a byte comes within a number of milliseconds, taking
// none.
struct KeyInput {
    std::function<char()> next_byte;
    std::function<bool(int)> byte_within;
};

// Reads one key press and drops it: byte by byte until the key is whole, or
// until a pause after bytes that could still begin a longer one.
void read_one_key(const KeyInput& input, Encoding encoding);
