// SPDX-License-Identifier: MIT
// The dialogue on a pseudo-terminal: what a person at a terminal sees, the
// keys of the wait, the characters shown, and the state the terminal is
// left in.

#include "at_terminal.hpp"
#include "case_name.hpp"
#include "keys.hpp"
#include "working.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <ostream>
#include <string>

namespace {

using namespace std::chrono_literals;

TEST_F(Terminal, ConversionWaitsForOneKeyThatIsNotEchoed)
{
    start();
    answer("1", number_prompt);
    answer("13", "\r\n\r\n13 = 000001101");
    expect_key_wait();
    press_key_for_menu("q");
    answer("2", number_prompt);
    answer("101", "\r\n\r\n101 = 5");
    expect_key_wait();
    press_key_for_menu(" ");
    exit_with_zero();
}

TEST_F(Terminal, RejectedChoiceWaitsForAKey)
{
    start();
    answer("7", range_message);
    expect_key_wait();
    press_key_for_menu();
    answer("abc", range_message);
    expect_key_wait();
    press_key_for_menu();
    exit_with_zero();
}

TEST_F(Terminal, EnterAloneAtTheMenuWritesNothing)
{
    start();
    session.type("\r\r");
    EXPECT_EQ(session.read_for(quiet), enter + enter);
    answer("1", number_prompt);
    answer("5", "\r\n\r\n5 = 000000101");
    expect_key_wait();
    press_key_for_menu();
    exit_with_zero();
}

TEST_F(Terminal, WordsLeftOnATypedLineAreReadAfterTheWait)
{
    start();
    answer("1 13 2 101", number_prompt + "\r\n\r\n13 = 000001101");
    expect_key_wait();
    session.type("q");
    const std::string next = clear + menu + number_prompt + "\r\n\r\n101 = 5";
    EXPECT_EQ(session.read(next.size()), next);
    expect_key_wait();
    press_key_for_menu();
    exit_with_zero();
}

// The 0 was typed with the line before: its Enter was echoed long before
// this prompt, so the program ends the prompt's line itself.
TEST_F(Terminal, ExitTypedOnTheLineOfTheConversionEndsThePromptLine)
{
    start();
    answer("1 13 0", number_prompt + "\r\n\r\n13 = 000001101");
    expect_key_wait();
    session.type("q");
    const std::string last = clear + menu + "\r\n";
    EXPECT_EQ(session.read(last.size()), last);
    EXPECT_EQ(session.exit_status(), 0);
    EXPECT_EQ(session.read_for(50ms), "");
}

// Keys pasted into the key wait in one write belong to the wait, the reads
// and the next wait they were typed for, as if typed one by one: the "y"
// ends the second wait. Typed with echo off, none of them is shown, and the
// last prompt's line is ended by the program.
TEST_F(Terminal, PasteIntoTheKeyWaitIsTakenKeyByKey)
{
    start();
    reach_the_key_wait();
    session.type("x2\r101\ry0\r");
    const std::string rest =
        clear + menu + number_prompt + "\r\n\r\n101 = 5" + clear + menu + "\r\n";
    EXPECT_EQ(session.read(rest.size()), rest);
    EXPECT_EQ(session.exit_status(), 0);
    EXPECT_TRUE(session.reaches_line_mode(true, 0ms));
}

TEST_F(Terminal, LineTypedAtTheBannerLosesItsFirstCharacterOnly)
{
    ASSERT_EQ(session.read(banner.size()), banner);
    session.type("12\r");
    const std::string expected = "12" + enter + clear + menu + number_prompt;
    EXPECT_EQ(session.read(expected.size()), expected);
    answer("11", "\r\n\r\n11 = 3");
    expect_key_wait();
    press_key_for_menu();
    exit_with_zero();
}

TEST_F(Terminal, KeyTypedAheadEndsTheWaitAtOnce)
{
    start();
    // The key comes before the wait begins; it must not be thrown away.
    session.type("5\rq");
    const std::string screen = session.read_until(clear + menu);
    EXPECT_NE(screen.find(range_message), std::string::npos) << screen;
    EXPECT_EQ(screen.substr(screen.size() - clear.size() - menu.size()), clear + menu);
    exit_with_zero();
}

// The choice 0 typed ahead on the number's line, which Ctrl-D handed over
// without an Enter: after the key the menu takes it, ended by the end of
// input, and the program ends the prompt's line itself, as no Enter was
// typed after that prompt.
TEST_F(Terminal, ChoiceTypedAheadEndsThePromptsLine)
{
    start();
    answer("1", number_prompt);
    session.type("13 0\x04");
    session.read_until("13 = 000001101");
    expect_key_wait();
    session.type("x");
    const std::string menu_again = clear + menu;
    EXPECT_EQ(session.read(menu_again.size()), menu_again);
    session.type("\x04");
    const std::string expected = "\r\n";
    EXPECT_EQ(session.read(expected.size()), expected);
    EXPECT_EQ(session.exit_status(), 0);
    EXPECT_EQ(session.read_for(50ms), "");
}

TEST_F(Terminal, WindowResizeDoesNotEndTheWait)
{
    start();
    answer("9", range_message);
    expect_key_wait();
    session.resize(40, 120);
    EXPECT_EQ(session.read_for(quiet), "");
    EXPECT_TRUE(session.reaches_line_mode(false, 0ms));
    press_key_for_menu();
    exit_with_zero();
}

TEST_F(Terminal, CtrlDAtTheMenuEndsTheProgram)
{
    start();
    session.type("\x04");
    EXPECT_EQ(session.read(2), "\r\n");
    EXPECT_EQ(session.exit_status(), 0);
    EXPECT_TRUE(session.reaches_line_mode(true, 0ms));
}

TEST_F(Terminal, CtrlDAtTheNumberEndsTheProgram)
{
    start();
    answer("2", number_prompt);
    session.type("\x04");
    EXPECT_EQ(session.read(2), "\r\n");
    EXPECT_EQ(session.exit_status(), 0);
}

// A word that holds control characters is shown in caret notation, as the
// terminal's own echo shows it: it must not retitle the window or move the
// cursor.
TEST_F(Terminal, ControlCharactersOfAWordAreShownInCaretNotation)
{
    start();
    answer("1", number_prompt);
    // The terminal's echo (ECHOCTL) already shows the typed line that way.
    session.type("\x1b]2;X\x07\r");
    const std::string expected = "^[]2;X^G" + enter + "\r\n\r\n^[]2;X^G = 000000000";
    EXPECT_EQ(session.read(expected.size()), expected);
    expect_key_wait();
    press_key_for_menu();
    exit_with_zero();
}

struct InLocale : NamedCase {
    std::string locale;
    std::string word;   // typed at the number prompt
    std::string shown;  // how the result line shows it
    std::string key;    // a character pressed in the key wait
};

// The dialogue under the case's locale.
class TerminalInLocale : public AtTerminal<testing::TestWithParam<InLocale>> {
protected:
    TerminalInLocale() : AtTerminal(in_locale(GetParam().locale)) {}

