// SPDX-License-Identifier: MIT
// The examples that the documents show (README.md, both manual pages, the
// Windows README.txt, --help), each run as it stands: it must give exactly
// what the document shows after it.

#include "conversion.hpp"
#include "process.hpp"
#include "texts.hpp"
#include "working.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <istream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

// The examples of the documents: a command ("$ zamieniacz ...", or a printf
// piped into it) and the lines shown after it, which it must give exactly.
struct Example {
    std::string line;  // as the document shows it
    std::vector<std::string> arguments;
    std::string input;
    std::string output;
};

std::vector<std::string> words_of(const std::string& text)
{
    std::vector<std::string> words;
    std::istringstream stream(text);
    for (std::string word; stream >> word;) {
        words.push_back(word);
    }
    return words;
}

std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// "$ zamieniacz -s -d 13", or "$ printf '\n1\n13\n0\n' | zamieniacz -s", as
// the example to run; nothing for any other line.
std::optional<Example> example_command(const std::string& line)
{
    const std::string command = "$ zamieniacz";
    const std::string printf = "$ printf '";
    const std::string pipe = "' | zamieniacz";
    if (line.rfind(command, 0) == 0) {
        return Example{line, words_of(line.substr(command.size())), "", ""};
    }
    const std::size_t end = line.find(pipe);
    if (line.rfind(printf, 0) == 0 && end != std::string::npos) {
        const std::string format = line.substr(printf.size(), end - printf.size());
        return Example{line, words_of(line.substr(end + pipe.size())),
                       replaced(format, "\\n", "\n"), ""};
    }
    return std::nullopt;
}

// In the blocks of a document, each example and the lines after it, up to
// the next command or the end of the block: `in_block(line, inside)` tells
// whether the document is in a block after `line` (a fence opens or closes
// one), `rendered(line)` how the line reads.
template <class InBlock, class Rendered>
std::vector<Example> block_examples(std::istream& text, InBlock in_block, Rendered rendered)
{
    std::vector<Example> examples;
    bool inside = false;
    Example* current = nullptr;
    for (std::string line; std::getline(text, line);) {
        line = rendered(line);
        const bool was_inside = inside;
        inside = in_block(line, inside);
        // A long command goes on on the next line after " \", as a shell
        // takes it.
        for (std::string next; was_inside && inside && line.rfind("$ ", 0) == 0 &&
                               line.size() > 2 && line.substr(line.size() - 2) == " \\" &&
                               std::getline(text, next);) {
            const std::string rest = rendered(next);
            line = line.substr(0, line.size() - 1) + rest.substr(rest.find_first_not_of(' '));
        }
        std::optional<Example> example;
        if (was_inside && inside) {
            example = example_command(line);
        }
        if (example) {
            examples.push_back(*example);
            current = &examples.back();
        } else if (!was_inside || !inside || line.rfind("$ ", 0) == 0) {
            // Out of a block, or another command: what follows is not shown
            // by the example before.
            current = nullptr;
        } else if (current != nullptr) {
            current->output += line + "\n";
        }
    }
    return examples;
}

// The README's code blocks, between fences of ```.
std::vector<Example> readme_examples(std::istream& readme)
{
    return block_examples(
        readme,
        [](const std::string& line, bool inside) {
            return line.rfind("```", 0) == 0 ? !inside : inside;
        },
        [](const std::string& line) { return line; });
}

// What the pages' examples escape: the minus, the backslash, and the marks
// that keep a word whole or a period from ending a sentence.
const std::vector<std::pair<std::string, std::string>> roff_escapes = {
    {"\\-", "-"}, {"\\(rs", "\\"}, {"\\e", "\\"}, {"\\&", ""}, {"\\%", ""}};

// A page's no-fill blocks, between .nf and .fi, as roff renders them: a
// request inside one (".in 0", which puts a block at the margin) shows
// nothing.
std::vector<Example> manual_page_examples(std::istream& page)
{
    std::stringstream shown;
    for (std::string line; std::getline(page, line);) {
        if (line.rfind('.', 0) != 0 || line == ".nf" || line == ".fi") {
            shown << line << '\n';
        }
    }
    return block_examples(
        shown,
        [](const std::string& line, bool inside) {
            return line == ".nf" ? true : line == ".fi" ? false : inside;
        },
        [](std::string line) {
            for (const auto& [escape, character] : roff_escapes) {
                line = replaced(line, escape, character);
            }
            return line;
        });
}

// A line of `prompt` and the command, then the lines after it that start
// with `indent`, without it.
std::vector<Example> indented_examples(std::istream& text, const std::string& prompt,
                                       const std::string& indent)
{
    std::vector<Example> examples;
    Example* current = nullptr;
    for (std::string line; std::getline(text, line);) {
        line = replaced(line, "\r", "");
        std::optional<Example> example;
        if (line.rfind(prompt, 0) == 0) {
            example = example_command("$ " + line.substr(prompt.size()));
        }
        if (example) {
            examples.push_back(*example);
            current = &examples.back();
        } else if (current != nullptr && line.rfind(indent, 0) == 0) {
            current->output += line.substr(indent.size()) + "\n";
        } else {
            current = nullptr;
        }
    }
    return examples;
}

