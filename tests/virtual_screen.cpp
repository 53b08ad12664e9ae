// SPDX-License-Identifier: MIT
#include "virtual_screen.hpp"

#include <vterm.h>

#include <vector>

// Feeds bytes to a libvterm emulator and reads its cells back as text with the cursor position.
// Replies that drawing provokes come back through the static callback, which finds its object by
// the pointer registered here, so the object must stay at one address while the emulator lives.
VirtualScreen::VirtualScreen(int rows, int columns, Answer answer)
    : rows_(rows), columns_(columns), answer_(std::move(answer))
{
    terminal_ = vterm_new(rows, columns);
    vterm_set_utf8(terminal_, 1);
    vterm_output_set_callback(terminal_, &VirtualScreen::forward, this);
    screen_ = vterm_obtain_screen(terminal_);
    vterm_screen_reset(screen_, 1);
}

VirtualScreen::~VirtualScreen()
{
    // This frees the screen layer too, which belongs to the terminal.
    vterm_free(terminal_);
}

void VirtualScreen::forward(const char* bytes, std::size_t length, void* screen)
{
    const VirtualScreen& self = *static_cast<const VirtualScreen*>(screen);
    // The callback is optional, and calling an empty std::function would throw.
    if (self.answer_) {
        self.answer_(std::string_view(bytes, length));
    }
}

void VirtualScreen::draw(std::string_view bytes)
{
    vterm_input_write(terminal_, bytes.data(), bytes.size());
}

Screen VirtualScreen::screen() const
{
    std::vector<std::string> lines;
    // Up to four bytes of UTF-8 a cell.
    std::vector<char> buffer(static_cast<std::size_t>(columns_) * 4 + 1);
    for (int row = 0; row < rows_; ++row) {
        const VTermRect rect{row, row + 1, 0, columns_};
        const std::size_t length =
            vterm_screen_get_text(screen_, buffer.data(), buffer.size() - 1, rect);
        std::string text(buffer.data(), length);
        // On a blank row the search gives npos, and npos + 1 wraps to 0, so the whole row is
        // erased.
        text.erase(text.find_last_not_of(' ') + 1);
        lines.push_back(text);
    }
    while (!lines.empty() && lines.back().empty()) {
        lines.pop_back();
    }
    Screen shown;
    for (std::size_t row = 0; row < lines.size(); ++row) {
        shown.text += (row == 0 ? "" : "\n") + lines[row];
    }
    VTermPos cursor{};
    vterm_state_get_cursorpos(vterm_obtain_state(terminal_), &cursor);
    shown.cursor_row = cursor.row;
    shown.cursor_column = cursor.col;
    return shown;
}