    static SessionOptions in_locale(const std::string& locale)
    {
        SessionOptions options;
        options.environment = {"LC_ALL=" + locale};
        return options;
    }
};

// In the user's character set, a character is one key and is shown whole,
// and no byte that the set or an 8-bit terminal takes for a C1 control
// reaches the screen raw. The key comes in one write with the next menu's
// line: a key that took a byte more would leave the menu without its "2".
TEST_P(TerminalInLocale, ReadsAndShowsCharactersOfItsSet)
{
    const InLocale& in = GetParam();
    if (!locale_installed(in.locale)) {
        GTEST_SKIP() << "the locale " << in.locale << " is not on this machine";
    }
    if (in.locale != "C" && !reads_as_one_character(in.locale, in.key)) {
        GTEST_SKIP() << "the C library here cannot read the character set of " << in.locale
                     << " (its conversion modules are missing, as a cross-built C library's are "
                        "under qemu-user)";
    }
    start();
    answer("1", number_prompt);
    session.type(in.word + "\r");
    const std::string result = "\r\n\r\n" + in.shown + " = 000000000";
    const std::string screen = session.read_until(result);
    EXPECT_NE(screen.find(result), std::string::npos) << screen;
    ASSERT_TRUE(session.reaches_line_mode(false));
    session.type(in.key + "2\r");
    const std::string next = clear + menu + number_prompt;
    EXPECT_EQ(session.read(next.size()), next);
    session.type("\x04");
    EXPECT_EQ(session.read(2), "\r\n");
    EXPECT_EQ(session.exit_status(), 0);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Locales, TerminalInLocale, testing::Values(
    // 0x9B is CSI here, and stays in caret notation; a letter that UTF-8
    // would begin (F3: four bytes) is one byte.
    InLocale{"iso_8859_2", "pl_PL.ISO-8859-2", "\xc4\x9b" "31mX", "\xc4M-^[31mX", "\xf3"},
    // The second byte of what UTF-8 reads as Û (C3 9B) is CSI there too, and
    // must not erase the screen.
    InLocale{"iso_8859_2_second_byte_of_a_utf8_letter", "pl_PL.ISO-8859-2", "\xc3\x9b" "2J",
             "\xc3M-^[2J", "\xc3"},
    // Two bytes and three bytes a character; the second byte of SS2 (8E)
    // is no control.
    InLocale{"euc_jp", "ja_JP.EUC-JP", "\xa4\xa2\x8e\xb1", "\xa4\xa2\x8e\xb1", "\xa4\xa2"},
    InLocale{"euc_jp_three_bytes", "ja_JP.EUC-JP", "\x8f\xb0\xa1", "\x8f\xb0\xa1", "\x8e\xb1"},
    // A second byte from 0x80 to 0x9F belongs to its letter.
    InLocale{"gbk", "zh_CN.GBK", "\x81\x80\xb0\xa1", "\x81\x80\xb0\xa1", "\xb0\xa1"},
    // Every byte one letter: D1 is no UTF-8 lead, 0x9B a letter on the
    // screen in caret notation all the same.
    InLocale{"koi8_r", "ru_RU.KOI8-R", "\xd1\x9b", "\xd1M-^[", "\xd1"},
    // 0x9B and 0x90 are letters of CP1251 (U+203A, U+0452), no CSI or DCS
    // that would swallow the keys after them.
    InLocale{"cp1251_single_quotation_mark", "ru_RU.CP1251", "\x9b", "M-^[", "\x9b"},
    InLocale{"cp1251_dje", "ru_RU.CP1251", "\xe0", "\xe0", "\x90"},
    // A single-byte set by what the C library says of it, whatever its name.
    InLocale{"armscii_8", "hy_AM.ARMSCII-8", "\xb2\x9b", "\xb2M-^[", "\xd1"},
    // The C locale keeps the rule of UTF-8: a container on a UTF-8 terminal.
    InLocale{"c_on_a_utf8_terminal", "C", "\xc5\x82\xc2\x9b", "\xc5\x82M-^[", "\xc5\x82"}),
    CaseName());
// clang-format on

// A character that sets the direction of text is shown by its number: a
// terminal that lays text out both ways would reorder the line around it.
TEST_F(Terminal, DirectionalFormattingOfAWordIsShownByNumber)
{
    start();
    answer("1", number_prompt);
    const std::string right_to_left_override = "\xe2\x80\xae";
    answer("1" + right_to_left_override + "01", "\r\n\r\n1<U+202E>01 = 000000001");
    expect_key_wait();
    press_key_for_menu();
    exit_with_zero();
}

class KeyPress : public AtTerminal<testing::TestWithParam<Key>> {};

// A key that sends several bytes ends one wait, and none of its bytes reach
// the next read: the menu after it takes the typed "2" as it is.
TEST_P(KeyPress, EndsExactlyOneWait)
{
    start();
    answer("5", range_message);
    ASSERT_TRUE(session.reaches_line_mode(false));

    press_key_for_menu(GetParam().bytes);
    EXPECT_EQ(session.read_for(quiet), "");

    answer("2", number_prompt);
    answer("101", "\r\n\r\n101 = 5");
    expect_key_wait();
    press_key_for_menu();
    exit_with_zero();
}

// Keys of the one table, and the two that only a terminal sends so: Enter
// as CR, and Escape alone, which the pause after it ends.
std::vector<Key> keys_at_a_terminal()
{
    std::vector<Key> keys = {{"enter_as_cr", "\r"}, {"escape_alone", "\x1b"}};
    for (Key& key : keys_named(
             {"letter", "arrow_up", "arrow_left_application_mode", "f1", "f5", "ctrl_right",
              "alt_letter", "alt_letter_beyond_ascii", "alt_three_byte_letter", "utf8_two_bytes",
              "sgr_mouse_report_far_out", "extended_keyboard_protocol", "ss3_with_parameters",
              "x10_mouse_report", "csi_8bit", "csi_8bit_in_utf8", "osc_ended_by_bel", "dcs"})) {
        keys.push_back(std::move(key));
    }
    return keys;
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyPress, testing::ValuesIn(keys_at_a_terminal()), CaseName());

TEST(DumbTerminal, GetsALineBreakInsteadOfTheClearSequence)
{
    TerminalSession session({"dumb"});
    ASSERT_EQ(session.read(banner.size()), banner);
    session.type("\r");
    const std::string first_menu = enter + "\r\n" + menu;
    EXPECT_EQ(session.read(first_menu.size()), first_menu);
    session.type("4\r");
    const std::string rejected = "4" + enter + range_message;
    EXPECT_EQ(session.read(rejected.size()), rejected);
    ASSERT_TRUE(session.reaches_line_mode(false));
    session.type("q");
    EXPECT_EQ(session.read(2 + menu.size()), "\r\n" + menu);
    session.type("0\r");
    EXPECT_EQ(session.exit_status(), 0);
}

class ErrorsOnAPipe : public AtTerminal<testing::Test> {
protected:
    ErrorsOnAPipe() : AtTerminal(options()) {}

