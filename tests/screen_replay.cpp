// SPDX-License-Identifier: MIT
// Types keys into the program on a pseudo-terminal set up as a Linux
// terminal is (UTF-8 line editing included), and tells what the screen shows
// after each step: the screens the web page must show for the same keys.
//
//     screen_replay [--size=COLUMNSxROWS] [ARGUMENT...] < steps
//
// The terminal is 80 by 24 unless --size says otherwise (a phone's page).
// Each line of input is one step, the bytes of its keys in hex, a blank
// between keys ("31 0d" is 1 and Enter). Each key is typed by itself, as a
// person types, after the terminal has echoed the one before: keys that
// reach the terminal in one write are taken in one go, and Ctrl-C there
// drops the echo of the keys before it too. The first screen is the one the program shows before
// any key; then one after each step, once the program waits for a fresh key or line again, or has
// ended. Each screen is a line of JSON:
//     {"text": "...", "row": 4, "column": 25, "status": -1}
// with the exit status once the program has ended, or -1.

#include "process_linux.hpp"
#include "terminal_session.hpp"
#include "virtual_screen.hpp"

#include <sys/syscall.h>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using std::chrono::milliseconds;

std::string from_hex(const std::string& hex)
{
    std::string bytes;
    for (std::size_t at = 0; at + 1 < hex.size(); at += 2) {
        bytes += static_cast<char>(std::stoi(hex.substr(at, 2), nullptr, 16));
    }
    return bytes;
}

std::string json_string(const std::string& text)
{
    std::string quoted = "\"";
    for (const char byte : text) {
        if (byte == '"' || byte == '\\') {
            quoted += '\\';
            quoted += byte;
        } else if (static_cast<unsigned char>(byte) < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned char>(byte));
            quoted += escape;
        } else {
            quoted += byte;
        }
    }
    return quoted + "\"";
}

// The program waits for input again once it sleeps in a read, after the
// sleep it was in before the keys came: a read of a line, or the read of a
// key. (A key's pause after Escape is a poll, which does not count.)
int settle(TerminalSession& session, unsigned long sleeps_before)
{
    constexpr milliseconds slice(20);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        if (session.sleeps_in({SYS_read}, sleeps_before, slice)) {
            return -1;
        }
        const int status = session.exit_status(slice);
        if (status >= 0) {
            return status;
        }
    }
    std::cerr << "screen_replay: the program neither waited nor ended within 20 s\n";
    std::exit(1);
}

// Types the keys of a step one at a time; after each but the last, waits a
// bounded while for what it shows (its echo) to reach the screen.
void type_step(VirtualScreen& screen, TerminalSession& session, const std::string& step)
{
    std::istringstream keys(step);
    std::string key;
    std::vector<std::string> typed;
    while (keys >> key) {
        typed.push_back(from_hex(key));
    }
    for (std::size_t index = 0; index < typed.size(); ++index) {
        session.type(typed[index]);
        if (index + 1 < typed.size()) {
            screen.draw(session.read(1, milliseconds(1000)));
        }
    }
}

void tell(VirtualScreen& screen, TerminalSession& session, int status)
{
    // Everything the program wrote before it waited is on the terminal now.
    screen.draw(session.read_for(milliseconds(30)));
    const Screen shown = screen.screen();
    std::cout << "{\"text\": " << json_string(shown.text) << ", \"row\": " << shown.cursor_row
              << ", \"column\": " << shown.cursor_column << ", \"status\": " << status << "}"
              << std::endl;
}

}  // namespace

int main(int argc, char** argv)
{
    int columns = terminal_columns;
    int rows = terminal_rows;
    int first_argument = 1;
    if (argc > 1 && std::sscanf(argv[1], "--size=%dx%d", &columns, &rows) == 2) {
        first_argument = 2;
    }
    SessionOptions options;
    options.arguments.assign(argv + first_argument, argv + argc);
    TerminalSession session(options);
    session.resize(static_cast<unsigned short>(rows), static_cast<unsigned short>(columns));
    // As a Linux terminal has it: Backspace takes a whole UTF-8 letter.
    termios mode = session.mode();
    mode.c_iflag |= IUTF8;
    session.set_mode(mode);

    VirtualScreen screen(rows, columns);
    int status = settle(session, 0);
    tell(screen, session, status);
    std::string line;
    while (status < 0 && std::getline(std::cin, line)) {
        const unsigned long before = session.sleeps();
        type_step(screen, session, line);
        status = settle(session, before);
        tell(screen, session, status);
    }
    return 0;
}
