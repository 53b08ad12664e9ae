// SPDX-License-Identifier: MIT
// The name of each case of a table of parameterised tests: a case derives
// from NamedCase, so that the test's name and a failure's message both say
// which line of the table it is (`Key{"arrow_up", "\x1b[A"}`).
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

struct NamedCase {
    // Not explicit: the name is the first value of each line of a table.
    NamedCase(const char* case_name) : name(case_name) {}  // NOLINT(google-explicit-constructor)
    const char* name;
};

// Found by argument-dependent lookup through the base, whatever namespace
// the case itself lives in: gtest prints a case by it.
inline std::ostream& operator<<(std::ostream& out, const NamedCase& named)
{
    return out << named.name;
}

struct CaseName {
    template <class Case> std::string operator()(const testing::TestParamInfo<Case>& tested) const
    {
        return tested.param.name;
    }
};