    static SessionOptions options()
    {
        SessionOptions options;
        options.errors_to_pipe = true;
        options.ignored = {SIGHUP, SIGTTIN};
        return options;
    }

    // Ctrl-Z, and the program continued in the background, where its next
    // read fails.
    void continue_in_the_background()
    {
        session.type("\x1a");
        ASSERT_TRUE(session.becomes_stopped());
        ASSERT_TRUE(session.in_foreground(false));
        session.send_signal(SIGCONT);
    }
};

// With SIGHUP ignored, a closed terminal window leaves the wait nothing to
// read: a read error, reported at once, not a key and not a hang.
TEST_F(ErrorsOnAPipe, TerminalHungUpDuringTheWaitIsAReadError)
{
    start();
    answer("7", range_message);
    expect_key_wait();
    session.hang_up();
    EXPECT_EQ(session.exit_status(), 1);
    EXPECT_EQ(session.errors(), "zamieniacz: blad odczytu: Input/output error\n");
}

// With SIGTTIN ignored, a read in the background fails with EIO instead of
// stopping the program.
TEST_F(ErrorsOnAPipe, BackgroundReadDuringTheWaitIsAReadError)
{
    start();
    answer("7", range_message);
    expect_key_wait();
    ASSERT_NO_FATAL_FAILURE(continue_in_the_background());
    EXPECT_EQ(session.exit_status(), 1);
    EXPECT_EQ(session.errors(), "zamieniacz: blad odczytu: Input/output error\n");
    EXPECT_TRUE(session.reaches_line_mode(true, 0ms));
    EXPECT_EQ(session.read_for(50ms), "") << "went on after the failed wait";
}

// The same for a line read, at the banner: reported once, not read again
// and again.
TEST_F(ErrorsOnAPipe, BackgroundReadOfALineIsAReadError)
{
    ASSERT_EQ(session.read(banner.size()), banner);
    ASSERT_NO_FATAL_FAILURE(continue_in_the_background());
    EXPECT_EQ(session.exit_status(), 1);
    EXPECT_EQ(session.errors(), "zamieniacz: blad odczytu: Input/output error\n");
    EXPECT_EQ(session.read_for(50ms), "^Z") << "went on after the failed read";
}

// `zamieniacz | tee log`: the keyboard is there but the screen is not the
// program's, so it runs as through pipes: no key wait, no clear, the plain
// transcript on the pipe.
TEST(OutputToAPipe, WritesThePlainTranscriptAndNeverWaitsForAKey)
{
    SessionOptions options;
    options.output_to_pipe = true;
    TerminalSession session(options);
    session.type("\r1\r13\r5\r0\r");
    EXPECT_EQ(session.exit_status(), 0);
    const std::string& plain_menu = dialogue_text::menu;
    EXPECT_EQ(session.output(), dialogue_text::banner + "\n" + plain_menu +
                                    dialogue_text::number_prompt + "\n\n13 = 000001101\n" +
                                    plain_menu + dialogue_text::range_message + "\n" + plain_menu +
                                    "\n");
    EXPECT_TRUE(session.reaches_line_mode(true, 0ms));
    EXPECT_EQ(session.read_for(50ms).find('\x1b'), std::string::npos);
}

class WithSteps : public AtTerminal<testing::Test> {
protected:
    WithSteps() : AtTerminal(options()) {}

