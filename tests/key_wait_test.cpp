// SPDX-License-Identifier: MIT
// The key wait on a pseudo-terminal, in real time: control strings of any
// length in any character set, the pause that ends a key, flow control and
// the suspend character, and what is left for the shell.

#include "at_terminal.hpp"
#include "case_name.hpp"
#include "process.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace {

using namespace std::chrono_literals;

SessionOptions in_locale(const std::string& locale)
{
    SessionOptions options;
    options.environment = {"LC_ALL=" + locale};
    return options;
}

std::string repeated(const std::string& text, std::size_t count)
{
    std::string result;
    result.reserve(text.size() * count);
    for (std::size_t done = 0; done < count; ++done) {
        result += text;
    }
    return result;
}

struct StringKey : NamedCase {
    std::string locale;
    std::string key;
    std::string letter;  // one character of the set, to see the C library reads it
};

class StringInTheWait : public AtTerminal<testing::TestWithParam<StringKey>> {
protected:
    StringInTheWait() : AtTerminal(in_locale(GetParam().locale)) {}

    void SetUp() override
    {
        const StringKey& string = GetParam();
        if (!locale_installed(string.locale)) {
            GTEST_SKIP() << "the locale " << string.locale << " is not on this machine";
        }
        if (!string.letter.empty() && !reads_as_one_character(string.locale, string.letter)) {
            GTEST_SKIP() << "the C library here cannot read the character set of " << string.locale;
        }
    }
};

// A string a terminal sends is one key, up to its own end and no further:
// the "2" written after it in the same write reaches the menu. Read from
// its start, in its character set, a byte at a time, a string is never
// ended early by bytes that would read as its terminator from some other
// place in it, nor held open by a letter its terminator cuts short.
TEST_P(StringInTheWait, IsOneKeyUpToItsEnd)
{
    start();
    answer("5", range_message);
    ASSERT_TRUE(session.reaches_line_mode(false));
    session.type(GetParam().key + "2\r");
    const std::string next = clear + menu + number_prompt;
    EXPECT_EQ(session.read(next.size(), 20s), next);
    session.type("\x04");
    EXPECT_EQ(session.read(2), "\r\n");
    EXPECT_EQ(session.exit_status(), 0);
}

const std::string many_c4 = std::string(8190, '\xc4');

// clang-format off
INSTANTIATE_TEST_SUITE_P(Strings, StringInTheWait, testing::Values(
    StringKey{"osc_in_iso_8859_2", "pl_PL.ISO-8859-2", "\x1b]0;x\x07", "\xb1"},
    StringKey{"osc_in_euc_jp", "ja_JP.EUC-JP", "\x1b]0;x\x07", "\xa4\xa2"},
    // Letters of their sets, read by the set: C2 9C is a letter of GBK, 9C
    // one of CP1251 (U+045A), no ST.
    StringKey{"gbk_letter_c2_9c", "zh_CN.GBK", "\x1b]\xc2\x9c\x07", "\xb0\xa1"},
    StringKey{"cp1251_letter_9c", "ru_RU.CP1251", "\x1b]\x9c\x07", "\xe0"},
    // Ŝ begins the string: its second byte is 0x9C, no ST after a lead.
    StringKey{"osc_of_a_letter_ending_in_9c_in_utf8", "C.UTF-8", "\x1b]\xc5\x9c\x07", ""},
    StringKey{"osc_of_a_letter_ending_in_9c_in_c", "C", "\x1b]\xc5\x9c\x07", ""},
    // B0 81, 30, 83 38 81 30: read from the 81 of B0 81, 81 30 83 38 is ST.
    StringKey{"gb18030_read_across_trail_bytes", "zh_CN.GB18030", "\x1b]\xb0\x81\x30\x83\x38\x81\x30\x07", "\xb0\xa1"},
    // BEL after two bytes of a four-byte letter, which the C library calls
    // incomplete whatever the third.
    StringKey{"gb18030_bel_after_an_unfinished_letter", "zh_CN.GB18030", "\x1b]0;\x83\x38\x07", "\xb0\xa1"},
    // The terminator across byte 8193, where a string was once cut.
    StringKey{"no_ascii_to_esc_backslash", "C.UTF-8", "\x1b]" + many_c4 + "\x1b\\", ""},
    StringKey{"no_ascii_to_c2_9c", "C.UTF-8", "\x1b]" + many_c4 + "\xc2\x9c", ""},
    // C2 as the 16th byte, C5 9C as the 8177th and 8178th: joined across a cut,
    // a false ST.
    StringKey{"c2_early_and_c5_9c_late", "C.UTF-8", "\x1b]" + std::string(13, '\xc4') + "\xc2" + std::string(8160, '\xc4') + "\xc5\x9c" + std::string(100, '\xc4') + "\x07", ""},
    StringKey{"osc52_clipboard_of_300000_bytes", "C.UTF-8", "\x1b]52;c;" + std::string(300000, 'Q') + "\x07", ""}),
    CaseName());
// clang-format on

struct LongString : NamedCase {
    std::string locale;
    std::string letter;  // the string's body, over and over
};

// A string of a megabyte costs the wait about what reading it costs: each
// byte is looked at once, as it comes. Counted in processor time, which no
// load on the machine stretches; reading the string each time a byte came
// took tens of seconds.
class MegabyteString : public AtTerminal<testing::TestWithParam<LongString>> {
protected:
    MegabyteString() : AtTerminal(in_locale(GetParam().locale)) {}
};

