// SPDX-License-Identifier: MIT
// The Windows program on a real console: Wine's console host on a
// pseudo-terminal, the screen drawn by a terminal emulator. The key wait, the
// clear and Ctrl-C run through the console API here, as on Windows.
//
// Set up by tools/test-windows: ZAMIENIACZ_COMMAND starts the program (the
// Wine loader and the exe), ZAMIENIACZ_VT_LAUNCHER names the launcher that
// turns virtual-terminal processing on, and a persistent Wine server runs.
#include "case_name.hpp"
#include "dialogue_texts.hpp"
#include "process.hpp"
#include "wine_console.hpp"

#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <thread>
#include <utility>
#include <vector>

namespace {

using namespace std::chrono_literals;

// A text as the screen shows it: the blanks at the end of each row, and the
// empty rows at the bottom, are not there.
std::string as_on_screen(const std::string& text)
{
    std::string shown;
    std::size_t start = 0;
    for (std::size_t end = text.find('\n');; start = end + 1, end = text.find('\n', start)) {
        std::string row = text.substr(start, end == std::string::npos ? end : end - start);
        row.erase(row.find_last_not_of(' ') + 1);
        shown += row;
        if (end == std::string::npos) {
            break;
        }
        shown += '\n';
    }
    shown.erase(shown.find_last_not_of('\n') + 1);
    return shown;
}

// The banner waits for Enter below its empty line; the menu for the choice
// after the prompt's blank.
const Screen banner{as_on_screen(dialogue_text::banner), 3, 0};
const Screen menu{
    as_on_screen(dialogue_text::menu), 4,
    static_cast<int>(dialogue_text::menu.size() - dialogue_text::menu.rfind('\n') - 1)};

// The prompts and the message as a row of the screen shows them, and the
// menu's prompt line.
const std::string number_prompt = as_on_screen(dialogue_text::number_prompt).substr(2);
const std::string range_message = as_on_screen(dialogue_text::range_message).substr(2);
const std::string menu_prompt = menu.text.substr(menu.text.rfind('\n') + 1);
// The number prompt and the two empty lines after it, as a pipe or file
// gets them.
const std::string number_prompt_written = dialogue_text::number_prompt.substr(2) + "\n\n";

class WindowsConsole : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (std::getenv("ZAMIENIACZ_COMMAND") == nullptr) {
            GTEST_SKIP() << "ZAMIENIACZ_COMMAND names no Windows program under Wine";
        }
    }

    // The command that starts the program, through the launcher when
    // `with_escapes`, with `environment` (NAME=value settings for Wine).
    static std::vector<std::string> command_of(bool with_escapes,
                                               const std::vector<std::string>& environment)
    {
        std::vector<std::string> command = program_command();
        if (with_escapes) {
            const char* const launcher = std::getenv("ZAMIENIACZ_VT_LAUNCHER");
            EXPECT_NE(launcher, nullptr) << "ZAMIENIACZ_VT_LAUNCHER names no launcher";
            // The launcher starts the program by its Windows name: Wine's
            // drive Z: is the root of the file system.
            command.back() = windows_path(command.back());
            command.insert(command.end() - 1, launcher != nullptr ? launcher : "");
        }
        if (!environment.empty()) {
            command.insert(command.begin(), environment.begin(), environment.end());
            command.insert(command.begin(), "env");
        }
        return command;
    }

    static std::string windows_path(std::string path)
    {
        std::replace(path.begin(), path.end(), '/', '\\');
        return "Z:" + path;
    }

    // Starts the program, through the launcher when `with_escapes`, and waits
    // for the banner's wait for Enter, with the console host reading keys.
    void start(bool with_escapes = false, const std::vector<std::string>& environment = {})
    {
        console = std::make_unique<WineConsole>(command_of(with_escapes, environment));
        ASSERT_TRUE(console->becomes(banner, 20s)) << console->screen().text;
        ASSERT_TRUE(console->reads_keys()) << "the console host never read the terminal key by key";
    }

    // Enter at the banner, then one conversion, up to the key wait after it.
    void reach_key_wait()
    {
        console->type("\r");
        ASSERT_TRUE(console->becomes(menu)) << console->screen().text;
        console->type("1\r");
        ASSERT_TRUE(console->shows(number_prompt)) << console->screen().text;
        console->type("13\r");
        ASSERT_TRUE(console->shows("13 = 000001101")) << console->screen().text;
    }

    // After a key wait: the menu alone on the screen, and the next choice read
    // exactly as typed, with nothing of the key before it.
    void expect_menu_then_choice_two()
    {
        ASSERT_TRUE(console->becomes(menu)) << console->screen().text;
        console->type("2\r");
        ASSERT_TRUE(console->shows(number_prompt) || console->shows(range_message, 1s))
            << console->screen().text;
        const Screen shown = console->screen();
        EXPECT_NE(shown.text.find(menu_prompt + " 2\n"), std::string::npos) << shown.text;
        EXPECT_EQ(shown.text.find(range_message), std::string::npos) << shown.text;
    }

    std::unique_ptr<WineConsole> console;
};