    static SessionOptions options()
    {
        SessionOptions options;
        options.arguments = {"--steps"};
        return options;
    }
};

// What the screen shows before the key: the working, then the result line
// with the cursor behind it.
TEST_F(WithSteps, ShowsTheWorkingAboveTheResultLine)
{
    start();
    answer("1", number_prompt);
    answer("13", "\r\n\r\n" + on_terminal(conversion_working(Notation::decimal, "13")) +
                     "13 = 000001101");
    expect_key_wait();
    press_key_for_menu();
    answer("2", number_prompt);
    answer("101x",
           "\r\n\r\n" + on_terminal(conversion_working(Notation::binary, "101x")) + "101x = 5");
    expect_key_wait();
    press_key_for_menu();
    exit_with_zero();
}

// The working names the character where the reading of a word stopped: a
// control character there is shown in caret notation, as in the result line.
TEST_F(WithSteps, CharacterWhereReadingStoppedIsShownAsTheWordIs)
{
    start();
    answer("2", number_prompt);
    session.type("1\x1b[2J\r");
    const std::string expected = "1^[[2J" + enter +
                                 "\r\n\r\nOdczytane cyfry: 1 (znak '^[' nie jest cyfra dwojkowa)"
                                 "\r\n1(2) = 1*2^0 = 1(10)\r\n1^[[2J = 1";
    EXPECT_EQ(session.read(expected.size()), expected);
    expect_key_wait();
    press_key_for_menu();
    exit_with_zero();
}

// In the locale's set, the working names a character of several bytes whole.
TEST(WithStepsInLocale, CharacterWhereReadingStoppedIsNamedWhole)
{
    const std::string locale = "ja_JP.EUC-JP";
    const std::string hiragana_a = "\xa4\xa2";
    if (!locale_installed(locale)) {
        GTEST_SKIP() << "the locale " << locale << " is not on this machine";
    }
    if (!reads_as_one_character(locale, hiragana_a)) {
        GTEST_SKIP() << "the C library here cannot read the character set of " << locale;
    }
    SessionOptions options;
    options.arguments = {"--steps"};
    options.environment = {"LC_ALL=" + locale};
    TerminalSession session(options);
    ASSERT_EQ(session.read(banner.size()), banner);
    session.type("\r2\r");
    session.read_until(number_prompt);
    session.type(hiragana_a + "\r");
    const std::string expected =
        hiragana_a + enter + "\r\n\r\nSlowo nie zaczyna sie od cyfry 0 ani 1 (pierwszy znak: '" +
        hiragana_a + "'):";
    EXPECT_EQ(session.read(expected.size()), expected);
    session.read_until(hiragana_a + " = 0");
    ASSERT_TRUE(session.reaches_line_mode(false));
    session.type("q0\r");
    EXPECT_EQ(session.exit_status(), 0);
}

struct Refused : NamedCase {
    std::string locale;
    std::string argument;
    std::string named;  // as the message names the option
};

class RefusedAtTheTerminal : public testing::TestWithParam<Refused> {};

// What a person at the terminal reads of an unknown option: the character
// whole in the terminal's set, a dash of a cluster alone.
TEST_P(RefusedAtTheTerminal, NamesTheOptionAsTyped)
{
    const Refused& refused = GetParam();
    if (!locale_installed(refused.locale)) {
        GTEST_SKIP() << "the locale " << refused.locale << " is not on this machine";
    }
    if (refused.locale != "C.UTF-8" &&
        !reads_as_one_character(refused.locale, refused.named.substr(1))) {
        GTEST_SKIP() << "the C library here cannot read the character set of " << refused.locale;
    }
    SessionOptions options;
    options.arguments = {refused.argument};
    options.environment = {"LC_ALL=" + refused.locale};
    TerminalSession session(options);
    const std::string expected =
        "zamieniacz: nieznana opcja: '" + refused.named + "'\r\nSprobuj 'zamieniacz --help'.\r\n";
    EXPECT_EQ(session.read(expected.size()), expected);
    EXPECT_EQ(session.exit_status(), 2);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Options, RefusedAtTheTerminal, testing::Values(
    Refused{"dash_in_a_cluster", "C.UTF-8", "-s-", "-"},
    Refused{"euc_jp_letter", "ja_JP.EUC-JP", "-\xa4\xa2", "-\xa4\xa2"},
    Refused{"gbk_letter_in_a_cluster", "zh_CN.GBK", "-s\xd6\xd0", "-\xd6\xd0"}),
    CaseName());
// clang-format on

class Practising : public AtTerminal<testing::Test> {
protected:
    Practising() : AtTerminal(options()) {}

