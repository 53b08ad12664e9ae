// SPDX-License-Identifier: MIT
// The result code a pupil hands in at the end of a set, "ABCD-EFG": the
// pupil's number and how each task went, in letters and digits that cannot
// be read for one another, with a check over them and the set. The check
// finds typing slips and casual edits; it is no seal: anyone with the
// program can make the code of any result.
#pragma once

#include "practice_set.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class Outcome { right, wrong, unanswered };

// How a pupil's set went: the pupil's number (none: the class's tasks) and
// each task's outcome, in order; the unanswered are the last.
struct Result {
    std::optional<std::size_t> pupil;
    std::vector<Outcome> outcomes;

    friend bool operator==(const Result& left, const Result& right)
    {
        return left.pupil == right.pupil && left.outcomes == right.outcomes;
    }
};

// The code of `result` in `set` (whose pupil is the result's): groups of
// four joined by "-", 31 symbols (digits 2-9 and the letters but I, L, O).
// Its last two symbols make two weighted sums mod 31 over all of them
// equal the set's: any one symbol changed, and any two different
// neighbours swapped, change a sum; a code of another set passes at most
// once in 961. 7 symbols for 10 tasks, 36 for 100.
std::string result_code(const PracticeSet& set, const Result& result);

// The result `text` holds as a code of `set` (whose pupil it ignores),
// blanks, dashes and case aside, after "Kod wyniku:" where it starts so;
// none where it is not a code of that set.
std::optional<Result> read_result_code(const PracticeSet& set, std::string_view text);