// Each example gives what it shows, and the document shows the working (or
// practice, which shows it on a mistake) at least once.
void expect_examples_give_what_they_show(const std::vector<Example>& examples,
                                         const std::string& document)
{
    ASSERT_FALSE(examples.empty()) << "no examples found in " << document;
    bool shows_working = false;
    for (const Example& example : examples) {
        for (const std::string& argument : example.arguments) {
            shows_working = shows_working || argument == "-s" || argument == "-p";
        }
        std::vector<std::string> command = program_command();
        command.insert(command.end(), example.arguments.begin(), example.arguments.end());
        const Finished run = run_with_input(command, example.input);
        EXPECT_EQ(run.output, with_line_breaks_of_the_program(example.output))
            << document << ": " << example.line;
        EXPECT_EQ(run.status, 0) << document << ": " << example.line;
    }
    EXPECT_TRUE(shows_working) << document << " shows no working";
}

TEST(DocumentExamples, ReadmeGivesWhatItShows)
{
    std::ifstream text(ZAMIENIACZ_SOURCE_DIR "/README.md");
    const std::vector<Example> examples = readme_examples(text);
    EXPECT_GE(examples.size(), 6U) << "the examples of README.md were not found";
    expect_examples_give_what_they_show(examples, "README.md");
}

TEST(DocumentExamples, ManualPagesGiveWhatTheyShow)
{
    for (const char* page : {"/man/zamieniacz.1.in", "/man/zamieniacz.pl.1.in"}) {
        std::ifstream text(std::string(ZAMIENIACZ_SOURCE_DIR) + page);
        expect_examples_give_what_they_show(manual_page_examples(text), page);
    }
}

TEST(DocumentExamples, WindowsReadmeGivesWhatItShows)
{
    std::ifstream text(ZAMIENIACZ_SOURCE_DIR "/packaging/windows/README.txt.in");
    expect_examples_give_what_they_show(indented_examples(text, "    > ", "    "), "README.txt");
}

TEST(DocumentExamples, HelpGivesWhatItShows)
{
    std::vector<std::string> help = program_command();
    help.emplace_back("--help");
    std::istringstream text(run_with_input(help, "").output);
    expect_examples_give_what_they_show(indented_examples(text, "Przyklad: ", "  "), "--help");
}

// The arguments of a roff macro line: words, or "quoted" words with blanks.
std::vector<std::string> macro_arguments(const std::string& line)
{
    std::vector<std::string> arguments;
    std::size_t at = line.find(' ');
    while (at != std::string::npos && at < line.size()) {
        at = line.find_first_not_of(' ', at);
        if (at == std::string::npos) {
            break;
        }
        const bool quoted = line[at] == '"';
        const std::size_t end = quoted ? line.find('"', at + 1) : line.find(' ', at);
        const std::size_t stop = end == std::string::npos ? line.size() : end;
        arguments.push_back(line.substr(at + (quoted ? 1 : 0), stop - at - (quoted ? 1 : 0)));
        at = quoted && end != std::string::npos ? end + 1 : stop;
    }
    return arguments;
}

std::string regex_escaped(const std::string& text)
{
    static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
    return std::regex_replace(text, special, R"(\$&)");
}

// A text of the working as a manual page lists it: the item of a .TP or .TQ,
// .B, .BI or .IB, whose bold parts stand as they are and whose italic parts
// are placeholders: a number, binary digits, a character.
struct ListedText {
    std::string line;
    std::regex pattern;
};

std::vector<ListedText> listed_working_texts(std::istream& page, const std::string& heading,
                                             const std::string& next_heading)
{
    std::vector<ListedText> listed;
    bool inside = false;
    bool item_next = false;
    for (std::string line; std::getline(page, line);) {
        if (line == heading || line == next_heading) {
            inside = line == heading;
            continue;
        }
        const bool item = item_next;
        item_next = line == ".TP" || line == ".TQ";
        const std::string macro = line.substr(0, line.find(' '));
        if (!inside || !item || (macro != ".B" && macro != ".BI" && macro != ".IB")) {
            continue;
        }
        std::string pattern;
        bool italic = macro == ".IB";
        for (std::string argument : macro_arguments(line)) {
            for (const auto& [escape, character] : roff_escapes) {
                argument = replaced(argument, escape, character);
            }
            if (!italic) {
                pattern += regex_escaped(argument);
            } else if (argument == "N") {
                pattern += "-?[0-9]+";
            } else if (argument == "BITS" || argument == "BITY") {
                pattern += "[01]+";
            } else {
                pattern += ".+?";
            }
            // .B makes all its words one bold text, with the blanks between.
            if (macro == ".B") {
                pattern += " ";
            } else {
                italic = !italic;
            }
        }
        if (macro == ".B") {
            pattern.pop_back();
        }
        listed.push_back({line, std::regex(pattern)});
    }
    return listed;
}

