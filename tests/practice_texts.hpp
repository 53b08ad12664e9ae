// SPDX-License-Identifier: MIT
// What practice says of a wrong answer, for the tests of the marking and of
// the session.
#pragma once

#include "conversion.hpp"
#include "working.hpp"

#include <string>

// The right answer, then the working of the task as `zamieniacz -s` prints
// it for the menu's `choice` and the task's `number`, then an empty line.
inline std::string mistake(const std::string& answer, MenuChoice choice, const std::string& number)
{
    return "Zle. Poprawna odpowiedz: " + answer + "\n" +
           conversion_working(*chosen_notation(choice), number) + convert_number(choice, number) +
           "\n\n";
}
