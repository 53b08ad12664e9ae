// SPDX-License-Identifier: MIT
// Names each case of a parameterised test after its `name` field, so that a
// failure says which line of the table failed.
#pragma once

#include <gtest/gtest.h>

#include <string>

struct CaseName {
    template <class Case> std::string operator()(const testing::TestParamInfo<Case>& tested) const
    {
        return tested.param.name;
    }
};
