// SPDX-License-Identifier: MIT
// The examples that the documents show (README.md, both manual pages, the
// Windows README.txt, --help), each run as it stands: it must give exactly
// what the document shows after it.

#include "process.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <istream>
#include <optional>
#include <sstream>
#include <string>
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

// A page's no-fill blocks, between .nf and .fi, as roff renders them.
std::vector<Example> manual_page_examples(std::istream& page)
{
    return block_examples(
        page,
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

}  // namespace
