// SPDX-License-Identifier: MIT
// libFuzzer target for the reading of result codes, one a line, as
// --results reads them: any bytes in. The first two bytes choose the
// set's number of tasks and its width; the rest is the lines.

#include "class_results.hpp"
#include "lines.hpp"
#include "require.hpp"
#include "result_code.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2) {
        return 0;
    }
    PracticeSet set{7, {}};
    set.options.tasks = fewest_tasks + data[0] % most_tasks;
    set.options.width = narrowest_width + data[1] % (widest_width - narrowest_width + 1);
    const std::string text(reinterpret_cast<const char*>(data) + 2, size - 2);
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
        // A code read gives its result back: made again, it reads the same.
        if (const std::optional<Result> result = read_result_code(set, line)) {
            require(result->outcomes.size() == set.options.tasks);
            require(read_result_code(set, result_code(set, *result)) == result);
        }
    }
    const ClassResults read = read_class_results(set, lines);
    require(read.results.size() + read.refusals.size() <= lines.size());
    // Every line of the table fits 79 columns; each refusal names a line.
    const std::string table = results_table(set, read.results);
    for (const std::string& line : lines_of(table)) {
        require(line.size() <= 79);
    }
    for (const std::string& refusal : read.refusals) {
        require(refusal.rfind("wiersz ", 0) == 0);
    }
    return 0;
}
