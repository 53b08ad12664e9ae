// SPDX-License-Identifier: MIT
// Practice: tasks to do by hand, and the checking of a pupil's answers.
//
// A set of tasks follows from its number (the seed) and its options alone,
// through a generator written out here, so that a class given the same
// board line gets the same tasks on every platform and build. Text in, text
// out, like the conversions: the session that asks and answers is
// practice_session.hpp.
#pragma once

#include "practice_set.hpp"
#include "working.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct Task {
    TaskKind kind;
    std::int32_t value;     // the number the task is about
    std::size_t width = 9;  // N, the bits the task is done in
    // What its working and hints read bits in: only NKB in a set without U2
    // tasks.
    Codes codes = Codes::both;

    // The same task: its codes follow from the set.
    friend bool operator==(const Task& left, const Task& right)
    {
        return left.kind == right.kind && left.value == right.value && left.width == right.width;
    }
};

// The tasks of `set`: the first of any longer set with the same number,
// width and kinds. Within a set no number comes twice for one kind until
// every number of the kind's range has come once (4 bits hold 8 negatives:
// the ninth U2 task starts the range again, in another order). A pupil
// number gives other numbers of the same kinds: no two pupils, and no
// pupil and the class (the set without a number), get the same list while
// the set has that many lists.
std::vector<Task> practice_tasks(const PracticeSet& set);

// The lists of `set`'s tasks (whatever its pupil) for the class, at 0, and
// each pupil number up to `last`, at its number.
std::vector<std::vector<Task>> tasks_of_pupils(const PracticeSet& set, std::size_t last);

// "Zadanie 1 z 10: zapisz liczbe 37 w systemie dwojkowym (9 bitow): ", for
// the task numbered `number` (from 1) of `count`.
std::string task_prompt(const Task& task, std::size_t number, std::size_t count);

// The answer the task asks for: "000100101", "45", "-5".
std::string task_answer(const Task& task);

// How the answer is worked out, as the working after a mistake shows it,
// each line ended with a line break; the answer itself is not repeated.
std::string task_working(const Task& task);

enum class Verdict {
    right,
    wrong,
    not_of_the_kind,  // not marked: the task is asked again
};

// What the reply is worth, and what to say of it, a line each (each ended
// with a line break): "Dobrze.", and "Na 9 bitach: ..." where the pupil left
// out leading zeros; "Zle. Poprawna odpowiedz: ...", a hint where the reply
// is a usual slip, then the working of the task's answer, then an empty line;
// or what form of answer was asked for.
struct CheckedAnswer {
    Verdict verdict;
    std::string said;
};
CheckedAnswer check_answer(const Task& task, std::string_view reply);

// The verdict of a wrong reply in one line, "Zle. Twoja odpowiedz:
// 101100110, poprawna: 101100111.", the reply trimmed of its blanks and,
// where longer than 16 characters, cut with "...".
std::string verdict_again(const Task& task, std::string_view reply);

// The teacher's key: each task's prompt followed by its answer, a line each,
// then the set's line; with the working shown, each answer followed by its
// working and an empty line. The key of a pupil starts with "Uczen nr 12".
std::string answer_key(const PracticeSet& set, Working working);

// A sheet for a quiz on paper: a line for the pupil's name, class and date,
// each task's prompt with room under it for the working, then the set's
// line. The sheet of a pupil names the pupil under the name's line.
std::string worksheet(const PracticeSet& set);

// The keys, or the sheets, of the pupils of `pupils` in turn: the keys apart
// by an empty line, each sheet on a page of its own (a form feed before
// it), so that one print gives each pupil a sheet.
std::string answer_keys(const PracticeSet& set, PupilRange pupils, Working working);
std::string worksheets(const PracticeSet& set, PupilRange pupils);

// How a session went: the tasks answered right and wrong, in the set of
// `tasks`.
struct Score {
    std::size_t tasks = 0;
    std::size_t right = 0;
    std::vector<std::size_t> mistaken;  // numbered from 1
    std::size_t unanswered = 0;         // left when the input ended
};

// "Zadania bez odpowiedzi: 9-10" (the tasks left, the last ones, where the
// input ended first), "Wynik: 8 z 10 (80%)" over the whole set, the share
// rounded to the nearest whole per cent, a half up, and "Zadania z bledem:
// 2, 6" where there were mistakes, a long list in lines of at most 79
// columns; each line ended with a line break.
std::string score_lines(const Score& score);

// The share of the set answered right, rounded to the nearest whole per
// cent, a half up.
std::size_t per_cent_of(const Score& score);
// "9-10", or "10": the tasks left unanswered, some.
std::string unanswered_numbers(const Score& score);
// "2", "6": the tasks answered wrong.
std::vector<std::string> mistaken_numbers(const Score& score);
