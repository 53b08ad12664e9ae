// SPDX-License-Identifier: MIT
// The command line as a process: --help, --version, one-shot conversions,
// refused values and usage errors, with exact standard output and status.

#include "case_name.hpp"
#include "conversion.hpp"
#include "dialogue_texts.hpp"
#include "lines.hpp"
#include "process.hpp"
#include "working.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Runs the program as a child process and holds its standard output, standard error and exit
// status to exact expected text. Rows of three tables pass through one parameterised test, and the
// separate tests after them cover what a row cannot express: help, version, locales, shared
// streams, the steps and failed writes. Refusal messages are put together by small helpers. For
// long lists of values the expected text is computed with convert_number and conversion_working,
// called directly in the test, so the process must agree with the functions it is built on.
Finished run_with_arguments(const std::vector<std::string>& arguments)
{
    std::vector<std::string> command = program_command();
    // The arguments go after whatever program_command() returned. It can hold more than one word
    // when the program is started through another one, and those words have to stay in front.
    command.insert(command.end(), arguments.begin(), arguments.end());
    // Standard input is empty, so a run that ends up in the dialogue meets the end of its input at
    // once instead of waiting for a line. The row with "--" alone relies on this.
    return run_with_input(command, "");
}

// One row of a table, filled by position: name, arguments, output, errors, status. The name
// initialises the NamedCase base through its converting constructor, which is why a row can start
// with a plain string. Reordering the fields would shift the meaning of the rows, and output and
// errors, both strings, would swap without a compile error.
struct Invocation : NamedCase {
    std::vector<std::string> arguments;
    std::string output;  // the whole of standard output
    std::string errors;  // the whole of standard error
    int status;
};

// The fixture holds no state; it ties the rows to the test below. The plain TEST cases further
// down use the same suite name but do not derive from this class, so GetParam() is not available
// in them.
class CommandLine : public testing::TestWithParam<Invocation> {};

// Runs once for each row of the three tables. The two streams are compared separately, so a row
// with both results and a refusal says nothing about their order relative to each other;
// RefusalStaysInItsPlaceAmongTheResults checks that.
TEST_P(CommandLine, WritesExactlyThisAndExits)
{
    const Finished run = run_with_arguments(GetParam().arguments);
    EXPECT_EQ(run.output, with_line_breaks_of_the_program(GetParam().output));
    EXPECT_EQ(run.errors, with_line_breaks_of_the_program(GetParam().errors));
    EXPECT_EQ(run.status, GetParam().status);
}

// Second line of the usage errors that end with status 2. It brings its own line break, so a row
// adds it directly after the break of the first line. Refused values, with status 1, go without
// it.
const std::string try_help = "Sprobuj 'zamieniacz --help'.\n";

// The message of a refused value: the value, and why, each as shown.
std::string refused_decimal(const std::string& value, const std::string& reason)
{
    return "zamieniacz: -d '" + value + "': " + reason + "\n";
}

// The limits are those of a signed 32-bit integer, -2^31 to 2^31 - 1. The rows that expect this
// reason lie one step outside, 2147483648 and -2147483649, while the limits themselves stand among
// the accepted conversions.
const std::string out_of_range = "poza zakresem od -2147483648 do 2147483647";

// Takes a string and not a char, because one shown character can be several bytes: a fullwidth
// digit is three bytes in UTF-8, and ESC is shown as the two characters "^[".
std::string not_a_digit(const std::string& character)
{
    return "znak '" + character + "' nie jest cyfra";
}

// Characters beyond ASCII that Windows's "best fit" would take for others.
const std::string fullwidth_13 = "\xef\xbc\x91\xef\xbc\x93";      // U+FF11 U+FF13
// Looks like "-d" but holds no ASCII dash, so the row that uses it expects an extra operand to be
// reported, not an unknown option.
const std::string fullwidth_dash_d = "\xef\xbc\x8d\xef\xbd\x84";  // U+FF0D U+FF44
// The literal is split because a hexadecimal escape takes in every hex digit that follows it.
// Written in one piece, "\x90d" would be a single escape, too large for a char, instead of the
// byte 0x90 and the letter d.
const std::string hyphen_d = "\xe2\x80\x90"
                             "d";  // U+2010
const std::string minus_sign_d = "\xe2\x88\x92"
                                 "d";  // U+2212
// The two leading dashes are ASCII here, so this one is expected as an unknown long option and not
// as an operand. The literal is split before "ecimal" since e is a hex digit too and would join
// the escape.
const std::string fullwidth_d_ecimal = "--\xef\xbd\x84"
                                       "ecimal=5";  // U+FF44
// Two bytes in UTF-8. It serves both as a refused value and as an option letter, alone and inside
// a cluster, where a message cut after the first byte would not match.
const std::string l_with_stroke = "\xc5\x82";       // U+0142

std::string refused_binary(const std::string& value, const std::string& reason)
{
    return "zamieniacz: -b '" + value + "': " + reason + "\n";
}

