// SPDX-License-Identifier: MIT
// How many bytes one key press sends to a terminal.
//
// A plain key sends one byte, a letter beyond ASCII sends its UTF-8 sequence,
// and arrows, function keys and Alt combinations send an escape sequence.
// The key wait reads byte by byte until the key is whole, so that nothing of
// it is left over for the next read, and nothing after it is taken.
#pragma once

#include <cstddef>
#include <string_view>

// Whether `bytes`, the first bytes read for one key press, are the whole key.
// A lone ESC is not whole: it may be the start of a sequence, and only a pause
// after it tells that it was the Escape key.
bool is_whole_key(std::string_view bytes);

// No key sends this much; a sequence still going here is not a key, and the
// wait stops there. Mouse reports and extended keyboard protocols send
// sequences of a few dozen bytes.
constexpr std::size_t longest_key = 256;