    static SessionOptions options()
    {
        SessionOptions options;
        options.arguments = {"--practice", "--seed=1", "--tasks=2"};
        return options;
    }

    const std::string end_wait = "Nacisnij Enter, aby zakonczyc.";
    // The set said in words, then its first task.
    const std::string first_task =
        "2 zadania na 9 bitach: na dwojkowy, na dziesietny, na kod U2.\r\n"
        "Zadanie 1 z 2: zapisz liczbe 193 w systemie dwojkowym (9 bitow): ";

    // Ctrl-D at the first task: the score of nothing, its code, and the
    // wait for a key: the input has ended, and no line can be read.
    void end_input_at_the_first_task()
    {
        ASSERT_EQ(session.read(first_task.size()), first_task);
        session.type("\x04");
        const std::string score = "\r\nZadania bez odpowiedzi: 1-2\r\nWynik: 0 z 2 (0%)\r\n"
                                  "Kod wyniku: UU66\r\nZestaw: 1 --tasks=2\r\n"
                                  "Nacisnij dowolny klawisz.";
        ASSERT_EQ(session.read(score.size()), score);
        expect_key_wait();
    }
};

// The echo of Enter ends each answer's line; nothing is cleared; the score
// and its code stay on the screen until Enter: a key pressed by chance does
// not close the window, and the terminal is left as it was.
TEST_F(Practising, ScoreAndCodeWaitForEnter)
{
    ASSERT_EQ(session.read(first_task.size()), first_task);
    answer("11000001", "Dobrze.\r\nNa 9 bitach: 011000001\r\n"
                       "Zadanie 2 z 2: zapisz liczbe 10100010(2) w systemie dziesietnym: ");
    answer("162", "Dobrze.\r\nWynik: 2 z 2 (100%)\r\nKod wyniku: 227R\r\nZestaw: 1 --tasks=2\r\n" +
                      end_wait);
    ASSERT_TRUE(session.reaches_line_mode(true));
    session.type("q");
    EXPECT_EQ(session.read(1), "q");
    EXPECT_EQ(session.read_for(quiet), "");
    session.type("\r");
    EXPECT_EQ(session.read(enter.size()), enter);
    EXPECT_EQ(session.exit_status(), 0);
    EXPECT_TRUE(session.reaches_line_mode(true, 0ms));
}

// Ctrl-D at a task ends the session with the score so far, and the wait.
TEST_F(Practising, EndOfInputScoresWhatWasAnswered)
{
    ASSERT_NO_FATAL_FAILURE(end_input_at_the_first_task());
    session.type(" ");
    EXPECT_EQ(session.read(enter.size()), enter);
    EXPECT_EQ(session.exit_status(), 0);
    EXPECT_TRUE(session.reaches_line_mode(true, 0ms));
}

// Ctrl-C at a task, and in the wait for the key, ends the program by the
// signal with the terminal as it was.
TEST_F(Practising, CtrlCEndsItWithTheTerminalBack)
{
    ASSERT_EQ(session.read(first_task.size()), first_task);
    session.type("\x03");
    EXPECT_EQ(session.exit_status(), 128 + SIGINT);
    EXPECT_TRUE(session.reaches_line_mode(true, 0ms));
}

TEST_F(Practising, CtrlCInTheLastWaitEndsItWithTheTerminalBack)
{
    ASSERT_NO_FATAL_FAILURE(end_input_at_the_first_task());
    session.type("\x03");
    EXPECT_EQ(session.exit_status(), 128 + SIGINT);
    EXPECT_TRUE(session.reaches_line_mode(true, 0ms));
}

class PractisingWithMistakes : public AtTerminal<testing::Test> {
protected:
    PractisingWithMistakes() : AtTerminal(options()) {}