// This reason comes before the one about length: "11111111112" has eleven characters, yet its row
// expects the 2 to be named and not the limit of ten digits.
std::string not_a_binary_digit(const std::string& character)
{
    return "znak '" + character + "' nie jest cyfra dwojkowa";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Conversions, CommandLine, testing::Values(
    Invocation{"decimal", {"-d", "13"}, "000001101\n", "", 0},
    Invocation{"decimal_long", {"--decimal", "13"}, "000001101\n", "", 0},
    Invocation{"decimal_long_with_equals", {"--decimal=13"}, "000001101\n", "", 0},
    Invocation{"decimal_glued", {"-d13"}, "000001101\n", "", 0},
    Invocation{"decimal_negative_is_the_value", {"-d", "-1"}, "111111111\n", "", 0},
    Invocation{"decimal_plus_sign", {"-d", "+7"}, "000000111\n", "", 0},
    Invocation{"decimal_leading_zeros", {"-d", "007"}, "000000111\n", "", 0},
    Invocation{"decimal_int_max", {"-d", "2147483647"}, "111111111\n", "", 0},
    Invocation{"decimal_int_min", {"-d", "-2147483648"}, "000000000\n", "", 0},
    Invocation{"binary", {"-b", "101"}, "5\n", "", 0},
    Invocation{"binary_long", {"--binary", "1111111111"}, "1023\n", "", 0},
    Invocation{"binary_long_with_equals", {"--binary=0000000001"}, "1\n", "", 0},
    Invocation{"repeated_and_mixed_in_order", {"-d", "13", "-b", "101", "-d", "512"},
               "000001101\n5\n000000000\n", "", 0},
    Invocation{"end_of_options", {"-d", "5", "--"}, "000000101\n", "", 0},
    // "--" ends the options and leaves no work: the dialogue, here at once
    // at the end of its input.
    Invocation{"end_of_options_alone_holds_the_dialogue", {"--"},
               dialogue_text::banner + "\n" + dialogue_text::menu + "\n", "", 0},
    // On the bits of --width: the low bits, a negative in U2 on them, a
    // binary value of at most that many digits.
    Invocation{"decimal_on_five_bits", {"-d", "13", "--width=5"}, "01101\n", "", 0},
    Invocation{"negative_on_five_bits", {"--width", "5", "-d", "-5"}, "11011\n", "", 0},
    Invocation{"beyond_five_bits_keeps_the_low_ones", {"-d", "40", "--wid=5"}, "01000\n", "", 0},
    Invocation{"binary_of_four_bits", {"-b", "1011", "--width=4", "-b", "1"}, "11\n1\n", "", 0},
    Invocation{"nine_bits_as_without_a_width", {"-d", "-1", "--width=9"}, "111111111\n", "", 0},
    Invocation{"binary_wider_than_its_width", {"--width=4", "-b", "10110", "-d", "3"}, "0011\n",
               refused_binary("10110", "najwyzej 4 cyfry"), 1},
    Invocation{"ten_digits_are_more_than_nine_bits", {"--width=9", "-b", "1000000000"}, "",
               refused_binary("1000000000", "najwyzej 9 cyfr"), 1},
    Invocation{"width_out_of_its_range", {"-d", "1", "--width=10"}, "",
               "zamieniacz: --width '10': liczba od 4 do 9\n" + try_help, 2},
    Invocation{"width_in_the_dialogue", {"-s", "--width=5"}, "",
               "zamieniacz: opcja '--width' wymaga '-p', '--answers', '--sheet', '-d' albo '-b'\n" +
                   try_help, 2}),
    CaseName());
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(RefusedValues, CommandLine, testing::Values(
    Invocation{"word", {"-d", "abc"}, "", refused_decimal("abc", not_a_digit("a")), 1},
    Invocation{"number_then_letters", {"-d", "12abc"}, "", refused_decimal("12abc", not_a_digit("a")), 1},
    Invocation{"empty_decimal", {"-d", ""}, "", refused_decimal("", "pusty napis"), 1},
    Invocation{"leading_blank", {"-d", " 5"}, "", refused_decimal(" 5", not_a_digit(" ")), 1},
    Invocation{"trailing_blank", {"-d", "5 "}, "", refused_decimal("5 ", not_a_digit(" ")), 1},
    Invocation{"hexadecimal", {"-d", "0x5"}, "", refused_decimal("0x5", not_a_digit("x")), 1},
    Invocation{"beyond_int_max", {"-d", "2147483648"}, "", refused_decimal("2147483648", out_of_range), 1},
    Invocation{"below_int_min", {"-d", "-2147483649"}, "", refused_decimal("-2147483649", out_of_range), 1},
    Invocation{"sign_alone", {"-d", "-"}, "", refused_decimal("-", "brak cyfr"), 1},
    Invocation{"two_signs", {"-d", "+-5"}, "", refused_decimal("+-5", not_a_digit("-")), 1},
    Invocation{"not_a_binary_digit", {"-b", "102"}, "", refused_binary("102", not_a_binary_digit("2")), 1},
    Invocation{"eleven_binary_digits", {"-b", "11111111111"}, "", refused_binary("11111111111", "najwyzej 10 cyfr"), 1},
    Invocation{"empty_binary", {"-b", ""}, "", refused_binary("", "pusty napis"), 1},
    Invocation{"negative_binary", {"-b", "-1"}, "", refused_binary("-1", not_a_binary_digit("-")), 1},
    Invocation{"decimal_digit_in_binary", {"-b", "12"}, "", refused_binary("12", not_a_binary_digit("2")), 1},
    // The first reason that applies: a wrong digit before too many digits.
    Invocation{"eleven_characters_with_a_wrong_one", {"-b", "11111111112"}, "",
               refused_binary("11111111112", not_a_binary_digit("2")), 1},
    Invocation{"decimal_comma", {"-d", "1,5"}, "", refused_decimal("1,5", not_a_digit(",")), 1},
    Invocation{"plus_alone", {"-d", "+"}, "", refused_decimal("+", "brak cyfr"), 1},
    Invocation{"wrong_character_before_the_range", {"-d", "99999999999x"}, "",
               refused_decimal("99999999999x", not_a_digit("x")), 1},
    Invocation{"control_character_shown_in_caret_notation", {"-d", "\x1b[2J"}, "",
               refused_decimal("^[[2J", not_a_digit("^[")), 1},
    Invocation{"fullwidth_digits", {"-d", fullwidth_13}, "", refused_decimal(fullwidth_13, not_a_digit("\xef\xbc\x91")), 1},
    Invocation{"polish_letter_shown_as_itself", {"-d", l_with_stroke}, "",
               refused_decimal(l_with_stroke, not_a_digit(l_with_stroke)), 1},
    Invocation{"others_still_converted_in_order", {"-d", "1", "-b", "2", "-d", "3"},
               "000000001\n000000011\n", refused_binary("2", not_a_binary_digit("2")), 1}),
    CaseName());
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(UsageErrors, CommandLine, testing::Values(
    Invocation{"operand", {"foo"}, "", "zamieniacz: nadmiarowy argument: 'foo'\n" + try_help, 2},
    Invocation{"operand_after_a_conversion", {"-d", "1", "extra"}, "",
               "zamieniacz: nadmiarowy argument: 'extra'\n" + try_help, 2},
    Invocation{"unknown_short_option", {"-x"}, "", "zamieniacz: nieznana opcja: '-x'\n" + try_help, 2},
    Invocation{"unknown_long_option", {"--foo"}, "", "zamieniacz: nieznana opcja: '--foo'\n" + try_help, 2},
    Invocation{"missing_value", {"-d"}, "", "zamieniacz: opcja wymaga wartosci: '-d'\n" + try_help, 2},
    Invocation{"missing_long_value", {"--binary"}, "",
               "zamieniacz: opcja wymaga wartosci: '--binary'\n" + try_help, 2},
    Invocation{"value_for_an_option_without_one", {"--help=3"}, "",
               "zamieniacz: opcja nie przyjmuje wartosci: '--help=3'\n" + try_help, 2},
    Invocation{"missing_value_inside_a_cluster", {"-hd"}, "",
               "zamieniacz: opcja wymaga wartosci: '-d'\n" + try_help, 2},
    Invocation{"operand_after_end_of_options", {"--", "--"}, "",
               "zamieniacz: nadmiarowy argument: '--'\n" + try_help, 2},
    // The unknown letter is inside its cluster, so getopt has not passed
    // that argument yet: the one before it must not be named.
    Invocation{"unknown_letter_inside_a_cluster_after_a_long_option", {"--help", "-xh"}, "",
               "zamieniacz: nieznana opcja: '-x'\n" + try_help, 2},
    Invocation{"unknown_letter_inside_a_cluster_after_a_long_value", {"--decimal=5", "-xh"}, "",
               "zamieniacz: nieznana opcja: '-x'\n" + try_help, 2},
    Invocation{"unknown_letter_inside_a_cluster_after_a_short_one", {"-hx"}, "",
               "zamieniacz: nieznana opcja: '-x'\n" + try_help, 2},
    Invocation{"fullwidth_dash", {fullwidth_dash_d, "5"}, "",
               "zamieniacz: nadmiarowy argument: '" + fullwidth_dash_d + "'\n" + try_help, 2},
    Invocation{"hyphen_for_a_dash", {hyphen_d, "5"}, "",
               "zamieniacz: nadmiarowy argument: '" + hyphen_d + "'\n" + try_help, 2},
    Invocation{"minus_sign_for_a_dash", {minus_sign_d, "5"}, "",
               "zamieniacz: nadmiarowy argument: '" + minus_sign_d + "'\n" + try_help, 2},
    Invocation{"fullwidth_letter_in_a_long_option", {fullwidth_d_ecimal}, "",
               "zamieniacz: nieznana opcja: '" + fullwidth_d_ecimal + "'\n" + try_help, 2},
    // A letter beyond ASCII is named whole, not by the first of its bytes.
    Invocation{"letter_beyond_ascii", {"-" + l_with_stroke}, "",
               "zamieniacz: nieznana opcja: '-" + l_with_stroke + "'\n" + try_help, 2},
    Invocation{"letter_beyond_ascii_inside_a_cluster", {"-s" + l_with_stroke}, "",
               "zamieniacz: nieznana opcja: '-" + l_with_stroke + "'\n" + try_help, 2},
    // A '-' in a cluster is named alone: "--" would read as the end of the
    // options.
    Invocation{"dash_inside_a_cluster", {"-s-"}, "", "zamieniacz: nieznana opcja: '-'\n" + try_help, 2},
    Invocation{"dash_after_a_letter_of_help", {"-h-"}, "", "zamieniacz: nieznana opcja: '-'\n" + try_help, 2},
    // Where a value or an earlier fault comes first, the dash is no letter.
    Invocation{"dash_in_a_value_in_the_cluster", {"-d-5"}, "111111011\n", "", 0},
    Invocation{"dash_in_a_value_of_its_own", {"--dec", "-s-"}, "", refused_decimal("-s-", not_a_digit("s")), 1},
    Invocation{"unknown_letter_before_the_dash", {"-x-"}, "", "zamieniacz: nieznana opcja: '-x'\n" + try_help, 2},
    Invocation{"unknown_long_option_before_the_dash", {"--foo", "-s-"}, "", "zamieniacz: nieznana opcja: '--foo'\n" + try_help, 2},
    Invocation{"value_for_a_flag_before_the_dash", {"--steps=1", "-s-"}, "", "zamieniacz: opcja nie przyjmuje wartosci: '--steps=1'\n" + try_help, 2},
    Invocation{"empty_argument", {""}, "", "zamieniacz: nadmiarowy argument: ''\n" + try_help, 2},
    Invocation{"empty_argument_before_an_unknown_letter", {"-s", "", "-x"}, "", "zamieniacz: nieznana opcja: '-x'\n" + try_help, 2},
    Invocation{"dash_after_the_end_of_options", {"-s", "--", "-s-"}, "", "zamieniacz: nadmiarowy argument: '-s-'\n" + try_help, 2},
    Invocation{"fullwidth_digit", {"-\xef\xbc\x91"}, "",
               "zamieniacz: nieznana opcja: '-\xef\xbc\x91'\n" + try_help, 2},
    Invocation{"emoji", {"-\xf0\x9f\x98\x80"}, "",
               "zamieniacz: nieznana opcja: '-\xf0\x9f\x98\x80'\n" + try_help, 2},
    // getopt_long calls these unknown; the candidates come in alphabetical order.
    Invocation{"ambiguous_prefix", {"--s"}, "",
               "zamieniacz: niejednoznaczna opcja: '--s' (pasuje do --seed, --set, --sheet, --steps)\n" + try_help, 2},
    Invocation{"ambiguous_prefix_with_a_value", {"-p", "--s=1"}, "",
               "zamieniacz: niejednoznaczna opcja: '--s=1' (pasuje do --seed, --set, --sheet, --steps)\n" + try_help, 2},
    Invocation{"empty_name_is_no_prefix", {"--=3"}, "", "zamieniacz: nieznana opcja: '--=3'\n" + try_help, 2},
    Invocation{"usage_error_after_valid_values_writes_nothing", {"-d", "5", "-b", "1", "-q"}, "",
               "zamieniacz: nieznana opcja: '-q'\n" + try_help, 2}),
    CaseName());

