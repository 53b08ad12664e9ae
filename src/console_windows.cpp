// SPDX-License-Identifier: MIT
// The console operations on a Windows console.

#include "console.hpp"

#include <windows.h>

#include <cstdio>
#include <iostream>

namespace {

// The console mode of a standard handle, or nothing when it is no console
// (a pipe, a file; _isatty would also say yes for the NUL device).
bool console_mode(DWORD which, DWORD& mode)
{
    return GetConsoleMode(GetStdHandle(which), &mode) != 0;
}

// Whether the console takes escape sequences (virtual-terminal processing).
// Asked once, like at_terminal: the program never changes the mode.
bool console_takes_escapes()
{
    static const bool found = [] {
        DWORD mode = 0;
        return console_mode(STD_OUTPUT_HANDLE, mode) &&
               (mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0;
    }();
    return found;
}

// Shift, Ctrl, Alt and the lock keys alone are no key press.
bool is_modifier(WORD key)
{
    switch (key) {
    case VK_SHIFT:
    case VK_LSHIFT:
    case VK_RSHIFT:
    case VK_CONTROL:
    case VK_LCONTROL:
    case VK_RCONTROL:
    case VK_MENU:
    case VK_LMENU:
    case VK_RMENU:
    case VK_LWIN:
    case VK_RWIN:
    case VK_CAPITAL:
    case VK_NUMLOCK:
    case VK_SCROLL:
        return true;
    default:
        return false;
    }
}

// Empties the whole screen buffer, scroll-back included, as "cls" does.
void clear_through_the_console_api(HANDLE output)
{
    CONSOLE_SCREEN_BUFFER_INFO buffer;
    if (GetConsoleScreenBufferInfo(output, &buffer) == 0) {
        return;
    }
    const COORD top_left = {0, 0};
    const DWORD cells = static_cast<DWORD>(buffer.dwSize.X) * static_cast<DWORD>(buffer.dwSize.Y);
    DWORD written = 0;
    FillConsoleOutputCharacterA(output, ' ', cells, top_left, &written);
    FillConsoleOutputAttribute(output, buffer.wAttributes, cells, top_left, &written);
    // Moving the cursor also scrolls the window back to the top.
    SetConsoleCursorPosition(output, top_left);
}

}  // namespace

// Whether anyone is there to press a key or look at the screen: both standard
// handles are consoles. Asked once: neither side changes while the program
// runs.
bool at_terminal()
{
    static const bool found = [] {
        DWORD mode = 0;
        return console_mode(STD_INPUT_HANDLE, mode) && console_mode(STD_OUTPUT_HANDLE, mode);
    }();
    return found;
}

bool output_is_terminal()
{
    static const bool found = [] {
        DWORD mode = 0;
        return console_mode(STD_OUTPUT_HANDLE, mode);
    }();
    return found;
}

void set_up_output()
{
    // The C runtime leaves standard output unbuffered on a console: every
    // character would be a write of its own, which the console host repaints
    // one by one, and an escape sequence cut into single characters is shown
    // as text instead of being carried out. With a full buffer each flush is
    // one write, and the program flushes at every line break and before every
    // read and wait. Pipes and files keep the runtime's own buffering.
    if (output_is_terminal()) {
        std::setvbuf(stdout, nullptr, _IOFBF, BUFSIZ);
    }
}

void wait_for_enter()
{
    std::cin.get();
}

void wait_for_key()
{
    if (!at_terminal()) {
        return;
    }
    // The prompt before the wait ends without a line break.
    std::cout.flush();

    // Key events straight from the console input, past the buffer of
    // standard input. An arrow or a function key is one event here, so it
    // ends one wait only; Ctrl-C never arrives as an event while the console
    // processes input, and ends the program as it does anywhere.
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    for (;;) {
        INPUT_RECORD event;
        DWORD count = 0;
        if (ReadConsoleInputW(input, &event, 1, &count) == 0 || count == 0) {
            return;
        }
        if (event.EventType == KEY_EVENT && event.Event.KeyEvent.bKeyDown != 0 &&
            !is_modifier(event.Event.KeyEvent.wVirtualKeyCode)) {
            return;
        }
    }
}

void clear_screen()
{
    if (!at_terminal()) {
        std::cout << std::endl;
        return;
    }
    std::cout.flush();
    if (console_takes_escapes()) {
        // A terminal that understands escape sequences keeps its own
        // scroll-back, which only ESC [3J empties.
        std::cout << "\x1b[H\x1b[2J\x1b[3J" << std::flush;
    } else {
        clear_through_the_console_api(GetStdHandle(STD_OUTPUT_HANDLE));
    }
}
