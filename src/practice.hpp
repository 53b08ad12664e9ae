// SPDX-License-Identifier: MIT
// Practice: tasks to do by hand, and the checking of a pupil's answers.
//
// A set of tasks follows from its number (the seed) alone, through a
// generator written out here, so that a class given the same number gets
// the same tasks on every platform and build. Text in, text out, like the
// conversions: the session that asks and answers is practice_session.hpp.
#pragma once

#include "conversion.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The kinds of task, set in this order, again and again.
enum class TaskKind {
    to_binary,           // 0..511 as nine binary digits
    to_decimal,          // a binary numeral of 1 to 9 digits, 1..511, in decimal
    to_twos_complement,  // -256..-1 as nine binary digits in two's complement
};

struct Task {
    TaskKind kind;
    std::int32_t value;  // the number the task is about
};

// The number of a set of tasks.
using PracticeSeed = std::uint32_t;

// The first `count` tasks of set `seed`: the first `count` of any longer
// run of the same set.
std::vector<Task> practice_tasks(PracticeSeed seed, std::size_t count);

// "Zadanie 1 z 10: zapisz 37 w systemie dwojkowym (9 bitow): ", for the
// task numbered `number` (from 1) of `count`.
std::string task_prompt(const Task& task, std::size_t number, std::size_t count);

// The answer the task asks for: "000100101", "45".
std::string task_answer(const Task& task);

enum class Verdict {
    right,
    wrong,
    not_of_the_kind,  // not marked: the task is asked again
};

// What the reply is worth, and what to say of it, a line each (each ended
// with a line break): "Dobrze.", and "Na 9 bitach: ..." where the pupil left
// out leading zeros; "Zle. Poprawna odpowiedz: ...", then the working of the
// task's answer, then an empty line; or what kind of number was asked for.
struct CheckedAnswer {
    Verdict verdict;
    std::string said;
};
CheckedAnswer check_answer(const Task& task, std::string_view reply);

// "Zestaw: 1234": the number that gives the same set again. No line break.
std::string set_line(PracticeSeed seed);

// The teacher's key: each task's prompt followed by its answer, a line each,
// then the set's line.
std::string answer_key(PracticeSeed seed, std::size_t count);

// "Wynik: 8 z 10 (80%)", the share rounded to the nearest whole per cent, a
// half up; "Wynik: 0 z 0" when nothing was answered. No line break.
std::string score_line(std::size_t right, std::size_t answered);