// --set names the set whole, as a board line: read as the question of the
// set reads one, refused in its words, on a line of their own.
INSTANTIATE_TEST_SUITE_P(SetLine, CommandLine, testing::Values(
    Invocation{"with_the_seed_as_well", {"--sheet", "--set=7", "--seed=7"}, "",
               "zamieniacz: opcja '--set' podaje caly zestaw: bez '--seed'\n" + try_help, 2},
    Invocation{"with_an_option_of_the_set_as_well", {"--answers", "--kinds=bin", "--set=7 --tasks=2"}, "",
               "zamieniacz: opcja '--set' podaje caly zestaw: bez '--kinds'\n" + try_help, 2},
    Invocation{"alone", {"--set=7"}, "",
               "zamieniacz: opcja '--set' wymaga opcji '-p', '--answers' albo '--sheet'\n" + try_help, 2},
    Invocation{"blank_for_a_key", {"--answers", "--set=  "}, "",
               "zamieniacz: --set: brak numeru zestawu, np. --set='7 --width=8'\n" + try_help, 2},
    Invocation{"blank_for_the_results", {"--results", "--set="}, "",
               "zamieniacz: --set: brak numeru zestawu, np. --set='7 --width=8'\n" + try_help, 2},
    Invocation{"a_wrong_value", {"--sheet", "--set=7 --width=3"}, "",
               "zamieniacz: --set: niepoprawny wiersz zestawu\n"
               "Niepoprawna wartosc opcji '--width': '3' (liczba od 4 do 9).\n" + try_help, 2},
    Invocation{"two_numbers", {"--sheet", "--set=Zestaw: 7 8"}, "",
               "zamieniacz: --set: niepoprawny wiersz zestawu\nDwa numery zestawu: '7' i '8'.\n" + try_help, 2},
    Invocation{"an_option_not_of_the_set", {"--answers", "--set=7 --steps"}, "",
               "zamieniacz: --set: niepoprawny wiersz zestawu\n"
               "Zestaw nie ma opcji '--steps'; ma: --tasks, --width, --kinds, --pupil.\n" + try_help, 2},
    // A control character typed into the line is shown, not sent.
    Invocation{"a_control_character", {"--answers", "--set=7 \x1b[2J"}, "",
               "zamieniacz: --set: niepoprawny wiersz zestawu\n"
               "Dwa numery zestawu: '7' i '^[[2J'.\n" + try_help, 2},
    Invocation{"a_pupil_in_it_with_pupils", {"--sheet", "--pupils=1-2", "--set=7 --pupil=3"}, "",
               "zamieniacz: opcji '--pupil' nie mozna laczyc z '--pupils'\n" + try_help, 2}),
    CaseName());
