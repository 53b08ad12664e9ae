// SPDX-License-Identifier: MIT
// The dialogue's own texts, as the program writes them: the one place the
// tests take them from, through a pipe as they are and at a terminal with
// each line break as CR LF.
#pragma once

#include <string>

namespace dialogue_text {

inline const std::string banner = "<--- Zamieniacz --->\nAutor: Tolvek\n\n";
inline const std::string menu = "W jakim systemie cyfrowym chcesz podac liczbe?\n"
                                " 1. Dziesietnym\n"
                                " 2. Dwojkowym\n"
                                " 0. Wyjscie\n"
                                "Twoj wybor (liczba 0-2): ";
inline const std::string number_prompt = "\n\nPodaj ta liczbe: ";
inline const std::string range_message = "\n\nMusisz podac liczbe z zakresu 0-2.";

}  // namespace dialogue_text

// `text` as a terminal shows it: the terminal turns every line break into
// CR LF.
inline std::string on_terminal(const std::string& text)
{
    std::string shown;
    for (const char character : text) {
        shown += character == '\n' ? std::string("\r\n") : std::string(1, character);
    }
    return shown;
}