    static SessionOptions options()
    {
        SessionOptions options;
        options.arguments = {"-p", "--seed=1", "--tasks=4", "--kinds=bin,u2"};
        return options;
    }

    const std::string first_task =
        "4 zadania na 9 bitach: na dwojkowy, na kod U2.\r\n"
        "Zadanie 1 z 4: zapisz liczbe 193 w systemie dwojkowym (9 bitow): ";
    const std::string second_task = "Zadanie 2 z 4: zapisz liczbe -153 w kodzie U2 na 9 bitach: ";
    const std::string third_task =
        "Zadanie 3 z 4: zapisz liczbe 485 w systemie dwojkowym (9 bitow): ";
    const std::string verdict = "Zle. Twoja odpowiedz: 101100110, poprawna: 101100111.\r\n";
    const std::string wait = "Nacisnij Enter, aby przejsc dalej.";
    const std::string end_wait = "Nacisnij Enter, aby zakonczyc.";

    // Up to the wait after the mistake in the second task: the working
    // scrolls the answer away, and the verdict stands again above the wait.
    void reach_the_wait_after_a_mistake()
    {
        ASSERT_EQ(session.read(first_task.size()), first_task);
        answer("11000001", "Dobrze.\r\nNa 9 bitach: 011000001\r\n" + second_task);
        session.type("101100110\r");
        const std::string working = session.read_until(verdict);
        // The echo and the verdict, the working, the answer and an empty
        // line, then the verdict again.
        const std::string start = "101100110\r\nZle. Poprawna odpowiedz: 101100111\r\n";
        const std::string end = "101100111\r\n\r\n" + verdict;
        EXPECT_EQ(working.substr(0, start.size()), start) << working;
        ASSERT_GE(working.size(), end.size());
        EXPECT_EQ(working.substr(working.size() - end.size()), end) << working;
        ASSERT_EQ(session.read(wait.size()), wait);
        ASSERT_TRUE(session.reaches_line_mode(true));
    }