// clang-format on

// The line gives what --seed and the set's options give, whatever its form.
TEST(CommandLine, SetLineIsTheSetOfItsNumberAndOptions)
{
    const std::vector<std::string> same = {"--seed=7", "--width=5", "--kinds=bin,dec", "--tasks=3"};
    for (const char* const line :
         {"7 --width=5 --kinds=bin,dec --tasks=3", "Zestaw: 7 --tasks=3 --width=5 --kinds=bin,dec",
          "  --kin bin,dec --seed=7 --wid=5 --tasks 3  "}) {
        for (const std::vector<std::string>& asked : std::vector<std::vector<std::string>>{
                 {"--sheet"}, {"--answers", "-s"}, {"--sheet", "--pupils=3-4"}}) {
            std::vector<std::string> by_line = asked;
            by_line.push_back(std::string("--set=") + line);
            std::vector<std::string> by_options = asked;
            by_options.insert(by_options.end(), same.begin(), same.end());
            const Finished run = run_with_arguments(by_line);
            EXPECT_EQ(run.status, 0) << line;
            EXPECT_EQ(run.output, run_with_arguments(by_options).output) << line;
            EXPECT_NE(run.output, "") << line;
        }
    }
}

// The usage text, whole: what it says is checked here, with every change.
const std::string usage_text =
    "Uzycie: zamieniacz [OPCJA]...\n"
    "Zamienia liczbe calkowita z zapisu dziesietnego na dwojkowy i odwrotnie.\n"
    "Bez opcji pokazuje menu i po kazdym wyniku czeka na nacisniecie dowolnego\n"
    "klawisza.\n"
    "\n"
    "  -d, --decimal=LICZBA  wypisuje dziewiec najmlodszych bitow liczby\n"
    "                        dziesietnej (32-bitowej, ze znakiem)\n"
    "  -b, --binary=LICZBA   wypisuje wartosc dziesietna liczby dwojkowej\n"
    "                        (od 1 do 10 cyfr 0 i 1)\n"
    "  -s, --steps           przed kazdym wynikiem pokazuje obliczenia krok\n"
    "                        po kroku; bez -d i -b uruchamia menu z obliczeniami\n"
    "  -p, --practice        cwiczenia: zadania do samodzielnego rozwiazania,\n"
    "                        sprawdzenie odpowiedzi, obliczenia przy kazdym\n"
    "                        bledzie, wynik i kod wyniku dla nauczyciela; na\n"
    "                        terminalu bez --seed najpierw pyta o numer\n"
    "                        zestawu i o numer w dzienniku\n"
    "      --tasks=N         liczba zadan (od 1 do 100, domyslnie 10)\n"
    "      --width=N         liczba bitow w zadaniach i w wynikach -d i -b (od 4\n"
    "                        do 9, domyslnie 9)\n"
    "      --kinds=LISTA     rodzaje zadan, po przecinku, zadawane po kolei\n"
    "                        (domyslnie bin,dec,u2): bin z dziesietnego na\n"
    "                        dwojkowy, dec z dwojkowego na dziesietny, u2 liczba\n"
    "                        ujemna w kodzie U2, u2dec z kodu U2 na dziesietny\n"
    "      --pupil=N         numer ucznia w dzienniku (od 1 do 99): kazdy numer\n"
    "                        daje inne liczby w zadaniach tego samego zestawu\n"
    "      --seed=N          numer zestawu zadan (od 0 do 4294967295): ten sam\n"
    "                        numer z tymi samymi opcjami daje te same zadania\n"
    "      --answers         z --seed: wypisuje zadania zestawu z odpowiedziami,\n"
    "                        z -s takze z obliczeniami\n"
    "      --sheet           z --seed: wypisuje zadania zestawu bez odpowiedzi,\n"
    "                        do wydruku\n"
    "      --pupils=A-B      z --answers albo --sheet: czesc dla kazdego ucznia\n"
    "                        o numerze od A do B (arkusze na osobnych stronach)\n"
    "      --set=WIERSZ      zestaw jak wiersz z tablicy, np. --set='7 --width=8'\n"
    "                        (zamiast --seed i opcji zestawu)\n"
    "      --results         z --seed: czyta kody wyniku uczniow, jeden w wierszu,\n"
    "                        i wypisuje tabele wynikow klasy\n"
    "  -h, --help            wypisuje ten opis i konczy dzialanie\n"
    "  -V, --version         wypisuje wersje i konczy dzialanie\n"
    "\n"
    "Opcje -d i -b mozna powtarzac; liczby sa zamieniane w podanej kolejnosci.\n"
    "\n"
    "Na lekcji nauczyciel drukuje arkusze (--sheet) i klucze (--answers) jednego\n"
    "zestawu dla klasy (np. --pupils=1-30) i pisze na tablicy wiersz zestawu\n"
    "bez numeru ucznia, np. 'Zestaw: 7 --width=8'. Uczen uruchamia cwiczenia,\n"
    "wpisuje '7 --width=8' i swoj numer w dzienniku, a na koncu podaje kod\n"
    "wyniku. Kody, jeden w wierszu, czyta\n"
    "'zamieniacz --results --seed=7 --width=8'; kazdy uczen ma inne liczby.\n"
    "\n"
    "Przyklad: zamieniacz -s -b 101\n"
    "  101(2) = 1*2^2 + 0*2^1 + 1*2^0 = 4 + 0 + 1 = 5(10)\n"
    "  5\n"
    "\n"
    "Kod wyjscia:\n"
    "  0  wszystko sie udalo (w menu: wybor 0 albo koniec danych)\n"
    "  1  niepoprawna liczba, niepoprawny kod wyniku, blad odczytu albo blad zapisu\n"
    "  2  niepoprawne wywolanie\n";

