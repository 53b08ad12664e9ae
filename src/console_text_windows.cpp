// SPDX-License-Identifier: MIT
#include "console_text_windows.hpp"

#include "utf16.hpp"

#include <windows.h>

#include <cstdlib>
#include <iostream>
#include <streambuf>
#include <string>
#include <string_view>

namespace {

// What one ReadConsoleW takes at most. In line mode a read returns one
// line, or as much of a longer one as fits; the rest comes with the next.
constexpr DWORD characters_per_read = 4096;

// Standard input as UTF-8, read from the console a line at a time.
class ConsoleInput : public std::streambuf {
public:
    explicit ConsoleInput(HANDLE console) : console_(console) {}

    bool failed() const
    {
        return failed_;
    }

protected:
    int_type underflow() override
    {
        // A read may bring only half of a surrogate pair, and so no byte.
        while (gptr() == egptr()) {
            if (ended_ || !read_more()) {
                return traits_type::eof();
            }
        }
        return traits_type::to_int_type(*gptr());
    }

private:
    bool read_more()
    {
        failed_ = false;
        wchar_t wide[characters_per_read];
        DWORD count = 0;
        if (ReadConsoleW(console_, wide, characters_per_read, &count, nullptr) == 0) {
            // Ctrl-C aborts the read; settle_interrupted_read() waits for the
            // end it brings. Anything else is a read error.
            const DWORD error = GetLastError();
            failed_ = error != ERROR_OPERATION_ABORTED;
            _doserrno = error;
            SetLastError(error);
            return false;
        }
        if (count == 0) {
            return false;
        }
        const std::u16string_view read(reinterpret_cast<const char16_t*>(wide), count);
        text_ = as_text(utf8_from_utf16(read, pending_high_surrogate_));
        setg(text_.data(), text_.data(), text_.data() + text_.size());
        return true;
    }

    // The C runtime's text mode: CR LF becomes LF, and Ctrl-Z ends the
    // input, what stands before it kept.
    std::string as_text(const std::string& bytes)
    {
        std::string text;
        text.reserve(bytes.size());
        for (std::size_t index = 0; index < bytes.size(); ++index) {
            if (bytes[index] == '\x1a') {
                ended_ = true;
                break;
            }
            if (bytes[index] == '\r' && index + 1 < bytes.size() && bytes[index + 1] == '\n') {
                continue;
            }
            text += bytes[index];
        }
        return text;
    }

    HANDLE console_;
    std::string text_;
    char16_t pending_high_surrogate_ = 0;
    bool ended_ = false;
    bool failed_ = false;
};

// Standard output as UTF-8, written to the console as characters at each
// flush. A UTF-8 sequence cut by the end of the buffer waits for its rest.
class ConsoleOutput : public std::streambuf {
public:
    explicit ConsoleOutput(HANDLE console) : console_(console)
    {
        setp(buffer_, buffer_ + sizeof buffer_);
    }

protected:
    int_type overflow(int_type character) override
    {
        if (sync() != 0) {
            return traits_type::eof();
        }
        if (!traits_type::eq_int_type(character, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(character);
            pbump(1);
        }
        return traits_type::not_eof(character);
    }

    int sync() override
    {
        const std::u16string wide = utf16_from_utf8(
            std::string_view(pbase(), static_cast<std::size_t>(pptr() - pbase())), pending_);
        setp(buffer_, buffer_ + sizeof buffer_);
        const auto* next = reinterpret_cast<const wchar_t*>(wide.data());
        for (std::size_t left = wide.size(); left > 0;) {
            DWORD written = 0;
            if (WriteConsoleW(console_, next, static_cast<DWORD>(left), &written, nullptr) == 0 ||
                written == 0) {
                _doserrno = GetLastError();
                return -1;
            }
            next += written;
            left -= written;
        }
        return 0;
    }

private:
    HANDLE console_;
    char buffer_[4096];
    std::string pending_;
};

bool is_console(HANDLE handle)
{
    DWORD mode = 0;
    return GetConsoleMode(handle, &mode) != 0;
}

// Made once and never destroyed: the streams flush at the very end of the
// program, after every object with a destructor is gone.
ConsoleInput* console_input = nullptr;

}  // namespace

bool read_console_input_as_characters()
{
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    if (!is_console(input)) {
        return false;
    }
    console_input = new ConsoleInput(input);
    std::cin.rdbuf(console_input);
    return true;
}

void write_console_output_as_characters()
{
    const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    if (is_console(output)) {
        std::cout.rdbuf(new ConsoleOutput(output));
    }
}

bool console_read_failed()
{
    return console_input != nullptr && console_input->failed();
}
