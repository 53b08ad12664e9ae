// SPDX-License-Identifier: MIT
// The lines of a text, for the tests and the fuzzers that read a working,
// a key or a transcript line by line.
#pragma once

#include <string>
#include <utility>
#include <vector>

// The lines of `text`, each without its line break (LF, or the CR LF of a
// Windows program's text mode); a last line without one counts too.
inline std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> lines;
    std::string::size_type start = 0;
    while (start < text.size()) {
        std::string::size_type end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}