// Every message of a wrong command line fits an 80-column window, however
// long the word it names: the word is cut.
TEST(CommandLine, MessagesFitSeventyNineColumns)
{
    const std::string long_word(40, '7');
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
             {"-d", long_word},
             {"-d", "2147483648"},
             {"-b", long_word},
             {"-b", "1" + long_word},
             {"-p", "--kinds=bin,bin,dec,dec,u2,u2,u2dec"},
             {"-p", "--seed=" + long_word},
             {"-p", "--tasks=" + long_word},
             {"-p", "--width=" + long_word},
             {"-p", "--pupil=" + long_word},
             {"--sheet", "--seed=1", "--pupils=" + long_word},
             {"--" + long_word},
             {long_word},
             {"--width=5"},
             {"--results", "--seed=1", "--pupils=1-2"},
             {"--answers", "--seed=1", "--pupils=1-3", "--pupil=2"},
             {"--sheet", "--set=1 --" + long_word},
             {"--sheet", "--set=" + long_word},
             {"--sheet", "--set=1 --kinds=" + long_word}}) {
        const Finished run = run_with_arguments(arguments);
        EXPECT_NE(run.status, 0) << arguments[0];
        for (const std::string& line : lines_of(run.errors)) {
            EXPECT_LE(line.size(), 79U) << line;
        }
    }
}