TEST_F(WindowsConsole, BannerWaitsForEnterThenShowsOnlyTheMenu)
{
    ASSERT_NO_FATAL_FAILURE(start());
    const std::size_t before = console->received().size();
    EXPECT_TRUE(console->keeps_quiet(700ms))
        << ::testing::PrintToString(console->received().substr(before));
    EXPECT_TRUE(console->running());
    EXPECT_EQ(console->screen(), banner);

    console->type("\r");
    EXPECT_TRUE(console->becomes(menu)) << console->screen().text;
}

struct KeyCase : NamedCase {
    const char* bytes;  // what a terminal sends for the key
};

class KeyWait : public WindowsConsole, public ::testing::WithParamInterface<KeyCase> {};

// Each key ends exactly one wait: nothing echoed, nothing left for the next
// read. Shift goes before a capital letter and Ctrl before Ctrl+Right as
// events of their own, which must not end the wait.
TEST_P(KeyWait, OneKeyEndsTheWaitAndLeavesNothingBehind)
{
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(reach_key_wait());
    console->type(GetParam().bytes);
    expect_menu_then_choice_two();
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Keys, KeyWait, ::testing::Values(
    KeyCase{"letter", "x"},
    KeyCase{"capital_letter", "X"},
    KeyCase{"space", " "},
    KeyCase{"enter", "\r"},
    KeyCase{"backspace", "\x7f"},
    KeyCase{"escape_alone", "\x1b"},
    KeyCase{"arrow_up", "\x1b[A"},
    KeyCase{"arrow_down_application_mode", "\x1bOB"},
    KeyCase{"f1", "\x1bOP"},
    KeyCase{"f5", "\x1b[15~"},
    KeyCase{"delete", "\x1b[3~"},
    KeyCase{"ctrl_right", "\x1b[1;5C"}),
    CaseName());
// clang-format on

// Ctrl-Z is a key like any other in the wait; at a prompt, with Enter, it is
// the end of input, as Windows programs read text, which ends the program
// with status 0.
TEST_F(WindowsConsole, CtrlZIsAKeyInTheWaitAndTheEndOfInputAtAPrompt)
{
    ASSERT_NO_FATAL_FAILURE(start());
    console->pass_ctrl_z_on();
    ASSERT_NO_FATAL_FAILURE(reach_key_wait());
    console->type("\x1a");
    ASSERT_NO_FATAL_FAILURE(expect_menu_then_choice_two());
    console->type("\x1a\r");
    EXPECT_EQ(console->exit_status(), 0);
    EXPECT_EQ(console->screen().text.find("blad"), std::string::npos) << console->screen().text;
}

