// SPDX-License-Identifier: MIT
// libFuzzer target for the command line: any arguments (the input split at
// NUL bytes), read and carried out as the program does, a practice session
// aside. Nothing may escape, the status is 0, 1 or 2, and what standard
// error shows holds no control a terminal would act on.

#include "command_line.hpp"
#include "output.hpp"
#include "require.hpp"
#include "stream_errors.hpp"
#include "visible_text.hpp"

#include <getopt.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace {

// Standard output goes nowhere. What the program writes to standard error
// goes to a file, read back after each input: the stream, not the
// descriptor, is swapped for the run, so that the fuzzer's and the
// sanitizers' own reports still reach the real standard error.
std::FILE* const errors = [] {
    std::freopen("/dev/null", "w", stdout);
    return std::tmpfile();
}();

std::string written_errors()
{
    std::string text;
    std::rewind(errors);
    char buffer[4096];
    for (std::size_t count = 0; (count = std::fread(buffer, 1, sizeof buffer, errors)) > 0;) {
        text.append(buffer, count);
    }
    std::rewind(errors);
    ftruncate(fileno(errors), 0);
    return text;
}

// Read as a UTF-8 terminal reads it, a character that the caret notation
// would change (C0 but the line break, DEL, C1 in UTF-8 or alone, a
// directional control) has reached the terminal as it is.
bool holds_a_raw_control(std::string_view text)
{
    while (!text.empty()) {
        const DecodedCharacter character = decode_utf8(text);
        const std::string_view one = text.substr(0, character.length > 0 ? character.length : 1);
        if (one != "\n" && visible_text(one) != one) {
            return true;
        }
        text.remove_prefix(one.size());
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> arguments(1);
    for (std::size_t index = 0; index < size; ++index) {
        if (data[index] == 0) {
            arguments.emplace_back();
        } else {
            arguments.back() += static_cast<char>(data[index]);
        }
    }
    // glibc's getopt starts afresh, its state of the last input forgotten.
    optind = 0;
    const Action action = read_command_line(arguments);
    if (std::holds_alternative<Practice>(action) || std::holds_alternative<Dialogue>(action)) {
        return 0;
    }
    std::FILE* const real_errors = stderr;
    stderr = errors;  // glibc's stderr is a variable
    int status = -1;
    bool escaped = false;
    try {
        const Console console = process_console();
        status = std::visit(
            [&console](const auto& what) {
                using Performed = std::decay_t<decltype(what)>;
                if constexpr (std::is_same_v<Performed, Practice> ||
                              std::is_same_v<Performed, Dialogue>) {
                    return 0;
                } else {
                    return perform(what, console);
                }
            },
            action);
        show_output(console);
    } catch (...) {
        escaped = true;
    }
    std::fflush(errors);
    stderr = real_errors;
    require(!escaped);
    require(status == 0 || status == 1 || status == 2);
    require(!holds_a_raw_control(written_errors()));
    return 0;
}
