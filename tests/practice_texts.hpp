// SPDX-License-Identifier: MIT
// What practice says of a wrong answer, for the tests of the marking and of
// the session.
#pragma once

#include "conversion.hpp"
#include "working.hpp"

#include <string>

// The right answer, the hint where the reply is a usual slip, the working
// of the task, the answer again, then an empty line.
inline std::string mistake_worked(const std::string& answer, const std::string& working,
                                  const std::string& hint = {})
{
    return "Zle. Poprawna odpowiedz: " + answer + "\n" + hint + working + answer + "\n\n";
}

// A mistake in a task of nine bits, its working as `zamieniacz -s` prints
// it for the task's `number` typed in `typed_in`: the same working, the
// same result.
inline std::string mistake(const std::string& answer, Notation typed_in, const std::string& number,
                           const std::string& hint = {})
{
    return "Zle. Poprawna odpowiedz: " + answer + "\n" + hint +
           conversion_working(typed_in, number) + convert(typed_in, number) + "\n\n";
}