TEST_F(WindowsConsole, ClearLeavesOnlyTheMenuAfterARefusedChoice)
{
    ASSERT_NO_FATAL_FAILURE(start());
    console->type("\r");
    ASSERT_TRUE(console->becomes(menu)) << console->screen().text;
    console->type("5\r");
    ASSERT_TRUE(console->shows(range_message)) << console->screen().text;
    console->type("k");
    expect_menu_then_choice_two();
}

// A console whose screen takes escape sequences, as Windows Terminal's does:
// the clear goes out as escape sequences, and they must arrive whole, or
// the console shows them as text. Wine's console host does not carry them
// out itself: it passes them on to the terminal and counts them as printed
// cells, so what this checks is the terminal emulator's screen, not a
// Windows screen buffer.
TEST_F(WindowsConsole, EscapeSequenceClearLeavesOnlyTheMenu)
{
    ASSERT_NO_FATAL_FAILURE(start(true));
    ASSERT_NO_FATAL_FAILURE(reach_key_wait());
    console->type("x");
    ASSERT_NO_FATAL_FAILURE(expect_menu_then_choice_two());
    EXPECT_EQ(console->screen().text.find("[2J"), std::string::npos);
}

// The console host repaints every write the program makes, each inside a
// cursor hide; a write per character would be one repaint per character.
TEST_F(WindowsConsole, OutputReachesTheConsoleInWholePieces)
{
    ASSERT_NO_FATAL_FAILURE(start());
    console->type("\r");
    ASSERT_TRUE(console->becomes(menu)) << console->screen().text;
    const std::size_t before = console->received().size();
    console->type("5\r");
    ASSERT_TRUE(console->shows(range_message)) << console->screen().text;
    const std::string drawn = console->received().substr(before);
    std::size_t repaints = 0;
    for (std::size_t at = drawn.find("\x1b[?25l"); at != std::string::npos;
         at = drawn.find("\x1b[?25l", at + 1)) {
        ++repaints;
    }
    EXPECT_LE(repaints, 6U) << "the message took " << repaints << " writes";
}

struct Interrupted : NamedCase {
    const char* before;  // typed after the banner's Enter, before Ctrl-C
    std::string shown;   // on the screen when Ctrl-C comes
};

class CtrlC : public WindowsConsole, public ::testing::WithParamInterface<Interrupted> {};

// Ctrl-C ends the program wherever it waits, by the program's own console
// handler: STATUS_CONTROL_C_EXIT (0xC000013A), whose low byte is the status
// a POSIX parent sees. (Wine's default handler would exit with 0.) No read
// error is reported for the read it cuts, and the console host gives the
// terminal its modes back.
TEST_P(CtrlC, EndsTheProgramAsCtrlCDoes)
{
    ASSERT_NO_FATAL_FAILURE(start());
    console->type("\r");
    ASSERT_TRUE(console->becomes(menu)) << console->screen().text;
    console->type(GetParam().before);
    ASSERT_TRUE(console->shows(GetParam().shown)) << console->screen().text;
    console->type("\x03");
    EXPECT_EQ(console->exit_status(), 0x3a);
    EXPECT_EQ(console->screen().text.find("blad"), std::string::npos) << console->screen().text;
    // The console host, a process of its own, puts the modes back as it ends,
    // which may be a moment after the program.
    const termios& before = console->initial_mode();
    const auto modes_back = [&] {
        const termios after = console->mode();
        return after.c_lflag == before.c_lflag && after.c_iflag == before.c_iflag &&
               after.c_oflag == before.c_oflag;
    };
    EXPECT_TRUE(holds_within(5s, modes_back, [](std::chrono::steady_clock::time_point) {
        std::this_thread::sleep_for(10ms);
    })) << "the terminal did not get its modes back";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Waits, CtrlC, ::testing::Values(
    Interrupted{"at_the_menu", "", menu_prompt},
    Interrupted{"at_the_number_prompt", "1\r", number_prompt},
    Interrupted{"in_the_key_wait", "1\r13\r", "13 = 000001101"}),
    CaseName());
// clang-format on

