// SPDX-License-Identifier: MIT
#include "key_sequence.hpp"

#include "utf8.hpp"

#include <cstddef>
#include <string>

namespace {

constexpr char escape = '\x1b';

bool is_ascii(char byte)
{
    return between(byte, 0x00, 0x7f);
}

// CAN and SUB cancel a control sequence or string where they stand, as
// ECMA-48 says; BEL ends a string as xterm takes it.
bool ends_string(char byte)
{
    return byte == '\x07' || byte == '\x18' || byte == '\x1a';
}

}  // namespace

KeyParser::KeyParser(Encoding encoding) : encoding_(encoding) {}

bool KeyParser::take_byte(char byte)
{
    switch (place_) {
    case Place::start:
        return take_first(byte);
    case Place::after_escape:
        return take_after_escape(byte);
    case Place::control_string:
        return take_in_string(byte);
    case Place::escape_in_string:
        if (byte == '\\') {
            return true;
        }
        // An ESC followed by anything else begins a sequence of its own,
        // read as one.
        place_ = Place::after_escape;
        return take_after_escape(byte);
    default:
        return take_in_sequence(byte);
    }
}

bool KeyParser::take_first(char byte)
{
    if (pending_length_ == 0 && byte == escape) {
        place_ = Place::after_escape;
        return false;
    }
    if (encoding_.decode != nullptr) {
        return take_first_decoded(byte);
    }
    if (encoding_.single_byte) {
        return !take_introducer(static_cast<unsigned char>(byte));
    }
    return take_first_utf8(byte);
}

// A byte that starts no character of the set is a key by itself; so is a
// character cut short by a control byte, taken with it: no set continues a
// character with one.
bool KeyParser::take_first_decoded(char byte)
{
    if (pending_length_ > 0 && between(byte, 0x00, 0x1f)) {
        pending_length_ = 0;
        return true;
    }
    // ASCII is a character of its own in every set a locale can have.
    if (pending_length_ == 0 && is_ascii(byte)) {
        return true;
    }
    const DecodedCharacter character = add_to_pending(byte);
    if (character.incomplete) {
        return false;
    }
    pending_length_ = 0;
    return character.length == 0 || !take_introducer(character.code_point);
}

// In UTF-8, or where nobody knows, a letter is sized by its lead byte alone,
// whether or not the bytes after it make a valid letter; the byte 0x80-0x9F
// alone may act as a C1 control too, and C2 with it is that control.
bool KeyParser::take_first_utf8(char byte)
{
    if (pending_length_ == 0 && utf8_lead_length(static_cast<unsigned char>(byte)) == 0) {
        return !take_introducer(static_cast<unsigned char>(byte));
    }
    pending_[pending_length_++] = byte;
    if (pending_length_ < utf8_lead_length(static_cast<unsigned char>(pending_[0]))) {
        return false;
    }
    pending_length_ = 0;
    return !(pending_[0] == '\xc2' && take_introducer(static_cast<unsigned char>(pending_[1])));
}

// An 8-bit introducer (CSI 0x9B, SS3 0x8F, OSC 0x9D, DCS 0x90, SOS 0x98,
// PM 0x9E, APC 0x9F) is read as its 7-bit form, ESC and the byte 0x40 below
// it. Whether `control` was one.
bool KeyParser::take_introducer(char32_t control)
{
    for (const char32_t introducer : {0x9bU, 0x8fU, 0x9dU, 0x90U, 0x98U, 0x9eU, 0x9fU}) {
        if (control == introducer) {
            place_ = Place::after_escape;
            take_after_escape(static_cast<char>(control - 0x40));
            return true;
        }
    }
    return false;
}

// Read to its end, a string that a terminal sends (a reply to a query typed
// ahead of the wait) leaves nothing for the menu; the cost is that a key
// typed within the pause after Alt+] or Alt+Shift+P, which send the same
// first two bytes, is taken with them: those are rare in the wait, a leaked
// string is not.
bool KeyParser::take_after_escape(char byte)
{
    switch (byte) {
    case '[':
        place_ = Place::sequence_start;
        return false;
    case 'O':  // SS3: F1 to F4 and the arrows in application mode
        place_ = Place::single_shift;
        return false;
    case ']':  // OSC
    case 'P':  // DCS
    case 'X':  // SOS
    case '^':  // PM
    case '_':  // APC
        place_ = Place::control_string;
        pending_length_ = 0;
        previous_ = 0;
        return false;
    default:  // Alt with any other key: ESC, then what the key alone sends
        place_ = Place::start;
        return take_first(byte);
    }
}