TEST(CommandLine, HelpIsTheUsageTextOnStandardOutput)
{
    // "--he" is an abbreviation: getopt_long accepts a prefix that fits a single long option, and
    // --help is the only one in the usage text that starts so. A new option beginning with "he"
    // would make it ambiguous and fail this loop.
    for (const char* help : {"-h", "--help", "--he"}) {
        const Finished run = run_with_arguments({help});
        EXPECT_EQ(run.status, 0) << help;
        EXPECT_EQ(run.errors, "") << help;
        EXPECT_EQ(run.output, with_line_breaks_of_the_program(usage_text)) << help;
    }
}

TEST(CommandLine, VersionIsTheProjectsVersion)
{
    for (const char* version : {"-V", "--version"}) {
        const Finished run = run_with_arguments({version});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.errors, "");
        // The version macro is joined to its neighbours as adjacent literals, so the build must
        // define it as a quoted string. The first line is compared exactly, and the text after it
        // is only searched for a few phrases. If the output is shorter than the line, substr
        // returns what there is and the comparison fails without throwing.
        const std::string first_line =
            with_line_breaks_of_the_program("zamieniacz " ZAMIENIACZ_VERSION "\n");
        EXPECT_EQ(run.output.substr(0, first_line.size()), first_line);
        EXPECT_NE(run.output.find("Copyright (c) 2026 Tolvek"), std::string::npos);
        EXPECT_NE(run.output.find("MIT"), std::string::npos);
    }
}

// An unknown letter first in the first argument: a guess at the argument
// before it would read the program's name, here empty, past its end.
TEST(CommandLine, UnknownLetterIsNamedWhateverTheProgramIsCalled)
{
    // The execl below starts command[0] itself with a chosen argv. With a launcher in front,
    // command[0] would be the launcher and not the program under test, so the case is skipped.
    const std::vector<std::string> command = program_command();
    if (command.size() != 1) {
        GTEST_SKIP() << "the program is started through another program";
    }
    // A successful execl does not return, so the program runs with the argv given here: an empty
    // name, then "-xh". The list must end with a null of pointer type, as a variadic call does not
    // convert a bare null constant to char*.
    const Finished run = run_with_input(
        command, "",
        child_set_up([&] { execl(command[0].c_str(), "", "-xh", static_cast<char*>(nullptr)); }));
    EXPECT_EQ(run.errors, "zamieniacz: nieznana opcja: '-x'\n" + try_help);
    EXPECT_EQ(run.status, 2);
}

// A message names the value as the dialogue shows a word, by the user's
// character set: in ISO-8859-2 the 0x9B after the letter is CSI to the
// terminal, and is shown in caret notation; the character named is the
// letter alone, one byte there (read as UTF-8, C4 9B would be one).
TEST(CommandLine, RefusedValueIsShownByTheCharacterSetOfTheLocale)
{
    const char* const locale = "pl_PL.ISO-8859-2";
    if (!locale_installed(locale)) {
        GTEST_SKIP() << "the locale " << locale << " is not on this machine";
    }
    std::vector<std::string> command = program_command();
    command.insert(command.end(), {"-d", "\xc4\x9b"
                                         "31mX"});
    const Finished run =
        run_with_input(command, "", child_set_up([locale] { setenv("LC_ALL", locale, 1); }));
    EXPECT_EQ(run.errors, refused_decimal("\xc4M-^[31mX", not_a_digit("\xc4")));
    EXPECT_EQ(run.status, 1);
}

struct InTheSet : NamedCase {
    std::string locale;
    std::string letter;  // one character of the set
    std::vector<std::string> arguments;
    std::string errors;
    int status;
};

class CommandLineInLocale : public testing::TestWithParam<InTheSet> {};

// A character of a multibyte set is named whole, as the locale's set reads
// it, not by the first of its bytes: あ is A4 A2 in EUC-JP, 中 D6 D0 in GBK.
TEST_P(CommandLineInLocale, NamesACharacterWhole)
{
    const InTheSet& in = GetParam();
    if (!locale_installed(in.locale)) {
        GTEST_SKIP() << "the locale " << in.locale << " is not on this machine";
    }
    if (!reads_as_one_character(in.locale, in.letter)) {
        GTEST_SKIP() << "the C library here cannot read the character set of " << in.locale;
    }
    std::vector<std::string> command = program_command();
    command.insert(command.end(), in.arguments.begin(), in.arguments.end());
    const std::string locale = in.locale;
    const Finished run = run_with_input(
        command, "", child_set_up([locale] { setenv("LC_ALL", locale.c_str(), 1); }));
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(run.errors, with_line_breaks_of_the_program(in.errors));
    EXPECT_EQ(run.status, in.status);
}

const std::string hiragana_a = "\xa4\xa2";  // あ in EUC-JP
const std::string middle = "\xd6\xd0";      // 中 in GBK

