// SPDX-License-Identifier: MIT
#include "texts.hpp"

#include "utf8.hpp"

#include <algorithm>
#include <cassert>
#include <charconv>

namespace {

// Searches in list order, so the first of two equal names wins. The reference points into the
// caller's list and holds only as long as that list does. Where assert is compiled out, a missing
// name yields the static empty string, which outlives the call.
const std::string& value_of(std::string_view name, std::initializer_list<Placeholder> values)
{
    const auto* const found = std::find_if(values.begin(), values.end(),
                                           [name](const Placeholder& p) { return p.name == name; });
    assert(found != values.end() && "a placeholder without a value");
    static const std::string none;
    return found != values.end() ? found->value : none;
}

// "{width:bit|bity|bitow}": the form the catalogue's rule gives the number
// that `count` holds.
std::string_view form_of(std::string_view forms, const std::string& count,
                         const Catalogue& catalogue)
{
    std::uint64_t number = 0;
    // Both checks below are needed: from_chars stops at the first character that is no digit and
    // reports success for the digits before it, so "12x" is caught only by `end`.
    const auto [end, error] = std::from_chars(count.data(), count.data() + count.size(), number);
    assert(error == std::errc{} && end == count.data() + count.size() &&
           "a count that is no number");
    (void)end;
    (void)error;
    // In "bit|bity|bitow" the bars are at 3 and 8: `one` takes the first 3 characters, `few` the 4
    // from index 4, `many` the rest from index 9.
    const std::size_t first_bar = forms.find('|');
    const std::size_t second_bar = forms.find('|', first_bar + 1);
    assert(second_bar != std::string_view::npos && "a plural without three forms");
    switch (catalogue.plural(number)) {
    case PluralForm::one:
        return forms.substr(0, first_bar);
    case PluralForm::few:
        return forms.substr(first_bar + 1, second_bar - first_bar - 1);
    case PluralForm::many:
        return forms.substr(second_bar + 1);
    }
    return forms;
}

}  // namespace

std::string say(Text text, std::initializer_list<Placeholder> values, const Catalogue& catalogue)
{
    const std::string_view sentence = catalogue.texts[static_cast<std::size_t>(text)];
    std::string said;
    said.reserve(sentence.size());
    std::size_t from = 0;
    for (std::size_t open = sentence.find('{'); open != std::string_view::npos;
         open = sentence.find('{', from)) {
        const std::size_t close = sentence.find('}', open);
        assert(close != std::string_view::npos && "a placeholder not closed");
        said.append(sentence.substr(from, open - from));
        const std::string_view inside = sentence.substr(open + 1, close - open - 1);
        const std::size_t colon = inside.find(':');
        // Without a colon, substr(0, npos) takes the whole of `inside` as the name. The search
        // resumes after the closing brace in `sentence`, so braces within a value are not
        // expanded.
        const std::string& value = value_of(inside.substr(0, colon), values);
        if (colon == std::string_view::npos) {
            said.append(value);
        } else {
            said.append(form_of(inside.substr(colon + 1), value, catalogue));
        }
        from = close + 1;
    }
    return said.append(sentence.substr(from));
}

std::string listed_in_lines(const std::string& head, const std::vector<std::string>& items)
{
    const std::string indent(head.size(), ' ');
    std::string lines;
    std::string line = head;
    for (std::size_t index = 0; index < items.size(); ++index) {
        const std::string item = items[index] + (index + 1 < items.size() ? "," : "");
        const bool first_of_line = line.size() == head.size();
        // The 1 is the blank before the item, which already carries its comma. The first item of a
        // line is put there whatever its length, so the head never stands alone because of a long
        // item.
        if (!first_of_line && line.size() + 1 + item.size() > widest_line) {
            lines += line + '\n';
            line = indent;
        } else if (!first_of_line) {
            line += ' ';
        }
        line += item;
    }
    return lines + line + '\n';
}

std::string cut_for_a_message(std::string_view word)
{
    return shortened(word, longest_word_shown);
}

std::string padded(std::string_view text, std::size_t width)
{
    // The min keeps the unsigned subtraction from wrapping: width 5 and a text of 8 give 5 - 5 = 0
    // blanks.
    return std::string(text) + std::string(width - std::min(width, text.size()), ' ');
}

std::string right_aligned(std::string_view text, std::size_t width)
{
    return std::string(width - std::min(width, text.size()), ' ') + std::string(text);
}