    // Ctrl-D at the third task or at the wait before it: the same score,
    // the tasks after the mistake left, and the last key ends it.
    void end_with_the_third_and_fourth_left()
    {
        session.type("\x04");
        const std::string score = "\r\nZadania bez odpowiedzi: 3-4\r\nWynik: 1 z 4 (25%)\r\n"
                                  "Zadania z bledem: 2\r\nKod wyniku: 9TYC-H\r\n"
                                  "Zestaw: 1 --tasks=4 --kinds=bin,u2\r\n"
                                  "Nacisnij dowolny klawisz.";
        end_at_the_key_wait(score);
    }
};

// The line typed at the wait is dropped, whatever it holds, and the next
// task comes; the mistake counts once.
TEST_F(PractisingWithMistakes, VerdictStaysAboveAWaitForEnter)
{
    ASSERT_NO_FATAL_FAILURE(reach_the_wait_after_a_mistake());
    answer("111100101", third_task);
    end_with_the_third_and_fourth_left();
}

// Ctrl-D at the wait ends the set there: the tasks after the mistake are
// left, and the score says so.
TEST_F(PractisingWithMistakes, EndOfInputAtTheWaitScoresTheRestAsLeft)
{
    ASSERT_NO_FATAL_FAILURE(reach_the_wait_after_a_mistake());
    end_with_the_third_and_fourth_left();
}

class PractisingWithoutASeed : public AtTerminal<testing::Test> {
protected:
    PractisingWithoutASeed() : AtTerminal(options()) {}

    static SessionOptions options()
    {
        SessionOptions options;
        options.arguments = {"-p", "--tasks=1", "--width=4"};
        return options;
    }

