// SPDX-License-Identifier: MIT
// The dialogue on a pseudo-terminal: what a person at a terminal sees, and the
// state the terminal is left in.

#include "case_name.hpp"
#include "dialogue_texts.hpp"
#include "process.hpp"
#include "terminal_session.hpp"
#include "working.hpp"

#include <sys/syscall.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <ostream>
#include <string>

namespace {

using namespace std::chrono_literals;

const std::string banner = on_terminal(dialogue_text::banner);
const std::string clear = "\x1b[H\x1b[2J\x1b[3J";
const std::string menu = on_terminal(dialogue_text::menu);
const std::string number_prompt = on_terminal(dialogue_text::number_prompt);
const std::string range_message = on_terminal(dialogue_text::range_message);
// What the terminal echoes when Enter ends a typed line.
const std::string enter = "\r\n";

// Nothing is written for this long: the program is waiting.
constexpr auto quiet = 300ms;

// The system calls the key wait sleeps in: the read of the key, and the poll
// of the pause after ESC.
const std::vector<long> read_call = {SYS_read};
#ifdef SYS_poll
const std::vector<long> poll_calls = {SYS_poll, SYS_ppoll};
#else
const std::vector<long> poll_calls = {SYS_ppoll};
#endif

SessionOptions started(Start start)
{
    SessionOptions options;
    options.start = start;
    return options;
}

SessionOptions ignoring(int signal)
{
    SessionOptions options;
    options.ignored = {signal};
    return options;
}

// The steps of the dialogue at the terminal, each checked byte for byte.
template <class Base> class AtTerminal : public Base {
protected:
    explicit AtTerminal(const SessionOptions& options = {}) : session(options) {}

    // Banner, Enter, the first menu.
    void start()
    {
        ASSERT_EQ(session.read(banner.size()), banner);
        session.type("\r");
        const std::string first_menu = enter + clear + menu;
        ASSERT_EQ(session.read(first_menu.size()), first_menu);
    }

    // A whole line typed at a prompt and the output that follows it.
    void answer(const std::string& line, const std::string& output)
    {
        session.type(line + "\r");
        const std::string expected = line + enter + output;
        ASSERT_EQ(session.read(expected.size()), expected);
    }

    // The wait for a key has begun: echo and line editing are off.
    void expect_key_wait()
    {
        ASSERT_TRUE(session.reaches_line_mode(false)) << "the terminal did not leave line mode";
        EXPECT_EQ(session.read_for(quiet), "");
    }

    // Tests that watch the program's system calls cannot see them under an
    // emulator: the kernel sees the emulator's calls, numbered for the build
    // machine.
    static bool calls_are_hidden()
    {
        return under_emulator();
    }

    // The program sleeps in the read of the key wait; how often it has slept.
    unsigned long asleep_in_read()
    {
        EXPECT_TRUE(session.sleeps_in(read_call, 0)) << "not waiting for a key";
        return session.sleeps();
    }

    // The program has taken what it was sent since `before` and reads again.
    void reads_again(unsigned long before)
    {
        EXPECT_TRUE(session.sleeps_in(read_call, before)) << "not back in the read";
    }

    // A refused choice, its key wait, and Ctrl-Z there: the program stopped,
    // the terminal the shell's.
    void stop_in_the_key_wait()
    {
        answer("3", range_message);
        expect_key_wait();
        session.type("\x1a");
        ASSERT_TRUE(session.becomes_stopped());
        ASSERT_TRUE(session.in_foreground(false));
    }

    // The keys that send a signal typed, or with none the signal sent.
    void deliver(const char* keys, int signal)
    {
        if (keys != nullptr) {
            session.type(keys);
        } else {
            session.send_signal(signal);
        }
    }

    // A conversion, up to the wait for a key after its result line.
    void reach_the_key_wait()
    {
        answer("1", number_prompt);
        answer("13", "\r\n\r\n13 = 000001101");
        ASSERT_TRUE(session.reaches_line_mode(false));
    }

    void press_key_for_menu(const std::string& key = "q")
    {
        session.type(key);
        const std::string next_menu = clear + menu;
        ASSERT_EQ(session.read(next_menu.size()), next_menu);
    }

    void exit_with_zero()
    {
        answer("0", "");
        EXPECT_EQ(session.exit_status(), 0);
        EXPECT_TRUE(session.reaches_line_mode(true, 0ms));
        EXPECT_EQ(session.read_for(50ms), "");
    }

    TerminalSession session;
};

using Terminal = AtTerminal<testing::Test>;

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

TEST_F(Terminal, CtrlZStopsWithTheTerminalRestoredAndTheWaitGoesOn)
{
    start();
    answer("3", range_message);
    expect_key_wait();
    session.type("\x1a");
    ASSERT_TRUE(session.becomes_stopped());
    EXPECT_TRUE(session.reaches_line_mode(true, 0ms)) << "stopped without echo";
    ASSERT_TRUE(session.in_foreground(false));
    session.foreground();
    EXPECT_TRUE(session.reaches_line_mode(false)) << "continued without the key wait";
    EXPECT_EQ(session.read_for(quiet), "");
    press_key_for_menu();
    exit_with_zero();
}

// `kill %1` after Ctrl-Z: the shell sends SIGTERM and SIGCONT to a job in the
// background. The program must die by the signal at once, without touching
// the terminal, which is the shell's now (asking would stop it again).
TEST_F(Terminal, KilledInTheBackgroundAfterCtrlZDiesAndLeavesTheShellsMode)
{
    start();
    ASSERT_NO_FATAL_FAILURE(stop_in_the_key_wait());
    // A mode of the shell's own, unlike the program's found mode.
    termios shells = session.mode();
    shells.c_lflag &= ~static_cast<tcflag_t>(ECHOCTL);
    session.set_mode(shells);

    session.send_signal(SIGTERM);
    session.send_signal(SIGCONT);
    EXPECT_EQ(session.exit_status(1s), 128 + SIGTERM) << "-1: still there after a second";
    EXPECT_EQ(session.mode().c_lflag, shells.c_lflag);
}

// `kill -STOP`, then `fg`: the shell put back line mode while the program was
// stopped; the continue takes the key mode again, so that one key, not
// echoed, ends the wait.
TEST_F(Terminal, StoppedFromOutsideAndContinuedTakesTheKeyModeAgain)
{
    start();
    answer("1", number_prompt);
    answer("5", "\r\n\r\n5 = 000000101");
    expect_key_wait();
    session.send_signal(SIGSTOP);
    ASSERT_TRUE(session.becomes_stopped());
    ASSERT_TRUE(session.in_foreground(false));
    termios line_mode = session.mode();
    line_mode.c_lflag |= ECHO | ICANON;
    session.set_mode(line_mode);

    session.foreground();
    ASSERT_TRUE(session.reaches_line_mode(false)) << "continued in line mode";
    press_key_for_menu("q");
    exit_with_zero();
}

// A continue, alone or after a stop, cuts the wait's read short; the wait
// goes on as it was, and a lone Escape still ends it after its pause.
TEST_F(Terminal, LoneEscapeEndsTheWaitAfterAContinue)
{
    if (calls_are_hidden()) {
        GTEST_SKIP() << "the program's system calls are qemu-user's";
    }
    start();
    reach_the_key_wait();
    const unsigned long before = asleep_in_read();
    session.send_signal(SIGCONT);
    reads_again(before);
    press_key_for_menu("\x1b");

    stop_in_the_key_wait();
    session.foreground();
    ASSERT_TRUE(session.reaches_line_mode(false));
    asleep_in_read();
    press_key_for_menu("\x1b");
    exit_with_zero();
}

// Continued in the background (`bg`), the wait leaves the shell's terminal
// alone; back in the foreground, it takes the key mode.
TEST_F(Terminal, ContinuedInTheBackgroundWaitsForTheForeground)
{
    start();
    answer("8", range_message);
    expect_key_wait();
    session.type("\x1a");
    ASSERT_TRUE(session.becomes_stopped());
    ASSERT_TRUE(session.in_foreground(false));
    termios line_mode = session.mode();
    session.send_signal(SIGCONT);
    // Reading from the terminal in the background stops it again (SIGTTIN).
    ASSERT_TRUE(session.becomes_stopped());
    EXPECT_EQ(session.mode().c_lflag, line_mode.c_lflag);

    session.foreground();
    ASSERT_TRUE(session.reaches_line_mode(false));
    press_key_for_menu("q");
    exit_with_zero();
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

// Under a locale whose character set has one byte per character, a byte
// 0x80-0x9F is a control wherever it stands: the second byte of what UTF-8
// reads as Û (C3 9B) is CSI there, and must not erase the screen.
TEST(TerminalEncoding, SingleByteLocaleShowsEveryC1Byte)
{
    const char* const locale = "pl_PL.ISO-8859-2";
    if (!locale_installed(locale)) {
        GTEST_SKIP() << "the locale " << locale << " is not on this machine";
    }
    SessionOptions options;
    options.environment = {std::string("LC_ALL=") + locale};
    TerminalSession session(options);
    ASSERT_EQ(session.read(banner.size()), banner);
    session.type("\r");
    const std::string first_menu = enter + clear + menu;
    ASSERT_EQ(session.read(first_menu.size()), first_menu);
    session.type("1\r");
    ASSERT_EQ(session.read(1 + enter.size() + number_prompt.size()), "1" + enter + number_prompt);
    session.type("\xc3\x9b"
                 "2J\r");
    const std::string result = "\r\n\r\n\xc3M-^[2J = 000000000";
    const std::string shown = session.read_for(quiet);
    EXPECT_NE(shown.find(result), std::string::npos) << shown;
}

struct InLocale : NamedCase {
    std::string locale;
    std::string word;   // typed at the number prompt
    std::string shown;  // how the result line shows it
    std::string key;    // a character pressed in the key wait
};

class TerminalInLocale : public testing::TestWithParam<InLocale> {};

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
    SessionOptions options;
    options.environment = {"LC_ALL=" + in.locale};
    TerminalSession session(options);
    ASSERT_EQ(session.read(banner.size()), banner);
    session.type("\r");
    const std::string first_menu = enter + clear + menu;
    ASSERT_EQ(session.read(first_menu.size()), first_menu);
    session.type("1\r");
    ASSERT_EQ(session.read(1 + enter.size() + number_prompt.size()), "1" + enter + number_prompt);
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

struct Key : NamedCase {
    std::string bytes;
};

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

// clang-format off
INSTANTIATE_TEST_SUITE_P(Keys, KeyPress, testing::Values(
    Key{"letter", "x"},
    Key{"enter", "\r"},
    Key{"escape", "\x1b"},
    Key{"arrow_up", "\x1b[A"},
    Key{"arrow_left_application_mode", "\x1bOD"},
    Key{"f1", "\x1bOP"},
    Key{"f5", "\x1b[15~"},
    Key{"ctrl_right", "\x1b[1;5C"},
    Key{"alt_x", "\x1bx"},
    Key{"alt_letter_beyond_ascii", "\x1b\xc4\x85"},
    Key{"alt_three_byte_letter", "\x1b\xe2\x82\xac"},
    Key{"letter_beyond_ascii", "\xc4\x85"},
    Key{"sgr_mouse_report_far_out", "\x1b[<35;123456789;1234567M"},
    Key{"extended_keyboard_protocol", "\x1b[97:65:229;1073741829:3;97u"},
    Key{"shift_f1_as_ss3_with_parameters", "\x1bO1;2P"},
    Key{"x10_mouse_report", "\x1b[M !!"},
    Key{"csi_8bit", "\x9b" "A"},
    Key{"csi_8bit_in_utf8", "\xc2\x9b" "A"},
    Key{"osc_string", "\x1b]0;x\x07"},
    Key{"dcs_string", "\x1bP1$r0m\x1b\\"}),
    CaseName());
// clang-format on

struct Interruption : NamedCase {
    const char* keys;  // typed, or nullptr when the signal comes from outside
    int signal;
};

class Interrupted : public AtTerminal<testing::TestWithParam<Interruption>> {};

// Ended by a signal in the middle of a key wait, the program ends as that
// signal ends it, and leaves the terminal echoing and editing lines.
TEST_P(Interrupted, DuringTheKeyWaitRestoresTheTerminal)
{
    if (under_emulator() && GetParam().signal == SIGRTMAX) {
        GTEST_SKIP() << "qemu-user keeps the last real-time signal for itself";
    }
    start();
    ASSERT_NO_FATAL_FAILURE(reach_the_key_wait());
    deliver(GetParam().keys, GetParam().signal);
    const int status = session.exit_status();
    EXPECT_TRUE(session.reaches_line_mode(true, 0ms)) << "left without echo or line editing";
#ifdef ZAMIENIACZ_SANITIZED
    // AddressSanitizer has a handler of its own for these; it reports the
    // signal and exits with status 1 instead.
    if (GetParam().signal == SIGSEGV || GetParam().signal == SIGBUS ||
        GetParam().signal == SIGFPE) {
        EXPECT_EQ(status, 1);
        return;
    }
#endif
    EXPECT_EQ(status, 128 + GetParam().signal);
    EXPECT_TRUE(session.ended_by_signal()) << "exited with 128 + N, not killed by the signal";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Signals, Interrupted, testing::Values(
    Interruption{"ctrl_c", "\x03", SIGINT},
    Interruption{"ctrl_backslash", "\x1c", SIGQUIT},
    Interruption{"sigterm", nullptr, SIGTERM},
    Interruption{"sighup", nullptr, SIGHUP},
    Interruption{"sigusr1", nullptr, SIGUSR1},
    Interruption{"sigusr2", nullptr, SIGUSR2},
    Interruption{"sigalrm", nullptr, SIGALRM},
    Interruption{"sigvtalrm", nullptr, SIGVTALRM},
    Interruption{"sigprof", nullptr, SIGPROF},
    Interruption{"sigxcpu", nullptr, SIGXCPU},
    Interruption{"sigxfsz", nullptr, SIGXFSZ},
    Interruption{"sigpipe", nullptr, SIGPIPE},
    Interruption{"sigabrt", nullptr, SIGABRT},
    Interruption{"sigsegv", nullptr, SIGSEGV},
    Interruption{"sigbus", nullptr, SIGBUS},
    Interruption{"sigfpe", nullptr, SIGFPE},
    Interruption{"sigill", nullptr, SIGILL},
    Interruption{"sigtrap", nullptr, SIGTRAP},
    Interruption{"sigsys", nullptr, SIGSYS},
    // Signals no list of the usual ones names: every one whose default
    // ends the program is handled.
    Interruption{"sigpwr", nullptr, SIGPWR},
    Interruption{"sigio", nullptr, SIGIO},
    Interruption{"sigstkflt", nullptr, SIGSTKFLT},
    Interruption{"sigrtmin", nullptr, SIGRTMIN},
    Interruption{"sigrtmin_plus_5", nullptr, SIGRTMIN + 5},
    Interruption{"sigrtmax", nullptr, SIGRTMAX}),
    CaseName());
// clang-format on

// A signal the program was started with ignored (nohup) stays ignored during
// the wait.
TEST(IgnoredSignal, StaysIgnoredDuringTheKeyWait)
{
    TerminalSession session({"xterm", {SIGHUP}});
    ASSERT_EQ(session.read(banner.size()), banner);
    session.type("\r");
    ASSERT_EQ(session.read(enter.size() + clear.size() + menu.size()), enter + clear + menu);
    session.type("4\r");
    ASSERT_EQ(session.read(1 + enter.size() + range_message.size()), "4" + enter + range_message);
    ASSERT_TRUE(session.reaches_line_mode(false));
    session.send_signal(SIGHUP);
    EXPECT_EQ(session.read_for(quiet), "");
    EXPECT_TRUE(session.reaches_line_mode(false, 0ms));
    session.type("q");
    EXPECT_EQ(session.read(clear.size() + menu.size()), clear + menu);
    session.type("0\r");
    EXPECT_EQ(session.exit_status(), 0);
}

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

class SessionLeader : public AtTerminal<testing::Test> {
protected:
    SessionLeader() : AtTerminal(started(Start::as_session_leader)) {}
};

// Exec'd as the leader of its session, the program leads an orphaned process
// group: the kernel discards every stop from the keyboard or from kill. The
// wait must go on in key mode, with the stop's key taken as no key.
TEST_F(SessionLeader, DiscardedStopsLeaveTheWaitInKeyMode)
{
    if (calls_are_hidden()) {
        GTEST_SKIP() << "the program's system calls are qemu-user's";
    }
    start();
    answer("3", range_message);
    expect_key_wait();
    unsigned long before = asleep_in_read();
    session.type("\x1a");
    reads_again(before);
    for (const int stop : {SIGTSTP, SIGTTIN, SIGTTOU}) {
        before = session.sleeps();
        session.send_signal(stop);
        reads_again(before);
    }
    EXPECT_TRUE(session.reaches_line_mode(false, 0ms)) << "the wait went on in line mode";
    EXPECT_EQ(session.read_for(quiet), "");
    press_key_for_menu("q");
    exit_with_zero();
}

class NoControllingTerminal : public AtTerminal<testing::Test> {
protected:
    NoControllingTerminal() : AtTerminal(started(Start::without_controlling_terminal)) {}
};

// Without a controlling terminal no job control applies: the terminal is the
// program's to set and to put back.
TEST_F(NoControllingTerminal, GetsItsLineModeBackAfterEveryWait)
{
    start();
    answer("1", number_prompt);
    answer("13", "\r\n\r\n13 = 000001101");
    expect_key_wait();
    press_key_for_menu();
    EXPECT_TRUE(session.reaches_line_mode(true, 0ms)) << "left without echo after the wait";
    answer("7", range_message);
    expect_key_wait();
    press_key_for_menu();
    exit_with_zero();
}

// The other stop signals, sent as `kill -TTIN` is: the program stops with
// the terminal put back, and `fg` takes the key mode again.
class StoppedBy : public AtTerminal<testing::TestWithParam<Interruption>> {};

TEST_P(StoppedBy, PutsTheTerminalBackAndFgTakesTheKeyModeAgain)
{
    start();
    answer("3", range_message);
    expect_key_wait();
    if (GetParam().keys != nullptr) {
        session.type(GetParam().keys);
    } else {
        session.send_signal(GetParam().signal);
    }
    ASSERT_TRUE(session.becomes_stopped());
    EXPECT_TRUE(session.reaches_line_mode(true, 0ms)) << "stopped without echo";
    ASSERT_TRUE(session.in_foreground(false));
    session.foreground();
    EXPECT_TRUE(session.reaches_line_mode(false)) << "continued without the key wait";
    press_key_for_menu();
    exit_with_zero();
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Signals, StoppedBy, testing::Values(
    Interruption{"ctrl_z", "\x1a", SIGTSTP},
    Interruption{"sigtstp", nullptr, SIGTSTP},
    Interruption{"sigttin", nullptr, SIGTTIN},
    Interruption{"sigttou", nullptr, SIGTTOU}),
    CaseName());
// clang-format on

TEST_F(Terminal, SecondCtrlZInTheSameWaitStopsWithTheTerminalPutBack)
{
    start();
    answer("3", range_message);
    expect_key_wait();
    for (int stop = 0; stop < 2; ++stop) {
        session.type("\x1a");
        ASSERT_TRUE(session.becomes_stopped()) << "stop " << stop + 1;
        EXPECT_TRUE(session.reaches_line_mode(true, 0ms)) << "stop " << stop + 1;
        ASSERT_TRUE(session.in_foreground(false));
        session.foreground();
        ASSERT_TRUE(session.reaches_line_mode(false)) << "stop " << stop + 1;
    }
    press_key_for_menu();
    exit_with_zero();
}

// `stty -ixon erase ^H` while the program is stopped, as under dash, which
// keeps no modes of its own for a job: the mode the program puts back at the
// end is the one the user set, not what it found before the stop.
TEST_F(Terminal, ModeSetWhileStoppedIsTheOneItPutsBack)
{
    start();
    ASSERT_NO_FATAL_FAILURE(stop_in_the_key_wait());
    termios users = session.mode();
    users.c_iflag &= ~static_cast<tcflag_t>(IXON);
    users.c_cc[VERASE] = '\b';
    session.set_mode(users);

    session.foreground();
    ASSERT_TRUE(session.reaches_line_mode(false));
    press_key_for_menu();
    exit_with_zero();
    EXPECT_EQ(session.mode().c_iflag & IXON, 0U) << "the user's -ixon is gone";
    EXPECT_EQ(session.mode().c_cc[VERASE], '\b') << "the user's erase is gone";
}

struct ModeChange : NamedCase {
    void (*change)(termios&);
};

class ModeChangedWhileStopped : public AtTerminal<testing::TestWithParam<ModeChange>> {};

// The key mode itself, set while stopped, is taken for the program's own
// (a SIGSTOP leaves it so too); a mode that differs from it in any one part
// is the user's, and is kept: each part of the comparison counts on its own.
TEST_P(ModeChangedWhileStopped, IsTheOneItPutsBack)
{
    start();
    ASSERT_NO_FATAL_FAILURE(stop_in_the_key_wait());
    termios users = session.mode();
    users.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    users.c_cc[VMIN] = 1;
    users.c_cc[VTIME] = 0;
    GetParam().change(users);
    session.set_mode(users);

    session.foreground();
    ASSERT_TRUE(session.reaches_line_mode(false));
    press_key_for_menu();
    // The user's mode neither echoes nor edits lines: the choice is read as
    // it is typed, up to the line break.
    session.type("0\r");
    EXPECT_EQ(session.exit_status(), 0);
    const termios after = session.mode();
    EXPECT_EQ(after.c_iflag, users.c_iflag);
    EXPECT_EQ(after.c_oflag, users.c_oflag);
    EXPECT_EQ(after.c_cflag, users.c_cflag);
    EXPECT_EQ(after.c_lflag, users.c_lflag);
    for (std::size_t index = 0; index < NCCS; ++index) {
        EXPECT_EQ(after.c_cc[index], users.c_cc[index]) << "control character " << index;
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Parts, ModeChangedWhileStopped, testing::Values(
    ModeChange{"input_flags", [](termios& mode) { mode.c_iflag ^= IXANY; }},
    ModeChange{"output_flags", [](termios& mode) { mode.c_oflag ^= TAB3; }},
    ModeChange{"control_flags", [](termios& mode) { mode.c_cflag ^= HUPCL; }},
    ModeChange{"local_flags", [](termios& mode) { mode.c_lflag ^= ECHOKE; }},
    ModeChange{"one_control_character", [](termios& mode) { mode.c_cc[VKILL] = '\x0b'; }}),
    CaseName());
// clang-format on

// Before the first wait the program is in no key mode: a continue at the
// menu leaves the terminal's line editing and echo alone.
TEST_F(Terminal, ContinueBeforeAnyWaitLeavesTheTerminalAlone)
{
    start();
    session.send_signal(SIGCONT);
    EXPECT_EQ(session.read_for(quiet), "");
    EXPECT_TRUE(session.reaches_line_mode(true, 0ms));
    answer("1", number_prompt);
    answer("13", "\r\n\r\n13 = 000001101");
    expect_key_wait();
    press_key_for_menu();
    exit_with_zero();
}

// Once the wait is over, its handlers are gone: a stop at the menu is a plain
// stop, and the read after it goes on instead of failing as interrupted.
TEST_F(Terminal, CtrlZAtTheMenuAfterAWaitIsAPlainStop)
{
    start();
    answer("7", range_message);
    expect_key_wait();
    press_key_for_menu();
    session.type("\x1a");
    ASSERT_TRUE(session.becomes_stopped());
    EXPECT_EQ(session.read(2), "^Z");
    ASSERT_TRUE(session.in_foreground(false));
    session.foreground();
    ASSERT_TRUE(session.in_foreground());
    exit_with_zero();
}

// The wait begins while the program runs in the background: setting the key
// mode stops it (SIGTTOU), and after `fg` the setting is made again.
TEST_F(Terminal, WaitBegunInTheBackgroundSetsTheKeyModeAfterFg)
{
    if (calls_are_hidden()) {
        GTEST_SKIP() << "the program's system calls are qemu-user's";
    }
    start();
    asleep_in_read();
    session.take_terminal_away();
    ASSERT_TRUE(session.in_foreground(false));
    // The read already waiting at the menu takes the line.
    session.type("7\r");
    ASSERT_TRUE(session.becomes_stopped()) << "the key mode was set from the background";
    EXPECT_TRUE(session.reaches_line_mode(true, 0ms));
    EXPECT_EQ(session.read(3 + range_message.size()), "7" + enter + range_message);

    session.foreground();
    ASSERT_TRUE(session.reaches_line_mode(false)) << "no key mode after fg";
    press_key_for_menu();
    exit_with_zero();
}

// A signal while the wait looks for the rest of a key after ESC must not
// cut the key in two: the pause goes on, and the arrow is one key.
TEST_F(Terminal, StopDuringThePauseAfterEscapeKeepsTheArrowWhole)
{
    if (calls_are_hidden()) {
        GTEST_SKIP() << "the program's system calls are qemu-user's";
    }
    start();
    answer("7", range_message);
    expect_key_wait();
    asleep_in_read();
    for (int attempt = 0;; ++attempt) {
        const auto typed = std::chrono::steady_clock::now();
        const unsigned long before = session.sleeps();
        session.type("\x1b");
        ASSERT_TRUE(session.sleeps_in(poll_calls, before)) << "no pause after ESC";
        session.send_signal(SIGSTOP);
        // The pause lasts 100 ms from after the ESC; stopped within it, the
        // program is surely still in it.
        if (std::chrono::steady_clock::now() - typed < 90ms) {
            break;
        }
        // Too late to tell: the ESC may have become the Escape key.
        session.send_signal(SIGCONT);
        ASSERT_EQ(session.read(clear.size() + menu.size()), clear + menu);
        if (attempt == 5) {
            GTEST_SKIP() << "the machine was too slow to send a signal within the pause";
        }
        answer("7", range_message);
        expect_key_wait();
        asleep_in_read();
    }
    ASSERT_TRUE(session.becomes_stopped());
    session.type("[A");
    session.foreground();
    press_key_for_menu("");
    EXPECT_EQ(session.read_for(quiet), "") << "the arrow's tail reached the menu";
    exit_with_zero();
}

// A signal ignored when the program starts (SIGINT, as `&` leaves it in a
// shell without job control) stays ignored; the others still end it.
TEST(IgnoredSignal, IgnoredSigintChangesNothingAndSigtermStillEnds)
{
    TerminalSession session(ignoring(SIGINT));
    ASSERT_EQ(session.read(banner.size()), banner);
    session.type("\r");
    ASSERT_EQ(session.read(enter.size() + clear.size() + menu.size()), enter + clear + menu);
    session.type("4\r");
    ASSERT_EQ(session.read(1 + enter.size() + range_message.size()), "4" + enter + range_message);
    ASSERT_TRUE(session.reaches_line_mode(false));
    session.send_signal(SIGINT);
    session.type("\x03");
    EXPECT_EQ(session.read_for(quiet), "");
    EXPECT_TRUE(session.reaches_line_mode(false, 0ms));
    session.send_signal(SIGTERM);
    EXPECT_EQ(session.exit_status(), 128 + SIGTERM);
    EXPECT_TRUE(session.reaches_line_mode(true, 0ms));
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
    session.type("\x1a");
    ASSERT_TRUE(session.becomes_stopped());
    ASSERT_TRUE(session.in_foreground(false));
    session.send_signal(SIGCONT);
    EXPECT_EQ(session.exit_status(), 1);
    EXPECT_EQ(session.errors(), "zamieniacz: blad odczytu: Input/output error\n");
    EXPECT_TRUE(session.reaches_line_mode(true, 0ms));
    EXPECT_EQ(session.read_for(50ms), "") << "went on after the failed wait";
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

// Where the program waits when a signal comes.
enum class Waiting { at_the_menu, at_the_number_prompt, for_a_key };

struct EndingAsPidOne : NamedCase {
    Waiting waiting;
    const char* keys;  // the keys that send the signal, or none
    int signal;
};

class AsPidOne : public AtTerminal<testing::TestWithParam<EndingAsPidOne>> {
protected:
    AsPidOne() : AtTerminal(started(Start::as_pid_one)) {}

    void SetUp() override
    {
        if (!pid_namespaces_allowed()) {
            GTEST_SKIP() << "this kernel lets no unprivileged process make a PID namespace";
        }
        if (under_emulator()) {
            GTEST_SKIP() << "the emulator, not the program, is PID 1 there";
        }
    }
};

// As PID 1, as in `docker run -it`, where the kernel drops a signal left at
// its default: Ctrl-C, SIGTERM and SIGHUP still end the program at every
// prompt and in the key wait, as under a shell, with the terminal back.
TEST_P(AsPidOne, SignalEndsTheProgramWithTheTerminalBack)
{
    start();
    if (GetParam().waiting == Waiting::at_the_number_prompt) {
        answer("1", number_prompt);
    } else if (GetParam().waiting == Waiting::for_a_key) {
        ASSERT_NO_FATAL_FAILURE(reach_the_key_wait());
    }
    deliver(GetParam().keys, GetParam().signal);
    EXPECT_EQ(session.exit_status(), 128 + GetParam().signal);
    // The kernel drops the signal's own end for PID 1: the program exits.
    EXPECT_FALSE(session.ended_by_signal());
    EXPECT_TRUE(session.reaches_line_mode(true, 0ms)) << "left without echo or line editing";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Signals, AsPidOne, testing::Values(
    EndingAsPidOne{"ctrl_c_at_the_menu", Waiting::at_the_menu, "\x03", SIGINT},
    EndingAsPidOne{"sigterm_at_the_menu", Waiting::at_the_menu, nullptr, SIGTERM},
    EndingAsPidOne{"sighup_at_the_menu", Waiting::at_the_menu, nullptr, SIGHUP},
    EndingAsPidOne{"ctrl_c_at_the_number_prompt", Waiting::at_the_number_prompt, "\x03", SIGINT},
    EndingAsPidOne{"sigterm_at_the_number_prompt", Waiting::at_the_number_prompt, nullptr, SIGTERM},
    EndingAsPidOne{"sighup_at_the_number_prompt", Waiting::at_the_number_prompt, nullptr, SIGHUP},
    EndingAsPidOne{"ctrl_c_in_the_key_wait", Waiting::for_a_key, "\x03", SIGINT},
    EndingAsPidOne{"ctrl_backslash_in_the_key_wait", Waiting::for_a_key, "\x1c", SIGQUIT},
    EndingAsPidOne{"sigterm_in_the_key_wait", Waiting::for_a_key, nullptr, SIGTERM},
    EndingAsPidOne{"sighup_in_the_key_wait", Waiting::for_a_key, nullptr, SIGHUP},
    // Any signal whose default ends a program ends the key wait too.
    EndingAsPidOne{"sigusr1_in_the_key_wait", Waiting::for_a_key, nullptr, SIGUSR1},
    EndingAsPidOne{"sigalrm_in_the_key_wait", Waiting::for_a_key, nullptr, SIGALRM},
    EndingAsPidOne{"sigpwr_in_the_key_wait", Waiting::for_a_key, nullptr, SIGPWR}),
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

    const std::string first_task = "Zadanie 1 z 2: zapisz 193 w systemie dwojkowym (9 bitow): ";

    // Ctrl-D at the first task: the score of nothing, and the wait for a key.
    void end_input_at_the_first_task()
    {
        ASSERT_EQ(session.read(first_task.size()), first_task);
        session.type("\x04");
        const std::string score = "\r\nWynik: 0 z 0\r\nZestaw: 1\r\nNacisnij dowolny klawisz.";
        ASSERT_EQ(session.read(score.size()), score);
        expect_key_wait();
    }
};

// The echo of Enter ends each answer's line; nothing is cleared; the score
// stays on the screen until a key, and the terminal is left as it was.
TEST_F(Practising, ScoreWaitsForAKey)
{
    ASSERT_EQ(session.read(first_task.size()), first_task);
    answer("11000001", "Dobrze.\r\nNa 9 bitach: 011000001\r\n"
                       "Zadanie 2 z 2: zapisz 10100010 w systemie dziesietnym: ");
    answer("162", "Dobrze.\r\nWynik: 2 z 2 (100%)\r\nZestaw: 1\r\nNacisnij dowolny klawisz.");
    expect_key_wait();
    session.type("q");
    EXPECT_EQ(session.read(enter.size()), enter);
    EXPECT_EQ(session.exit_status(), 0);
    EXPECT_TRUE(session.reaches_line_mode(true, 0ms));
}

// Ctrl-D at a task ends the session with the score so far, and the wait.
TEST_F(Practising, EndOfInputScoresWhatWasAnswered)
{
    ASSERT_NO_FATAL_FAILURE(end_input_at_the_first_task());
    session.type(" ");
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

}  // namespace