// clang-format off
INSTANTIATE_TEST_SUITE_P(Sets, CommandLineInLocale, testing::Values(
    InTheSet{"euc_jp_decimal", "ja_JP.EUC-JP", hiragana_a, {"-d", hiragana_a}, refused_decimal(hiragana_a, not_a_digit(hiragana_a)), 1},
    InTheSet{"euc_jp_binary", "ja_JP.EUC-JP", hiragana_a, {"-b", "1" + hiragana_a}, refused_binary("1" + hiragana_a, not_a_binary_digit(hiragana_a)), 1},
    InTheSet{"euc_jp_option", "ja_JP.EUC-JP", hiragana_a, {"-" + hiragana_a}, "zamieniacz: nieznana opcja: '-" + hiragana_a + "'\n" + try_help, 2},
    InTheSet{"euc_jp_option_in_a_cluster", "ja_JP.EUC-JP", hiragana_a, {"-s" + hiragana_a}, "zamieniacz: nieznana opcja: '-" + hiragana_a + "'\n" + try_help, 2},
    InTheSet{"gbk_decimal", "zh_CN.GBK", middle, {"-d", middle}, refused_decimal(middle, not_a_digit(middle)), 1},
    InTheSet{"gbk_option", "zh_CN.GBK", middle, {"-" + middle}, "zamieniacz: nieznana opcja: '-" + middle + "'\n" + try_help, 2},
    // A byte that starts no character of the set is named alone.
    InTheSet{"euc_jp_stray_byte", "ja_JP.EUC-JP", hiragana_a, {"-d", "\xa4" "1"}, refused_decimal("\xa4" "1", not_a_digit("\xa4")), 1}),
    CaseName());
// clang-format on

// On one stream, as `2>&1` puts them, a refusal stands between the results
// before and after it.
TEST(CommandLine, RefusalStaysInItsPlaceAmongTheResults)
{
    std::vector<std::string> command = program_command();
    command.insert(command.end(), {"-d", "1", "-b", "2", "-d", "3"});
    // After dup2 both descriptors lead to the same place, so run.output holds results and messages
    // in the order they were written. If results stayed in a buffer while the refusal went out
    // directly, the message would come before 000000001 and the comparison would fail.
    const Finished run =
        run_with_input(command, "", child_set_up([] { dup2(STDOUT_FILENO, STDERR_FILENO); }));
    EXPECT_EQ(run.output,
              with_line_breaks_of_the_program(
                  "000000001\n" + refused_binary("2", not_a_binary_digit("2")) + "000000011\n"));
    EXPECT_EQ(run.status, 1);
}

// The values of a lesson, and the words the dialogue reads only in part.
const std::vector<std::string> decimal_values = {
    "13", "0",    "255",  "256",  "511",  "512",   "1000",        "-1",
    "-5", "-255", "-256", "-257", "-512", "-1000", "-2147483648", "2147483647"};
const std::vector<std::string> binary_numerals = {"101", "0", "1", "0101", "1111111111"};
// Words that -b would refuse, so they are used for the dialogue alone. They cover the branches of
// binary_working: "12" is read as 1 and stops at the 2, "x1" has no leading digit, and
// "1010101010x" is eleven characters long, so it is turned away for its length before its digits
// are looked at.
const std::vector<std::string> binary_words = {"12",    "2",         "x1",          "01x",
                                               "1\x01", "1\xc5\x82", "11111111111", "1010101010x"};
// These reach different branches of taken_value: "12abc" gives 12 with a note on the 'a', "-1x"
// gives -1, "abc" gives 0 because no number starts it, and "99999999999" gives 0 because it is
// beyond 32 bits.
const std::vector<std::string> decimal_words = {"12abc", "1,5", "abc", "-1x", "99999999999"};

// With -s, each value's block is the core's working and the result, apart
// from the next by an empty line; a refused value has its message and no
// block.
TEST(CommandLine, StepsWriteTheWorkingOfEachValueBeforeItsResult)
{
    std::vector<std::string> arguments = {"--steps"};
    std::string expected;
    const auto add = [&](Notation typed_in, const std::string& value) {
        arguments.insert(arguments.end(), {typed_in == Notation::decimal ? "-d" : "-b", value});
        expected += (expected.empty() ? "" : "\n") + conversion_working(typed_in, value) +
                    convert(typed_in, value) + "\n";
    };
    for (const std::string& value : decimal_values) {
        add(Notation::decimal, value);
    }
    arguments.insert(arguments.end(), {"-d", "x"});
    for (const std::string& numeral : binary_numerals) {
        add(Notation::binary, numeral);
    }
    const Finished run = run_with_arguments(arguments);
    EXPECT_EQ(run.output, with_line_breaks_of_the_program(expected));
    EXPECT_EQ(run.errors, with_line_breaks_of_the_program(refused_decimal("x", not_a_digit("x"))));
    EXPECT_EQ(run.status, 1);
}

// The dialogue with its working: after the number, the core's working of the
// word as read, between the two empty lines and the result line.
// With --width the working is on those bits, and ends with the result: the
// code on them, or the value read in U2 too where the numeral fills them.
TEST(CommandLine, StepsOnTheBitsOfTheWidth)
{
    const Finished run =
        run_with_arguments({"-s", "--width=5", "-d", "-5", "-b", "10101", "-b", "101"});
    EXPECT_EQ(run.output, with_line_breaks_of_the_program(
                              conversion_working(Notation::decimal, "-5", 5) + "11011\n\n" +
                              conversion_working(Notation::binary, "10101", 5) + "21\n\n" +
                              conversion_working(Notation::binary, "101", 5) + "5\n"));
    EXPECT_NE(run.output.find("W kodzie U2 ten sam zapis oznacza -11."), std::string::npos);
    EXPECT_EQ(run.output.find("oznacza 5"), std::string::npos);
    EXPECT_EQ(run.status, 0);
}

