// SPDX-License-Identifier: MIT
// Whole outputs kept as files under tests/fixtures/, one a case, compared
// byte for byte: a change to a text shows as a diff of the file it changes.
//
// With ZAMIENIACZ_REWRITE_FIXTURES=1 in the environment, a case writes what
// it got into its file instead, and passes; `git diff tests/fixtures` then
// shows what changed, to be reviewed before it is committed.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>

inline std::string fixture_path(const std::string& name)
{
    return std::string(ZAMIENIACZ_SOURCE_DIR) + "/tests/fixtures/" + name;
}

// What the fixture `name` holds; empty, and a failure, where there is none.
inline std::string read_fixture(const std::string& name)
{
    std::ifstream file(fixture_path(name), std::ios::binary);
    EXPECT_TRUE(file) << "no fixture " << fixture_path(name);
    return {std::istreambuf_iterator<char>(file), {}};
}

inline void expect_fixture(const std::string& name, const std::string& actual)
{
    const std::string path = fixture_path(name);
    const char* const rewrite = std::getenv("ZAMIENIACZ_REWRITE_FIXTURES");
    if (rewrite != nullptr && std::string_view(rewrite) == "1") {
        std::ofstream(path, std::ios::binary) << actual;
        return;
    }
    std::ifstream file(path, std::ios::binary);
    ASSERT_TRUE(file) << "no fixture " << path
                      << " (ZAMIENIACZ_REWRITE_FIXTURES=1 writes it from the program)";
    const std::string expected{std::istreambuf_iterator<char>(file), {}};
    EXPECT_EQ(actual, expected) << "differs from " << path;
}
