// SPDX-License-Identifier: MIT
// The program's arguments as the user typed them.
#pragma once

#include <string>
#include <vector>

// The arguments after the program's name. On POSIX they are the bytes of
// `argv`. On Windows `argv` is the command line in the ANSI code page, where
// "best fit" has already turned fullwidth digits into digits and look-alike
// dashes into '-'; the arguments are read from the command line as typed
// instead (the wide command line), each as UTF-8, so that a character beyond ASCII stays what it
// is; and "/?" alone is "--help" there.
std::vector<std::string> typed_arguments(int argc, char** argv);