TEST(CommandLine, StepsAloneHoldTheDialogueWithItsWorking)
{
    const std::string& menu = dialogue_text::menu;
    std::string input = "\n";
    std::string expected = dialogue_text::banner + "\n" + menu;
    // The menu's line of each notation: " 1. Dziesietnym", " 2. Dwojkowym".
    const auto add = [&](Notation typed_in, const std::vector<std::string>& words) {
        for (const std::string& word : words) {
            input += (typed_in == Notation::decimal ? "1\n" : "2\n") + word + "\n";
            expected += dialogue_text::number_prompt + "\n\n";
            expected += conversion_working(typed_in, word);
            expected += word + " = " + convert(typed_in, word) + "\n";
            expected += menu;
        }
    };
    add(Notation::decimal, decimal_words);
    add(Notation::decimal, decimal_values);
    add(Notation::binary, binary_words);
    add(Notation::binary, binary_numerals);
    std::vector<std::string> command = program_command();
    command.push_back("--steps");
    const Finished run = run_with_input(command, input + "0\n");
    EXPECT_EQ(run.output, with_line_breaks_of_the_program(expected + "\n"));
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(run.status, 0);
}

// Windows console programs take "/?" alone for their help; anywhere else it
// is an operand like any other.
TEST(CommandLine, HelpAsSlashQuestionMarkOnWindowsOnly)
{
    const Finished run = run_with_arguments({"/?"});
    // The platform is told by the program's own line ends: if "\n" becomes "\r\n", the program
    // under test is a Windows one. This also holds when the tests themselves run elsewhere.
    if (with_line_breaks_of_the_program("\n") == "\r\n") {
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.output, with_line_breaks_of_the_program(usage_text));
        EXPECT_EQ(run_with_arguments({"/?", "-d", "1"}).status, 2) << "only alone";
    } else {
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.errors, "zamieniacz: nadmiarowy argument: '/?'\n" + try_help);
    }
}

// A lead byte that ends its argument is named alone, though the next
// argument holds it with its continuation. Windows passes no bytes that are
// not characters: there the byte is U+FFFD before the program sees it.
TEST(CommandLine, StrayLeadByteIsNamedAloneBeforeAnArgumentThatContinuesIt)
{
    const Finished run = run_with_arguments({"-\xc4", "x\xc4\x85"});
    // Both alternatives are UTF-8 text for the same place in the message: the three bytes of
    // U+FFFD on Windows, the single byte as it was passed elsewhere.
    const std::string named =
        with_line_breaks_of_the_program("\n") == "\r\n" ? "\xef\xbf\xbd" : "\xc4";
    EXPECT_EQ(run.errors, with_line_breaks_of_the_program("zamieniacz: nieznana opcja: '-" + named +
                                                          "'\n" + try_help));
    EXPECT_EQ(run.status, 2);
}

// A byte beyond ASCII that begins no character is named alone, as it is,
// inside a cluster too, where it wins over --help, and nothing goes to
// standard output (on Windows the byte is U+FFFD before the program sees it).
TEST(CommandLine, StrayByteBeyondAsciiIsNamedAlone)
{
    const std::string named =
        with_line_breaks_of_the_program("\n") == "\r\n" ? "\xef\xbf\xbd" : "\xb1";
    const std::string message = with_line_breaks_of_the_program(
        std::string("zamieniacz: nieznana opcja: '-").append(named).append("'\n").append(try_help));
    for (const char* const argument : {"-\xb1", "-h\xb1"}) {
        const Finished run = run_with_arguments({argument});
        EXPECT_EQ(run.errors, message);
        EXPECT_EQ(run.output, "");
        EXPECT_EQ(run.status, 2);
    }
}

// The conversion stands before --help and still must not be printed, so the options have to be
// read to the end before any result is written. 000000101 is 5 on nine bits; the usage text does
// not contain that string, so finding it would mean the conversion ran.
TEST(CommandLine, HelpWinsOverConversions)
{
    const Finished run = run_with_arguments({"-d", "5", "--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output.find("000000101"), std::string::npos);
}

// For any value the command line accepts, it prints what the dialogue shows:
// both go through convert().
TEST(CommandLine, PrintsWhatConvertNumberReturnsForRandomValues)
{
    std::mt19937 random(20261222);
    std::uniform_int_distribution<std::int32_t> any_int(INT32_MIN, INT32_MAX);
    std::uniform_int_distribution<int> length(1, 10);
    std::uniform_int_distribution<int> bit(0, 1);
    std::vector<std::string> arguments;
    std::string expected;
    for (int value = 0; value < 300; ++value) {
        std::string decimal = std::to_string(any_int(random));
        std::string binary;
        for (int digit = length(random); digit > 0; --digit) {
            binary += static_cast<char>('0' + bit(random));
        }
        expected +=
            convert(Notation::decimal, decimal) + "\n" + convert(Notation::binary, binary) + "\n";
        arguments.insert(arguments.end(), {"-d", decimal, "--binary=" + binary});
    }
    const Finished run = run_with_arguments(arguments);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(run.output, with_line_breaks_of_the_program(expected));
}

TEST(CommandLine, WriteErrorIsReportedWithStatusOne)
{
    for (const std::vector<std::string>& arguments :
         std::vector<std::vector<std::string>>{{"-d", "13"}, {"--help"}, {"--version"}}) {
        std::vector<std::string> command = program_command();
        command.insert(command.end(), arguments.begin(), arguments.end());
        // Writes to /dev/full fail with ENOSPC, as on a full disk. Output as short as one result
        // may sit in a buffer until it is flushed, so the failure can appear as late as the last
        // flush, and the program must notice it there too. Standard error is left alone, so the
        // message can still be read.
        const Finished run = run_with_input(command, "", child_set_up([] {
                                                const int full = open("/dev/full", O_WRONLY);
                                                dup2(full, STDOUT_FILENO);
                                                close(full);
                                            }));
        EXPECT_EQ(run.status, 1) << arguments[0];
        EXPECT_EQ(run.errors, "zamieniacz: blad zapisu: No space left on device\n") << arguments[0];
    }
}

}  // namespace
