// SPDX-License-Identifier: MIT
#include "arguments.hpp"

// Copies the words after argv[0] into strings, bytes unchanged.
std::vector<std::string> typed_arguments(int argc, char** argv)
{
    // With argc 0, starting at argv + 1 would pass the end.
    return {argv + (argc > 0 ? 1 : 0), argv + argc};
}
