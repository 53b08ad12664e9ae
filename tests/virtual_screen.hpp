// SPDX-License-Identifier: MIT
// What a person sees on a terminal that has been sent some bytes: a
// terminal emulator (libvterm) draws them, and the screen is read as text.
// Screens are compared, not bytes, where two programs may draw the same
// thing by other sequences.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

struct VTerm;
struct VTermScreen;

// The visible screen: its rows with blanks at the end cut off, joined by
// "\n", without the empty rows at the bottom; and where the cursor is.
struct Screen {
    std::string text;
    int cursor_row = 0;
    int cursor_column = 0;

    bool operator==(const Screen& other) const
    {
        return text == other.text && cursor_row == other.cursor_row &&
               cursor_column == other.cursor_column;
    }
};

class VirtualScreen {
public:
    // What the terminal answers to a query among the bytes it draws (a
    // cursor position report) goes to `answer`.
    using Answer = std::function<void(std::string_view)>;

    VirtualScreen(int rows, int columns, Answer answer = {});
    ~VirtualScreen();
    VirtualScreen(const VirtualScreen&) = delete;
    VirtualScreen& operator=(const VirtualScreen&) = delete;

    // Bytes as the terminal receives them, UTF-8.
    void draw(std::string_view bytes);

    Screen screen() const;

private:
    static void forward(const char* bytes, std::size_t length, void* screen);

    int rows_;
    int columns_;
    Answer answer_;
    VTerm* terminal_ = nullptr;
    VTermScreen* screen_ = nullptr;
};