struct PolishWord : NamedCase {
    const char* typed;  // UTF-8, as the terminal sends it
};

class PolishConsole : public WindowsConsole, public ::testing::WithParamInterface<PolishWord> {};

// A Polish console: Wine gives it code page 852 under a Polish locale, as a
// Polish Windows does, where the bytes 0x80-0x9F are letters (0x88 is ł).
// The words come back as typed.
TEST_P(PolishConsole, ResultLineShowsTheWordAsTyped)
{
    ASSERT_NO_FATAL_FAILURE(start(false, {"LANG=pl_PL.UTF-8", "LC_ALL=pl_PL.UTF-8"}));
    console->type("\r");
    ASSERT_TRUE(console->becomes(menu)) << console->screen().text;
    console->type("1\r");
    ASSERT_TRUE(console->shows(number_prompt)) << console->screen().text;
    console->type(std::string(GetParam().typed) + "\r");
    EXPECT_TRUE(console->shows(std::string(GetParam().typed) + " = 000000000"))
        << console->screen().text;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Words, PolishConsole, ::testing::Values(
    PolishWord{"l_with_stroke", "\xc5\x82"},
    PolishWord{"s_c_z_with_acute", "\xc5\x9b\xc4\x87\xc5\xba"},
    PolishWord{"lodz", "\xc5\x81\xc3\xb3" "d\xc5\xba"}),
    CaseName());
// clang-format on

// The result line the Linux build gives for `word` at its number prompt:
// what the Windows build must show, whatever the console's code page.
std::string linux_result_line(const std::string& word)
{
    const Finished run = run_with_input({ZAMIENIACZ_PROGRAM}, "\n1\n" + word + "\n0\n");
    const std::string& prompt = number_prompt_written;
    const std::size_t start = run.output.find(prompt) + prompt.size();
    return run.output.substr(start, run.output.find('\n', start) - start);
}

struct TypedWord : NamedCase {
    const char* code_page;
    std::string typed;  // UTF-8, as the terminal sends it
};

class CodePage : public WindowsConsole, public ::testing::WithParamInterface<TypedWord> {
protected:
    // The console on the code page of the case, as `chcp` would set it.
    void start_on_the_code_page()
    {
        ASSERT_NO_FATAL_FAILURE(
            start(true, {std::string("ZAMIENIACZ_CODE_PAGE=") + GetParam().code_page}));
        console->type("\r");
        ASSERT_TRUE(console->becomes(menu)) << console->screen().text;
    }
};

// The console is read and written as characters: on every code page the word
// is the one typed, fullwidth digits and look-alike dashes included, read as
// the Linux build reads it, and shown as typed.
TEST_P(CodePage, ResultLineIsTheLinuxBuildsForTheWordAsTyped)
{
    ASSERT_NO_FATAL_FAILURE(start_on_the_code_page());
    console->type("1\r");
    ASSERT_TRUE(console->shows(number_prompt)) << console->screen().text;
    console->type(GetParam().typed + "\r");
    const std::string expected = linux_result_line(GetParam().typed);
    ASSERT_EQ(expected, GetParam().typed + " = 000000000");
    EXPECT_TRUE(console->shows(expected)) << console->screen().text;
}

