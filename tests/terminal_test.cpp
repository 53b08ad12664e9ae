// The dialogue on a pseudo-terminal: what a person at a terminal sees, and the
// state the terminal is left in.

#include "case_name.hpp"
#include "terminal_session.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <ostream>
#include <string>

namespace {

using namespace std::chrono_literals;

// The terminal turns every line break into CR LF.
const std::string banner = "<--- Zamieniacz --->\r\nAutor: Tolvek\r\n\r\n";
const std::string clear = "\x1b[H\x1b[2J\x1b[3J";
const std::string menu = "W jakim systemie cyfrowym chcesz podac liczbe?\r\n"
                         " 1. Dziesietnym\r\n"
                         " 2. Dwojkowym\r\n"
                         " 0. Wyjscie\r\n"
                         "Twoj wybor (liczba 0-2): ";
const std::string number_prompt = "\r\n\r\nPodaj ta liczbe: ";
const std::string range_message = "\r\n\r\nMusisz podac liczbe z zakresu 0-2.";
// What the terminal echoes when Enter ends a typed line.
const std::string enter = "\r\n";

// Nothing is written for this long: the program is waiting.
constexpr auto quiet = 300ms;

// The steps of the dialogue at the terminal, each checked byte for byte.
template <class Base> class AtTerminal : public Base {
protected:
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
    session.send_signal(SIGCONT);
    EXPECT_TRUE(session.reaches_line_mode(false)) << "continued without the key wait";
    EXPECT_EQ(session.read_for(quiet), "");
    press_key_for_menu();
    exit_with_zero();
}

struct Key {
    const char* name;
    std::string bytes;
};

std::ostream& operator<<(std::ostream& out, const Key& key)
{
    return out << key.name;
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
    Key{"letter_beyond_ascii", "\xc4\x85"}),
    CaseName());
// clang-format on

struct Interruption {
    const char* name;
    const char* keys;  // typed, or nullptr when the signal comes from outside
    int signal;
};

std::ostream& operator<<(std::ostream& out, const Interruption& interruption)
{
    return out << interruption.name;
}

class Interrupted : public AtTerminal<testing::TestWithParam<Interruption>> {};

// Ended by a signal in the middle of a key wait, the program ends as that
// signal ends it, and leaves the terminal echoing and editing lines.
TEST_P(Interrupted, DuringTheKeyWaitRestoresTheTerminal)
{
    start();
    answer("1", number_prompt);
    answer("13", "\r\n\r\n13 = 000001101");
    ASSERT_TRUE(session.reaches_line_mode(false));

    if (GetParam().keys != nullptr) {
        session.type(GetParam().keys);
    } else {
        session.send_signal(GetParam().signal);
    }
    EXPECT_EQ(session.exit_status(), 128 + GetParam().signal);
    EXPECT_TRUE(session.reaches_line_mode(true, 0ms)) << "left without echo or line editing";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Signals, Interrupted, testing::Values(
    Interruption{"ctrl_c", "\x03", SIGINT},
    Interruption{"ctrl_backslash", "\x1c", SIGQUIT},
    Interruption{"sigterm", nullptr, SIGTERM},
    Interruption{"sighup", nullptr, SIGHUP}),
    CaseName());
// clang-format on

TEST(DumbTerminal, GetsALineBreakInsteadOfTheClearSequence)
{
    TerminalSession session("dumb");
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

}  // namespace