// The working of values that take every path through it.
std::vector<std::string> working_lines_of_many_values()
{
    std::vector<std::string> lines;
    const auto add = [&](Notation notation, const std::string& value) {
        std::istringstream working(conversion_working(notation, value));
        for (std::string line; std::getline(working, line);) {
            lines.push_back(line);
        }
    };
    for (const std::string value : {"13", "0", "300", "511", "1000", "-5", "-212", "-257", "-512",
                                    "12abc", "abc", "", "99999999999"}) {
        add(Notation::decimal, value);
    }
    for (const std::string value :
         {"101", "111111111", "1111111111", "12", "x1", "", "11111111111"}) {
        add(Notation::binary, value);
    }
    return lines;
}

// A line of fixed text: not a row of the column of divisions, not an
// equation's next side (but for its last, which may say why), not a sum of
// powers, whose every line is its numbers.
bool is_fixed_text(const std::string& line)
{
    static const std::regex number_row(R"( *[0-9]+( \| [01])?)");
    static const std::regex sum_of_powers(R"([01]+\(2\).*)");
    if (std::regex_match(line, number_row) || std::regex_match(line, sum_of_powers)) {
        return false;
    }
    return line.rfind("= ", 0) != 0 || line.find(", a nie ") != std::string::npos;
}

// Each manual page's section on the working, and the heading after it.
const std::tuple<const char*, const char*, const char*> sections_of_the_working[] = {
    {"/man/zamieniacz.1.in", ".SS The working", ".SS Practice"},
    {"/man/zamieniacz.pl.1.in", ".SS Obliczenia krok po kroku", ".SS \xc4\x86wiczenia"}};

// Each manual page lists the texts of the working: every text it lists is
// one the working writes, and every fixed text the working writes is listed.
TEST(DocumentExamples, ManualPagesListTheTextsOfTheWorking)
{
    const std::vector<std::string> lines = working_lines_of_many_values();
    for (const auto& [page, heading, next] : sections_of_the_working) {
        std::ifstream text(std::string(ZAMIENIACZ_SOURCE_DIR) + page);
        const std::vector<ListedText> listed = listed_working_texts(text, heading, next);
        EXPECT_GE(listed.size(), 20U) << page;
        for (const ListedText& item : listed) {
            const bool written =
                std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
                    return std::regex_match(line, item.pattern);
                });
            EXPECT_TRUE(written) << page << " lists what the working never writes: " << item.line;
        }
        for (const std::string& line : lines) {
            if (!is_fixed_text(line)) {
                continue;
            }
            const bool found =
                std::any_of(listed.begin(), listed.end(), [&](const ListedText& item) {
                    return std::regex_match(line, item.pattern);
                });
            EXPECT_TRUE(found) << page << " does not list: " << line;
        }
    }
}

// Each manual page lists every text of the working that the catalogue
// holds, said with values it may have on nine bits: a text added to the
// working is listed, or this fails.
TEST(DocumentExamples, ManualPagesListEveryTextOfTheWorkingInTheCatalogue)
{
    const auto first = static_cast<std::size_t>(Text::taken_part);
    const auto last = static_cast<std::size_t>(Text::numeral_part);
    for (const auto& [page, heading, next] : sections_of_the_working) {
        std::ifstream text(std::string(ZAMIENIACZ_SOURCE_DIR) + page);
        const std::vector<ListedText> listed = listed_working_texts(text, heading, next);
        for (std::size_t index = first; index <= last; ++index) {
            const auto named = static_cast<Text>(index);
            const bool in_twos_complement =
                named == Text::twos_complement_range || named == Text::check_does_not_fit;
            std::string line =
                say(named, {{"value", in_twos_complement ? "-1000" : "1000"},
                            {"character", "x"},
                            {"width", "9"},
                            {"smallest", in_twos_complement ? "-256" : "-2147483648"},
                            {"largest", named == Text::natural_code_range      ? "511"
                                        : named == Text::twos_complement_range ? "255"
                                                                               : "2147483647"},
                            {"magnitude", "5"},
                            {"bits", "000001101"},
                            // A word that starts with no digit is 0; one too long, 1.
                            {"result", named == Text::numeral_no_digit ? "0" : "1"},
                            {"longest", "10"},
                            {"digits", "101"},
                            {"break", " "}});
            // The check's tails end its last side.
            if (named == Text::check_bits_dropped || named == Text::check_does_not_fit) {
                line.insert(0, "= 8(10)");
            }
            const bool found =
                std::any_of(listed.begin(), listed.end(), [&](const ListedText& item) {
                    return std::regex_match(line, item.pattern);
                });
            EXPECT_TRUE(found) << page << " does not list: " << line;
        }
    }
}

}  // namespace
