// Zamieniacz: converts a whole number between decimal and binary notation,
// in a dialogue at the console.

#include "console.hpp"
#include "conversion.hpp"

#include <iostream>
#include <limits>
#include <optional>

namespace {

// A choice that no menu entry has: what a word that is not a number counts as.
constexpr MenuChoice no_choice = -1;

// Every line break is flushed at once, so that the screen is always up to
// date, whatever buffering the stream has.
void end_line()
{
    std::cout << std::endl;
}

void write_banner()
{
    std::cout << "<--- Zamieniacz --->";
    end_line();
    std::cout << "Autor: Tolvek";
    end_line();
    end_line();
}

void write_menu()
{
    std::cout << "W jakim systemie cyfrowym chcesz podac liczbe?";
    end_line();
    std::cout << " 1. Dziesietnym";
    end_line();
    std::cout << " 2. Dwojkowym";
    end_line();
    std::cout << " 0. Wyjscie";
    end_line();
    std::cout << "Twoj wybor (liczba 0-2): ";
}

void write_range_message()
{
    end_line();
    end_line();
    std::cout << "Musisz podac liczbe z zakresu 0-2.";
}

bool is_conversion(MenuChoice choice)
{
    return choice == 1 || choice == 2;
}

// The choice typed at the menu, or nothing once the input has ended.
std::optional<MenuChoice> read_menu_choice()
{
    // Read into a value of our own: a failed >> stores 0 (INT_MAX or INT_MIN
    // on overflow) in its target, and "abc" must not become the choice 0.
    MenuChoice choice = no_choice;
    if (std::cin >> choice) {
        return choice;
    }
    if (std::cin.eof()) {
        return std::nullopt;
    }
    // Not a number, or too large for one: the stream stays failed until
    // cleared, and the rest of the line goes with the word, so that the next
    // menu reads what is typed next.
    std::cin.clear();
    std::cin.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    return no_choice;
}

// The word typed at the number prompt, or nothing once the input has ended.
std::optional<NumberText> read_number()
{
    NumberText number;
    if (std::cin >> number) {
        return number;
    }
    return std::nullopt;
}

// Asks for the number and writes the result line. Returns false when the
// input ended instead.
bool convert_one(MenuChoice choice)
{
    end_line();
    end_line();
    std::cout << "Podaj ta liczbe: ";
    const std::optional<NumberText> number = read_number();
    if (!number) {
        return false;
    }
    end_line();
    end_line();
    std::cout << *number << " = " << convert_number(choice, *number);
    return true;
}

}  // namespace

int main()
{
    write_banner();
    // The rest of a line typed here is read at the first menu.
    wait_for_enter();
    clear_screen();

    for (;;) {
        write_menu();
        const std::optional<MenuChoice> choice = read_menu_choice();
        if (!choice) {
            break;
        }
        if (*choice == 0) {
            return 0;
        }
        if (!is_conversion(*choice)) {
            write_range_message();
        } else if (!convert_one(*choice)) {
            break;
        }
        wait_for_key();
        clear_screen();
    }

    // The input has ended: close the line that the prompt left open.
    end_line();
    return 0;
}
