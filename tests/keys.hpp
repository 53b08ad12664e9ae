// SPDX-License-Identifier: MIT
// The keys of one press, as a terminal sends them: one table for the tests
// of the key grammar and for those of the key wait at a terminal.
#pragma once

#include "case_name.hpp"

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct Key : NamedCase {
    Key(const char* case_name, std::string key_bytes)
        : NamedCase(case_name), bytes(std::move(key_bytes))
    {}
    std::string bytes;
};

// clang-format off
inline const std::vector<Key> keys_of_one_press = {
    Key{"letter", "q"},
    Key{"enter", "\n"},
    Key{"ctrl_d", "\x04"},
    Key{"space", " "},
    Key{"utf8_two_bytes", "\xc4\x85"},
    Key{"utf8_three_bytes", "\xe2\x82\xac"},
    Key{"utf8_four_bytes", "\xf0\x9f\x98\x80"},
    Key{"arrow_up", "\x1b[A"},
    Key{"arrow_up_application_mode", "\x1bOA"},
    Key{"arrow_left_application_mode", "\x1bOD"},
    Key{"f1", "\x1bOP"},
    Key{"f5", "\x1b[15~"},
    Key{"f12", "\x1b[24~"},
    Key{"ctrl_right", "\x1b[1;5C"},
    Key{"shift_f5", "\x1b[15;2~"},
    Key{"linux_console_f1", "\x1b[[A"},
    Key{"alt_letter", "\x1bx"},
    Key{"alt_letter_beyond_ascii", "\x1b\xc4\x85"},
    Key{"alt_three_byte_letter", "\x1b\xe2\x82\xac"},
    Key{"alt_four_byte_letter", "\x1b\xf0\x9f\x98\x80"},
    Key{"alt_arrow", "\x1b\x1b[A"},
    // Longer than any key of a keyboard, and still one key each.
    Key{"sgr_mouse_report_far_out", "\x1b[<35;123456789;1234567M"},
    Key{"extended_keyboard_protocol", "\x1b[97:65:229;1073741829:3;97u"},
    Key{"intermediate_byte", "\x1b[2 q"},
    Key{"last_intermediate_byte", "\x1b[1/p"},
    // SS3 with parameters: Shift+F1 in some terminals.
    Key{"ss3_with_a_parameter", "\x1bO2P"},
    Key{"ss3_with_parameters", "\x1bO1;2P"},
    // A mouse report in the default encoding: three bytes of any value.
    Key{"x10_mouse_report", "\x1b[M !!"},
    Key{"x10_mouse_report_far_out", "\x1b[M#\xff\xff"},
    Key{"x10_mouse_report_of_final_bytes", "\x1b[MAAA"},
    // 8-bit introducers, alone and in UTF-8, read as their 7-bit forms.
    Key{"csi_8bit", "\x9b" "A"},
    Key{"ss3_8bit", "\x8f" "P"},
    Key{"csi_8bit_in_utf8", "\xc2\x9b" "A"},
    Key{"ss3_8bit_in_utf8", "\xc2\x8f" "P"},
    Key{"csi_8bit_with_parameters", "\x9b" "1;5C"},
    // Strings, read to their end.
    Key{"osc_ended_by_bel", "\x1b]0;x\x07"},
    Key{"osc_ended_by_st", "\x1b]0;x\x1b\\"},
    Key{"osc_with_utf8_title", "\x1b]2;\xe2\x80\x9cZ\xc5\x9c\xe2\x80\x9d\x07"},
    Key{"dcs", "\x1bP1$r0m\x1b\\"},
    Key{"apc", "\x1b_G;x\x1b\\"},
    Key{"pm", "\x1b^x\x1b\\"},
    Key{"sos", "\x1bXx\x1b\\"},
    Key{"osc_8bit_ended_by_8bit_st", "\x9d" "0;x\x9c"},
    Key{"osc_8bit_in_utf8", "\xc2\x9d" "0;x\xc2\x9c"},
    Key{"osc_cut_by_another_sequence", "\x1b]0;x\x1b[A"},
    Key{"ss3_with_the_lowest_final_byte", "\x1bO@"},
    Key{"osc_ended_by_st_in_utf8", "\x1b]\xc2\x9c"},
    Key{"empty_osc_ended_by_st", "\x1b]\x1b\\"},
    Key{"empty_osc_cut_by_an_arrow", "\x1b]\x1b[A"},
    // The backslash of a path is no terminator without its ESC.
    Key{"osc_with_a_backslash_cut_by_an_arrow", "\x1b]0;C:\\\x1b[A"},
    // CAN and SUB cancel a string where they stand.
    Key{"osc_cancelled_by_can", "\x1b]52;c;QUJD\x18"},
    Key{"dcs_cancelled_by_sub", "\x1bPq#0\x1a"},
    // Replies far past the few dozen bytes of any key: a clipboard, a
    // sixel, a sequence of many parameters.
    Key{"osc_52_of_300_bytes", "\x1b]52;c;" + std::string(300, 'Q') + "\x07"},
    Key{"dcs_of_300_bytes", "\x1bPq" + std::string(300, '~') + "\x1b\\"},
    Key{"csi_of_254_parameter_bytes", "\x1b[" + std::string(254, '1') + "m"},
    Key{"osc_of_4000_bytes", "\x1b]52;c;" + std::string(4000, 'Q') + "\x07"}};
// clang-format on

// The keys of the table with these names, in the table's order.
inline std::vector<Key> keys_named(std::initializer_list<std::string_view> names)
{
    std::vector<Key> keys;
    for (const Key& key : keys_of_one_press) {
        for (const std::string_view name : names) {
            if (name == key.name) {
                keys.push_back(key);
            }
        }
    }
    return keys;
}
