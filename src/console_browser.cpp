// SPDX-License-Identifier: MIT
// The console operations in a web page, built with emscripten.
//
// The page is the terminal: it draws what the program writes, and it does
// the line editing and echo a kernel's terminal would do, handing the
// program a line once Enter ends it. Reads wait on the page without blocking
// it: each is an asynchronous call of the page's, which Asyncify turns into
// a plain call for the program, so that the dialogue runs as it does on any
// other platform. A person is always there, and the page's terminal takes
// UTF-8 and escape sequences.
//
// The page gives the module an object `page` with:
//   readLine()        a promise of the next line as bytes, its Enter
//                     included, or of null at the end of input (Ctrl-D at
//                     the start of a line)
//   readKeyByte()     a promise of the next byte typed in key mode
//   byteWithin(ms)    a promise of whether a byte comes within ms, taking none
//   lineEchoed()      whether the line read last was shown as it was typed
//                     (not one typed during a key wait, with echo off)
//   setKeyMode(on)    key mode (no echo, no line editing) on or off
//   write(bytes)      bytes for the screen, as the program wrote them

#include "console.hpp"
#include "key_sequence.hpp"

#include <emscripten.h>

#include <iostream>
#include <streambuf>
#include <string>
#include <string_view>

namespace {

// clang-format off
EM_ASYNC_JS(int, page_await_line, (), {
    Module.pendingLine = await Module.page.readLine();
    return Module.pendingLine === null ? -1 : Module.pendingLine.length;
});

EM_JS(void, page_take_line, (char* buffer), {
    HEAPU8.set(Module.pendingLine, buffer);
    Module.pendingLine = null;
});

EM_ASYNC_JS(int, page_read_key_byte, (), {
    return await Module.page.readKeyByte();
});

EM_ASYNC_JS(int, page_byte_within, (int milliseconds), {
    return (await Module.page.byteWithin(milliseconds)) ? 1 : 0;
});

EM_JS(int, page_line_echoed, (), {
    return Module.page.lineEchoed() ? 1 : 0;
});

EM_JS(void, page_set_key_mode, (int on), {
    Module.page.setKeyMode(on !== 0);
});

EM_JS(void, page_write, (const char* bytes, int count), {
    Module.page.write(HEAPU8.slice(bytes, bytes + count));
});
// clang-format on

// Standard input: a line at a time, as the page's line editing hands it over.
class PageInput : public std::streambuf {
protected:
    int_type underflow() override
    {
        if (gptr() < egptr()) {
            return traits_type::to_int_type(*gptr());
        }
        // A read of nothing is the end of input, as at a terminal, and it
        // stays so, as the POSIX terminal's input keeps it: a second look
        // (the byte-order mark's, then the line's) must not wait for a
        // second Ctrl-D.
        if (ended_) {
            return traits_type::eof();
        }
        const int count = page_await_line();
        if (count <= 0) {
            ended_ = true;
            return traits_type::eof();
        }
        line_.resize(static_cast<std::string::size_type>(count));
        page_take_line(line_.data());
        setg(line_.data(), line_.data(), line_.data() + line_.size());
        return traits_type::to_int_type(*gptr());
    }

private:
    std::string line_;
    bool ended_ = false;
};

// Standard output: to the page at each flush, which the dialogue makes at
// every line break and before every read and wait.
class PageOutput : public std::streambuf {
protected:
    int_type overflow(int_type byte) override
    {
        if (!traits_type::eq_int_type(byte, traits_type::eof())) {
            buffer_ += traits_type::to_char_type(byte);
        }
        return traits_type::not_eof(byte);
    }

    std::streamsize xsputn(const char* bytes, std::streamsize count) override
    {
        buffer_.append(bytes, static_cast<std::string::size_type>(count));
        return count;
    }

    int sync() override
    {
        if (!buffer_.empty()) {
            page_write(buffer_.data(), static_cast<int>(buffer_.size()));
            buffer_.clear();
        }
        return 0;
    }

private:
    std::string buffer_;
};

bool byte_within(int milliseconds)
{
    return page_byte_within(milliseconds) != 0;
}

}  // namespace

void set_up_standard_streams()
{
    static PageInput input;
    static PageOutput output;
    std::cin.rdbuf(&input);
    std::cout.rdbuf(&output);
}

Encoding terminal_encoding()
{
    return {};
}

// Standard error shares the screen with standard output, as at a terminal,
// and is not buffered: what the program wrote before comes first.
void write_error_text(const std::string& text)
{
    std::cout.flush();
    page_write(text.data(), static_cast<int>(text.size()));
}

// Ctrl-C is the page's: it stops the program where it waits, and the
// program runs no more.
void set_up_interrupts() {}

namespace {

// The page's reads do not fail; a page that goes away takes the program
// with it.
int page_input_failure(std::istream& /*in*/)
{
    return 0;
}

void wait_for_key()
{
    // The prompt before the wait ends without a line break.
    std::cout.flush();
    page_set_key_mode(1);
    // The page hands over a byte at a time, and keeps what the key does not
    // take.
    char byte = 0;
    read_one_key({[&byte](std::size_t /*most*/) {
                      byte = static_cast<char>(page_read_key_byte());
                      return std::string_view(&byte, 1);
                  },
                  [](std::size_t /*count*/) {}, byte_within},
                 terminal_encoding());
    page_set_key_mode(0);
}

void clear_screen(std::ostream& out)
{
    out << clear_sequence << std::flush;
}

bool line_echoed()
{
    return page_line_echoed() != 0;
}

}  // namespace

// The page is a terminal: it echoes a line as it is typed, but not the keys
// typed during a key wait, which reach the reads after it unseen.
Console process_console()
{
    return {std::cin,           std::cout,   true,         true,        stream_write_failure,
            page_input_failure, line_echoed, wait_for_key, clear_screen};
}