std::vector<TypedWord> words_on_code_pages()
{
    const std::vector<std::pair<const char*, std::string>> words = {
        {"fullwidth_13", "\xef\xbc\x91\xef\xbc\x93"},
        {"minus_sign_5", "\xe2\x88\x92"
                         "5"},
        {"en_dash_5", "\xe2\x80\x93"
                      "5"},
        {"superscript_2", "\xc2\xb2"},
        {"lodz", "\xc5\x81\xc3\xb3"
                 "d\xc5\xba"},
        {"privet", "\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82"},
        {"hiragana_a", "\xe3\x81\x82"}};
    const std::vector<const char*> code_pages = {"852", "1250", "437", "866", "932", "65001"};
    // The names of the cases must outlive the tests: they are kept here,
    // never moved.
    static std::vector<std::string> names;
    names.reserve(code_pages.size() * words.size());
    std::vector<TypedWord> cases;
    for (const char* code_page : code_pages) {
        for (const auto& [name, typed] : words) {
            names.push_back(std::string(name) + "_on_" + code_page);
            cases.push_back({names.back().c_str(), code_page, typed});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Words, CodePage, ::testing::ValuesIn(words_on_code_pages()), CaseName());

class MenuOnCodePage : public CodePage {};

// A digit that only looks like one is no choice.
TEST_P(MenuOnCodePage, FullwidthDigitIsNoChoice)
{
    ASSERT_NO_FATAL_FAILURE(start_on_the_code_page());
    console->type(GetParam().typed + "\r");
    EXPECT_TRUE(console->shows(range_message)) << console->screen().text;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Digits, MenuOnCodePage, ::testing::Values(
    TypedWord{"fullwidth_2_on_852", "852", "\xef\xbc\x92"},
    TypedWord{"fullwidth_1_on_852", "852", "\xef\xbc\x91"},
    TypedWord{"fullwidth_2_on_437", "437", "\xef\xbc\x92"},
    TypedWord{"fullwidth_1_on_65001", "65001", "\xef\xbc\x91"}),
    CaseName());
// clang-format on

struct LongWord : NamedCase {
    const char* code_page;
    std::string typed;
};

class ConsoleToAFile : public WindowsConsole, public ::testing::WithParamInterface<LongWord> {};

// Console input, output to a file: the characters typed reach the file as
// UTF-8, whole, however long the word and whatever the code page; emoji, two
// UTF-16 units each, come through whole, and nothing is lost or added.
TEST_P(ConsoleToAFile, FileHoldsTheWordAsTyped)
{
    char file_name[] = "/tmp/zamieniacz-console-XXXXXX";
    const int file = mkstemp(file_name);
    ASSERT_GE(file, 0);
    close(file);
    // The launcher keeps the console for the program's input and gives it
    // the file for its output: Wine starts no console for a program whose
    // output is no terminal.
    console = std::make_unique<WineConsole>(
        command_of(true, {std::string("ZAMIENIACZ_CODE_PAGE=") + GetParam().code_page,
                          "ZAMIENIACZ_OUTPUT_FILE=" + windows_path(file_name)}));
    ASSERT_TRUE(console->reads_keys()) << "the console host never read the terminal key by key";
    console->type("\r");
    console->type("1\r");
    console->type(GetParam().typed + "\r");
    console->type("0\r");
    EXPECT_EQ(console->exit_status(20s), 0);
    std::ifstream written(file_name, std::ios::binary);
    const std::string output((std::istreambuf_iterator<char>(written)),
                             std::istreambuf_iterator<char>());
    std::remove(file_name);
    const std::string expected = linux_result_line(GetParam().typed) + "\r\n";
    EXPECT_NE(output.find(on_terminal(number_prompt_written) + expected), std::string::npos)
        << output;
    EXPECT_EQ(output.find('\0'), std::string::npos) << "a NUL in the output";
}

std::string repeated(const std::string& text, int times)
{
    std::string all;
    for (int time = 0; time < times; ++time) {
        all += text;
    }
    return all;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Words, ConsoleToAFile, ::testing::Values(
    LongWord{"hiragana_a_300_times_on_932", "932", repeated("\xe3\x81\x82", 300)},
    LongWord{"hiragana_a_300_times_on_852", "852", repeated("\xe3\x81\x82", 300)},
    LongWord{"lodz_200_times_on_65001", "65001", repeated("\xc5\x81\xc3\xb3" "d\xc5\xba", 200)},
    LongWord{"emoji_on_65001", "65001", "\xf0\x9f\x98\x80x"},
    LongWord{"emoji_on_852", "852", "\xf0\x9f\x98\x80\xf0\x9f\x98\x80"}),
    CaseName());
// clang-format on

}  // namespace