// ESC [ parameters intermediates final, as ECMA-48 lays out a control
// sequence; a final byte ends it, and so does a byte that cannot be part of
// one, which is then taken with it. ESC O, parameters, final: SS3 as F1 to
// F4 and the arrows send it, with modifiers in some terminals (Shift+F1 as
// ESC O 2 P or ESC O 1;2 P).
bool KeyParser::take_in_sequence(char byte)
{
    switch (place_) {
    case Place::sequence_start:
        // The Linux console sends its F1 to F5 as ESC [ [ and one letter; a
        // mouse report in the default (X10) encoding is ESC [ M and three
        // bytes, the button, the column and the row, each any byte.
        if (byte == '[' || byte == 'M') {
            still_to_come_ = byte == '[' ? 1 : 3;
            place_ = Place::counted;
            return false;
        }
        place_ = Place::parameters;
        return take_in_sequence(byte);
    case Place::parameters:
        if (between(byte, 0x20, 0x2f)) {
            place_ = Place::intermediates;
            return false;
        }
        return !between(byte, 0x30, 0x3f);
    case Place::intermediates:
        return !between(byte, 0x20, 0x2f);
    case Place::counted:
        return --still_to_come_ == 0;
    case Place::single_shift:
        return !between(byte, 0x30, 0x3f);
    default:
        return true;
    }
}

// An OSC, DCS, SOS, PM or APC string: everything up to BEL, CAN, SUB or the
// string terminator: ESC \, or ST itself, in UTF-8 C2 9C or 0x9C alone, but
// not where 0x9C continues a letter (the last byte of U+201C is one); in
// another set, what its decoder makes ST.
bool KeyParser::take_in_string(char byte)
{
    if (ends_string(byte)) {
        return true;
    }
    if (byte == escape) {
        place_ = Place::escape_in_string;
        return false;
    }
    if (encoding_.decode != nullptr) {
        return take_in_string_decoded(byte);
    }
    const bool ends =
        byte == '\x9c' && (encoding_.single_byte || is_ascii(previous_) || previous_ == '\xc2');
    previous_ = byte;
    return ends;
}

// Read a character at a time from the string's start, so that a trail byte
// is never taken for a lead (in GB18030, 81 30 83 38 spells U+009C, and a
// letter may end in 81 30 before it). A control byte stands alone in every
// set: one cuts short the character it comes in, and BEL ends the string
// even after a lead byte.
bool KeyParser::take_in_string_decoded(char byte)
{
    if (between(byte, 0x00, 0x1f)) {
        pending_length_ = 0;
        return false;
    }
    if (pending_length_ == 0 && is_ascii(byte)) {
        return false;
    }
    const DecodedCharacter character = add_to_pending(byte);
    if (character.incomplete) {
        return false;
    }
    // A byte that starts no character stands alone, and the bytes after it
    // are read afresh.
    const std::size_t used = character.length > 0 ? character.length : 1;
    const std::string rest(pending_.data() + used, pending_length_ - used);
    pending_length_ = 0;
    if (character.length > 0 && character.code_point == 0x9c) {
        return true;
    }
    for (const char later : rest) {
        if (take_in_string_decoded(later)) {
            return true;
        }
    }
    return false;
}

// What the decoder makes of the character begun, `byte` added: still
// incomplete only while it is shorter than the longest of any set.
DecodedCharacter KeyParser::add_to_pending(char byte)
{
    pending_[pending_length_++] = byte;
    const DecodedCharacter character = decode_pending();
    return character.incomplete && pending_length_ == pending_.size() ? DecodedCharacter{}
                                                                      : character;
}

DecodedCharacter KeyParser::decode_pending()
{
    const std::string_view bytes(pending_.data(), pending_length_);
    if (bytes.size() != 1 || is_ascii(bytes[0])) {
        return encoding_.decode(bytes);
    }
    const std::size_t index = static_cast<unsigned char>(bytes[0]) - 0x80U;
    if (!alone_known_[index]) {
        alone_[index] = encoding_.decode(bytes);
        alone_known_[index] = true;
    }
    return alone_[index];
}

std::size_t KeyParser::take(std::string_view bytes)
{
    std::size_t taken = 0;
    while (!whole_ && taken < bytes.size()) {
        taken += plain_run(bytes.substr(taken));
        if (taken < bytes.size()) {
            whole_ = take_byte(bytes[taken++]);
        }
    }
    return taken;
}

// The bytes at the start of `bytes` that, in a string, neither end it nor
// begin a character the decoder must read: passed over in one sweep, as a
// string may be a megabyte, and the wait reads it as fast as it comes.
std::size_t KeyParser::plain_run(std::string_view bytes)
{
    if (place_ != Place::control_string || pending_length_ > 0) {
        return 0;
    }
    const bool decoded = encoding_.decode != nullptr;
    std::size_t run = 0;
    for (; run < bytes.size(); ++run) {
        const char byte = bytes[run];
        if (ends_string(byte) || byte == escape || (decoded ? !is_ascii(byte) : byte == '\x9c')) {
            break;
        }
    }
    if (run > 0 && !decoded) {
        previous_ = bytes[run - 1];
    }
    return run;
}

bool is_whole_key(std::string_view bytes, Encoding encoding)
{
    KeyParser key(encoding);
    key.take(bytes);
    return key.whole();
}

void read_one_key(const KeyInput& input, Encoding encoding)
{
    KeyParser key(encoding);
    do {
        input.took(key.take(input.next_bytes(key.in_string() ? string_read : 1)));
    } while (!key.whole() && input.byte_within(pause_after_escape_ms));
}