TEST_P(MegabyteString, TakesAFractionOfASecond)
{
    const LongString& string = GetParam();
    if (!locale_installed(string.locale)) {
        GTEST_SKIP() << "the locale " << string.locale << " is not on this machine";
    }
    // A set the C library cannot read costs it a search for its conversion
    // module at every character: nothing the wait does.
    if (!reads_as_one_character(string.locale, string.letter)) {
        GTEST_SKIP() << "the C library here cannot read the character set of " << string.locale
                     << " (its conversion modules are missing, as a cross-built C library's are "
                        "under qemu-user)";
    }
    start();
    answer("5", range_message);
    ASSERT_TRUE(session.reaches_line_mode(false));
    const std::chrono::milliseconds before = session.processor_time();
    session.type("\x1b]52;c;" + repeated(string.letter, (1U << 20U) / string.letter.size()) +
                 "\x07" + "2\r");
    const std::string next = clear + menu + number_prompt;
    EXPECT_EQ(session.read(next.size(), 50s), next);
    EXPECT_LT(session.processor_time() - before, 1000ms);
    session.type("\x04");
    EXPECT_EQ(session.exit_status(), 0);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Sets, MegabyteString, testing::Values(
    LongString{"utf8_letters", "C.UTF-8", "\xc4\x85"},
    LongString{"iso_8859_2_letters", "pl_PL.ISO-8859-2", "\xb1"},
    LongString{"euc_jp_letters", "ja_JP.EUC-JP", "\xa4\xa2"},
    LongString{"euc_jp_ascii", "ja_JP.EUC-JP", "Q"}),
    CaseName());
// clang-format on

class KeyWait : public AtTerminal<testing::Test> {};

// A string that never ends ends at a pause, and what is typed after the
// pause is a key of its own: here the 0 that ends the program.
TEST_F(KeyWait, UnendedStringEndsAtAPauseAndTheNextKeysAreKept)
{
    start();
    answer("5", range_message);
    ASSERT_TRUE(session.reaches_line_mode(false));
    session.type("\x1b]" + std::string(20000, 'a'));
    ASSERT_TRUE(session.reaches_line_mode(true, 10s)) << "the pause did not end the string";
    const std::string next = clear + menu;
    EXPECT_EQ(session.read(next.size()), next);
    answer("0", "");
    EXPECT_EQ(session.exit_status(), 0);
}

// Keys typed ahead in one write, each for its own wait and read: the key,
// a line of a choice and a number, an arrow for the next wait, the end.
TEST_F(KeyWait, KeysTypedAheadGoToTheirOwnWaitsAndReads)
{
    start();
    answer("5", range_message);
    ASSERT_TRUE(session.reaches_line_mode(false));
    session.type("x1 6\r\x1b[A0\r");
    const std::string rest =
        clear + menu + number_prompt + "\r\n\r\n6 = 000000110" + clear + menu + "\r\n";
    EXPECT_EQ(session.read(rest.size()), rest);
    EXPECT_EQ(session.exit_status(), 0);
}

// Ctrl-S and Ctrl-Q are keys like any other in the wait: the screen is not
// frozen behind them, and flow control is back on after it.
TEST_F(KeyWait, CtrlSAndCtrlQAreKeys)
{
    start();
    answer("5", range_message);
    ASSERT_TRUE(session.reaches_line_mode(false));
    EXPECT_EQ(session.mode().c_iflag & IXON, 0U) << "flow control on in the wait";
    press_key_for_menu("\x13");
    answer("5", range_message);
    ASSERT_TRUE(session.reaches_line_mode(false));
    press_key_for_menu("\x11");
    EXPECT_NE(session.mode().c_iflag & IXON, 0U) << "flow control not put back";
    exit_with_zero();
}

// Where SUB is not the suspend character, it cancels a string as CAN does,
// and what follows it is a key of its own. Where it is (as by default), the
// kernel takes it for Ctrl-Z, stops the program and drops what was typed
// and not yet read, as for any Ctrl-Z.
TEST_F(KeyWait, SubEndsAStringWhereItIsNotTheSuspendCharacter)
{
    termios mode = session.mode();
    mode.c_cc[VSUSP] = _POSIX_VDISABLE;
    session.set_mode(mode);
    start();
    answer("5", range_message);
    ASSERT_TRUE(session.reaches_line_mode(false));
    session.type("\x1b]0;x\x1a"
                 "0\r");
    const std::string last = clear + menu + "\r\n";
    EXPECT_EQ(session.read(last.size()), last);
    EXPECT_EQ(session.exit_status(), 0);
}

// A paste that goes on past the last choice: the program reads no further
// than the 0 it ends on, and the rest stays in the terminal for the shell.
TEST_F(KeyWait, PastePastTheLastChoiceIsLeftForTheShell)
{
    start();
    answer("5", range_message);
    ASSERT_TRUE(session.reaches_line_mode(false));
    session.type("k0\recho HELLO\r");
    const std::string last = clear + menu + "\r\n";
    EXPECT_EQ(session.read(last.size()), last);
    EXPECT_EQ(session.exit_status(), 0);
    EXPECT_EQ(session.unread_input(), "echo HELLO\n");
}

}  // namespace