    const std::string question = "Numer zestawu (Enter: losowy): ";
    const std::string pupil_question = "Numer w dzienniku (Enter: bez numeru): ";
    const std::string end_wait = "Nacisnij Enter, aby zakonczyc.";
};

// The board line typed after a double-click gives the set it names, the
// command line's options replaced; the pupil's number, asked next, gives
// the pupil's own tasks of it, and the pupil's code at the end.
TEST_F(PractisingWithoutASeed, AsksForTheSetOnTheBoardAndThePupilsNumber)
{
    ASSERT_EQ(session.read(question.size()), question);
    answer("7 --kinds=bin,dec  --width=5 --tasks=2", pupil_question);
    answer("dwanascie",
           "Niepoprawny numer w dzienniku: 'dwanascie' (liczba od 1 do 99).\r\n" + pupil_question);
    answer("12", "2 zadania na 5 bitach: na dwojkowy, na dziesietny; uczen nr 12.\r\n"
                 "Zadanie 1 z 2: zapisz liczbe 27 w systemie dwojkowym (5 bitow): ");
    answer("1 1011", "Dobrze.\r\nZadanie 2 z 2: zapisz liczbe 11110(2) w systemie dziesietnym: ");
    answer("30", "Dobrze.\r\nWynik: 2 z 2 (100%)\r\nKod wyniku: 2E38\r\n"
                 "Zestaw: 7 --tasks=2 --width=5 --kinds=bin,dec --pupil=12\r\n" +
                     end_wait);
    ASSERT_TRUE(session.reaches_line_mode(true));
    session.type("\r");
    EXPECT_EQ(session.read(enter.size()), enter);
    EXPECT_EQ(session.exit_status(), 0);
    EXPECT_TRUE(session.reaches_line_mode(true, 0ms));
}

// A pupil's number on the board line (or on the command line) is not asked
// for; Ctrl-D at the question of the number ends the program, as at the
// question of the set.
TEST_F(PractisingWithoutASeed, AsksThePupilsNumberOnlyWhereNoneIsGiven)
{
    ASSERT_EQ(session.read(question.size()), question);
    answer("7 --kinds=bin,dec --width=5 --tasks=2 --pupil=12",
           "2 zadania na 5 bitach: na dwojkowy, na dziesietny; uczen nr 12.\r\n"
           "Zadanie 1 z 2: zapisz liczbe 27 w systemie dwojkowym (5 bitow): ");
    session.type("\x04");
    const std::string end = session.read_until("klawisz.");
    EXPECT_NE(end.find("\r\nKod wyniku: "), std::string::npos) << end;
    EXPECT_NE(end.find(" --pupil=12\r\nNacisnij dowolny klawisz."), std::string::npos) << end;
    session.type("q");
    EXPECT_EQ(session.exit_status(), 0);

    TerminalSession again(options());
    ASSERT_EQ(again.read(question.size()), question);
    again.type("7\r");
    EXPECT_EQ(again.read_until(pupil_question), "7\r\n" + pupil_question);
    again.type("\x04");
    EXPECT_EQ(again.read(enter.size()), enter);
    EXPECT_EQ(again.exit_status(), 0);
    EXPECT_TRUE(again.reaches_line_mode(true, 0ms));
}

// The board line takes its options as the command line does: a value as
// the next word, a name cut short where no other option starts so; and
// copied whole from the board, "Zestaw:" and all.
TEST_F(PractisingWithoutASeed, TakesTheOptionsAsTheCommandLineDoes)
{
    ASSERT_EQ(session.read(question.size()), question);
    answer("Zestaw: 7 --kinds bin,dec --wid 5 --t=2", pupil_question);
    answer("", "2 zadania na 5 bitach: na dwojkowy, na dziesietny.\r\n"
               "Zadanie 1 z 2: zapisz liczbe 23 w systemie dwojkowym (5 bitow): ");
    session.type("\x04");
    const std::string score = "\r\nZadania bez odpowiedzi: 1-2\r\nWynik: 0 z 2 (0%)\r\n"
                              "Kod wyniku: UUT9\r\n"
                              "Zestaw: 7 --tasks=2 --width=5 --kinds=bin,dec\r\n"
                              "Nacisnij dowolny klawisz.";
    end_at_the_key_wait(score);
}

// A line that names no set is told what is wrong in it, the word named, and
// asked again; Ctrl-D there ends the program, as at the menu.
TEST_F(PractisingWithoutASeed, AsksAgainAndEndsAtTheEndOfInput)
{
    ASSERT_EQ(session.read(question.size()), question);
    answer("siedem",
           "Niepoprawny numer zestawu: 'siedem' (liczba od 0 do 4294967295).\r\n" + question);
    answer("2024 --widht=5 --kinds=bin,dec",
           "Zestaw nie ma opcji '--widht'; ma: --tasks, --width, --kinds, --pupil.\r\n" + question);
    session.type("\x04");
    EXPECT_EQ(session.read(enter.size()), enter);
    EXPECT_EQ(session.exit_status(), 0);
    EXPECT_TRUE(session.reaches_line_mode(true, 0ms));
    EXPECT_EQ(session.read_for(quiet), "");
}

// Enter alone: a set the clock chooses, with the command line's options,
// named at the end so that it can be given again.
TEST_F(PractisingWithoutASeed, EnterAloneDrawsASet)
{
    ASSERT_EQ(session.read(question.size()), question);
    session.type("\r");
    const std::string task = "\r\n1 zadanie na 4 bitach: na dwojkowy, na dziesietny, na kod U2.\r\n"
                             "Zadanie 1 z 1: zapisz liczbe ";
    ASSERT_EQ(session.read(task.size()), task);
    const std::string rest = session.read_until("(4 bity): ");
    ASSERT_NE(rest.find(" w systemie dwojkowym (4 bity): "), std::string::npos) << rest;
    session.type("\x04");
    const std::string score = "\r\nZadania bez odpowiedzi: 1\r\nWynik: 0 z 1 (0%)\r\nKod wyniku: ";
    ASSERT_EQ(session.read(score.size()), score);
    const std::string named = session.read_until("klawisz.");
    EXPECT_NE(named.find(" --tasks=1 --width=4\r\nNacisnij dowolny klawisz."), std::string::npos)
        << named;
    expect_key_wait();
    session.type(" ");
    EXPECT_EQ(session.exit_status(), 0);
}

}  // namespace
