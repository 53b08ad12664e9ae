// SPDX-License-Identifier: MIT
// The console operations on a Windows console.

#include "console.hpp"
#include "console_text_windows.hpp"
#include "text_input.hpp"
#include "utf16.hpp"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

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

// A failed read or write told as the POSIX build tells the same cause: the
// system's error where there is one, the C library's where none is.
int posix_cause(unsigned long system_error, int error)
{
    switch (system_error) {
    case 0:
        return error != 0 ? error : EIO;
    // A reader gone away: Windows says the pipe is being closed, Wine that
    // no process is on its other end.
    case ERROR_NO_DATA:
    case ERROR_BROKEN_PIPE:
    case ERROR_PIPE_NOT_CONNECTED:
        return EPIPE;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_INVALID_HANDLE:
        return EBADF;
    case ERROR_ACCESS_DENIED:
        return EACCES;
    default:
        return EIO;
    }
}

// The console's default for Ctrl-C and Ctrl-Break, made certain: the process
// ends at once with STATUS_CONTROL_C_EXIT, from the thread the console starts
// for the event, whatever the main thread is doing. (ExitProcess would flush
// the C runtime's streams, whose locks the main thread may hold.)
BOOL WINAPI end_by_interrupt(DWORD event)
{
    if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT) {
        TerminateProcess(GetCurrentProcess(), STATUS_CONTROL_C_EXIT);
    }
    return FALSE;
}

// Long enough for the console to start the thread of its interrupt event;
// a read aborted for any other reason is then reported as it is.
constexpr DWORD interrupt_delivery_ms = 5000;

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

}  // namespace

void set_up_standard_streams()
{
    // Each handle by itself: console input with output to a file reads
    // characters and writes UTF-8 bytes to the file. Pipes and files keep
    // the C runtime's bytes and its buffering, but input is read in binary
    // mode from its first byte, so that a UTF-16 file reaches its decoder
    // whole: the C runtime's text rules (CR LF, SUB) apply once decoded.
    if (!read_console_input_as_characters()) {
        _setmode(_fileno(stdin), _O_BINARY);
        static TextInput text(*std::cin.rdbuf(), true);
        std::cin.rdbuf(&text);
    }
    write_console_output_as_characters();
    // The C runtime buffers standard error when it is no console: a message
    // would come after every result in a file that takes both (2>&1), where
    // on Linux it stands among them.
    std::setvbuf(stderr, nullptr, _IONBF, 0);
}

Encoding terminal_encoding()
{
    return {};
}

void write_error_text(const std::string& text)
{
    const HANDLE errors = GetStdHandle(STD_ERROR_HANDLE);
    DWORD mode = 0;
    if (GetConsoleMode(errors, &mode) == 0 || text.empty()) {
        std::fwrite(text.data(), 1, text.size(), stderr);
        return;
    }
    // WriteConsoleW shows every character the font has, where bytes would be
    // read in the console's code page.
    const std::u16string wide = utf16_from_utf8(text);
    std::fflush(stderr);
    DWORD written = 0;
    WriteConsoleW(errors, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
}

void set_up_interrupts()
{
    SetConsoleCtrlHandler(end_by_interrupt, TRUE);
}

namespace {

// A read that took nothing: if Ctrl-C or Ctrl-Break cut it short (a console
// read returns before the interrupt ends the program), it waits for the
// interrupt to end the program, so that no read error and no end of input
// is reported for it.
int standard_input_failure(std::istream& in)
{
    // Ctrl-C aborts a console read; the event that ends the program comes
    // on another thread, a moment later.
    if (in.fail() && GetLastError() == ERROR_OPERATION_ABORTED) {
        Sleep(interrupt_delivery_ms);
    }
    if (console_read_failed()) {
        return posix_cause(_doserrno, 0);
    }
    return std::ferror(stdin) != 0 ? posix_cause(_doserrno, errno) : 0;
}

// The C runtime tells a reader gone away as EINVAL; the system's own error
// tells it as the POSIX build does.
int standard_output_failure(std::ostream& out)
{
    const int error = errno;
    if (out && std::ferror(stdout) == 0) {
        return 0;
    }
    const int cause = posix_cause(_doserrno, error);
    return cause != 0 ? cause : EIO;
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

void clear_screen(std::ostream& out)
{
    if (!at_terminal()) {
        out << std::endl;
        return;
    }
    out.flush();
    if (console_takes_escapes()) {
        out << clear_sequence << std::flush;
    } else {
        clear_through_the_console_api(GetStdHandle(STD_OUTPUT_HANDLE));
    }
}

}  // namespace

// A console in line mode echoes what a read takes as the read takes it, also
// what was typed during a key wait.
Console process_console()
{
    return {std::cin,
            std::cout,
            at_terminal(),
            output_is_terminal(),
            standard_output_failure,
            standard_input_failure,
            line_always_echoed,
            wait_for_key,
            clear_screen};
}
