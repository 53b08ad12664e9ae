// SPDX-License-Identifier: MIT
#include "dialogue.hpp"

#include "console.hpp"
#include "conversion.hpp"
#include "output.hpp"
#include "stream_errors.hpp"
#include "texts.hpp"
#include "working.hpp"

#include <cctype>
#include <istream>
#include <limits>
#include <optional>
#include <ostream>
#include <string>

namespace {

// A choice that no menu entry has: what a word that is not a number counts as.
constexpr MenuChoice no_choice = -1;

void write_banner(const Console& console)
{
    console.out << say(Text::banner_title);
    end_line(console);
    console.out << say(Text::banner_author);
    end_line(console);
    end_line(console);
}

void write_menu(const Console& console)
{
    for (const Text line :
         {Text::menu_question, Text::menu_decimal, Text::menu_binary, Text::menu_exit}) {
        console.out << say(line);
        end_line(console);
    }
    console.out << say(Text::menu_prompt);
}

void write_range_message(const Console& console)
{
    end_line(console);
    end_line(console);
    console.out << say(Text::range_message);
}

// Whether the next read takes what the input held before the prompt was
// shown (the rest of "1 13 0", typed on one line). Blanks held are dropped,
// as the read would drop them, so that only a word counts.
bool word_held(const Console& console)
{
    std::streambuf& input = *console.in.rdbuf();
    while (input.in_avail() > 0 && std::isspace(input.sgetc()) != 0) {
        input.sbumpc();
    }
    return input.in_avail() > 0;
}

struct MenuRead {
    std::optional<MenuChoice> choice;  // nothing once the input has ended
    bool line_shown = true;            // the typed Enter has ended the prompt's line on the screen
};

// The choice typed at the menu.
MenuRead read_menu_choice(const Console& console)
{
    // The prompt is shown, and a failed write found, before the read: the
    // flush that the tied stream would make inside >> leaves no error to see.
    show_output(console);
    const bool held = word_held(console);
    // Read into a value of our own: a failed >> stores 0 (INT_MAX or INT_MIN
    // on overflow) in its target, and "abc" must not become the choice 0.
    MenuChoice choice = no_choice;
    if (console.in >> choice) {
        return {choice, !held && console.line_echoed()};
    }
    check_input(console);
    if (console.in.eof()) {
        return {std::nullopt};
    }
    // Not a number, or too large for one: the stream stays failed until
    // cleared, and the rest of the line goes with the word, so that the next
    // menu reads what is typed next.
    console.in.clear();
    console.in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    check_input(console);
    return {no_choice};
}

// The word typed at the number prompt, or nothing once the input has ended.
std::optional<NumberText> read_number(const Console& console)
{
    show_output(console);
    NumberText number;
    if (console.in >> number) {
        return number;
    }
    check_input(console);
    return std::nullopt;
}

// A word echoed on a terminal must not act on it: its control characters are
// shown, not sent. Anywhere else it is written as read, byte for byte.
std::string as_echoed(const Console& console, const NumberText& number)
{
    return console.output_is_terminal ? visible_on_terminal(number) : number;
}

// Asks for the number and writes the result line, after the working when
// asked. Returns false when the input ended instead.
bool convert_one(const Console& console, Notation typed_in, Working working)
{
    end_line(console);
    end_line(console);
    console.out << say(Text::number_prompt);
    const std::optional<NumberText> number = read_number(console);
    if (!number) {
        return false;
    }
    end_line(console);
    end_line(console);
    if (working == Working::shown) {
        // Where the reading of a word stopped, the working names that
        // character of it: shown as the word is shown.
        write_lines(
            console,
            conversion_working(typed_in, *number, binary_digits, Codes::both, terminal_encoding()),
            [&console](const std::string& line) { return as_echoed(console, line); });
    }
    console.out << say(Text::result_line, {{"number", as_echoed(console, *number)},
                                           {"result", convert(typed_in, *number)}});
    return true;
}

// Reads and discards one character, through the same buffer as the
// formatted reads: at a terminal, the rest of the typed line stays there
// for the next read.
void wait_for_enter(const Console& console)
{
    console.in.get();
}

void wait_at_banner(const Console& console)
{
    show_output(console);
    skip_byte_order_mark(console);
    // The rest of a line typed here is read at the first menu.
    wait_for_enter(console);
    check_input(console);
}

void next_pass(const Console& console)
{
    // The result line and the range message end without a line break. At a
    // terminal they must be on the screen before the wait; elsewhere nothing
    // waits, and the line break of the clear sends them in the same write.
    if (console.at_terminal) {
        show_output(console);
    }
    console.wait_for_key();
    console.clear_screen(console.out);
}

}  // namespace

void run_dialogue(const Console& console, Working working)
{
    write_banner(console);
    wait_at_banner(console);
    console.clear_screen(console.out);

    for (;;) {
        write_menu(console);
        const MenuRead read = read_menu_choice(console);
        const std::optional<MenuChoice> choice = read.choice;
        if (!choice) {
            break;
        }
        if (*choice == 0) {
            // At a terminal the Enter typed after the 0 has ended the line,
            // unless it was typed before the prompt; a transcript gets the
            // line break here.
            if (!console.at_terminal || !read.line_shown) {
                end_line(console);
            }
            return;
        }
        // The menu's numbers mean a notation from here on.
        if (const std::optional<Notation> typed_in = chosen_notation(*choice); !typed_in) {
            write_range_message(console);
        } else if (!convert_one(console, *typed_in, working)) {
            break;
        }
        next_pass(console);
    }

    // The input has ended: close the line that the prompt left open.
    end_line(console);
}
