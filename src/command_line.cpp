// SPDX-License-Identifier: MIT
#include "command_line.hpp"

#include "console.hpp"
#include "conversion.hpp"
#include "output.hpp"
#include "stream_errors.hpp"
#include "visible_text.hpp"
#include "working.hpp"

#include <getopt.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

constexpr int status_refused = 1;
constexpr int status_usage = 2;

const char usage[] =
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
    "                        bledzie i wynik; na terminalu bez --seed najpierw\n"
    "                        pyta o numer zestawu\n"
    "      --tasks=N         liczba zadan (od 1 do 100, domyslnie 10)\n"
    "      --width=N         liczba bitow w zadaniach (od 4 do 9, domyslnie 9)\n"
    "      --kinds=LISTA     rodzaje zadan, po przecinku, zadawane po kolei\n"
    "                        (domyslnie bin,dec,u2): bin z dziesietnego na\n"
    "                        dwojkowy, dec z dwojkowego na dziesietny, u2 liczba\n"
    "                        ujemna w kodzie U2, u2dec z kodu U2 na dziesietny\n"
    "      --seed=N          numer zestawu zadan (od 0 do 4294967295): ten sam\n"
    "                        numer z tymi samymi opcjami daje te same zadania\n"
    "      --answers         z --seed: wypisuje zadania zestawu z odpowiedziami,\n"
    "                        z -s takze z obliczeniami\n"
    "      --sheet           z --seed: wypisuje zadania zestawu bez odpowiedzi,\n"
    "                        do wydruku\n"
    "  -h, --help            wypisuje ten opis i konczy dzialanie\n"
    "  -V, --version         wypisuje wersje i konczy dzialanie\n"
    "\n"
    "Opcje -d i -b mozna powtarzac; liczby sa zamieniane w podanej kolejnosci.\n"
    "\n"
    "Na lekcji nauczyciel drukuje zadania (--sheet) i klucz (--answers) jednego\n"
    "zestawu i pisze na tablicy ostatni wiersz klucza, np. 'Zestaw: 7 --width=8'.\n"
    "Uczniowie uruchamiaja cwiczenia i na pytanie o numer zestawu wpisuja\n"
    "'7 --width=8'.\n"
    "\n"
    "Przyklad: zamieniacz -s -b 101\n"
    "  101(2) = 1*2^2 + 0*2^1 + 1*2^0 = 4 + 0 + 1 = 5(10)\n"
    "  5\n"
    "\n"
    "Kod wyjscia:\n"
    "  0  wszystko sie udalo (w menu: wybor 0 albo koniec danych)\n"
    "  1  niepoprawna liczba, blad odczytu albo blad zapisu\n"
    "  2  niepoprawne wywolanie\n";

const char version[] = "zamieniacz " ZAMIENIACZ_VERSION "\n"
                       "Copyright (c) 2026 Tolvek\n"
                       "Licencja MIT <https://opensource.org/license/mit>\n";

// A leading ':' tells a missing value from an unknown option.
const char short_options[] = ":d:b:hVsp";
// The options with a long name only, numbered beyond every character.
enum : int {
    tasks_option = 256,
    width_option,
    kinds_option,
    seed_option,
    answers_option,
    sheet_option
};
const option long_options[] = {
    {"decimal", required_argument, nullptr, 'd'},
    {"binary", required_argument, nullptr, 'b'},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {"steps", no_argument, nullptr, 's'},
    {"practice", no_argument, nullptr, 'p'},
    {"tasks", required_argument, nullptr, tasks_option},
    {"width", required_argument, nullptr, width_option},
    {"kinds", required_argument, nullptr, kinds_option},
    {"seed", required_argument, nullptr, seed_option},
    {"answers", no_argument, nullptr, answers_option},
    {"sheet", no_argument, nullptr, sheet_option},
    {nullptr, 0, nullptr, 0},
};

// The option getopt_long refused, as the user wrote it. An unknown short
// option is named by the letter getopt reports: it may stand inside a cluster
// ("-xh"), where optind still points at the argument that holds it, or after
// it. Any other refusal is of the argument getopt has just passed.
std::string offending_option(int argc, char** argv)
{
    // getopt takes a character beyond ASCII byte by byte and reports its
    // first byte; the rest of it is still in the argument at optind.
    const auto byte = static_cast<unsigned char>(optopt);
    if (optopt != 0 && byte >= 0x80 && optind < argc) {
        const std::string_view cluster = argv[optind];
        const std::size_t at = cluster.find(static_cast<char>(byte), 1);
        const std::size_t length =
            at == std::string_view::npos ? 0 : utf8_sequence_length(cluster.substr(at));
        if (cluster.rfind('-', 0) == 0 && length > 1) {
            return "-" + std::string(cluster.substr(at, length));
        }
    }
    const bool known_letter =
        optopt >= tasks_option ||
        (optopt > 0 && optopt != ':' && std::strchr(short_options, optopt) != nullptr);
    if (optopt != 0 && !known_letter) {
        return std::string("-") + static_cast<char>(optopt);
    }
    std::string passed = argv[optind - 1];
    // A known letter refused: its value is missing ("-d" last, or "-hd"), or
    // its long name was given one it does not take ("--help=3").
    if (optopt != 0 && passed.rfind("--", 0) != 0) {
        return std::string("-") + static_cast<char>(optopt);
    }
    return passed;
}

// The long options whose names begin with what `given` names ("--s" or
// "--s=1"), in alphabetical order, when there are several and none is named
// whole: getopt_long of glibc and of mingw-w64 reports such a prefix as an
// unknown option.
std::vector<std::string_view> candidates_of(std::string_view given)
{
    if (given.rfind("--", 0) != 0) {
        return {};
    }
    const std::string_view name = given.substr(2, given.find('=') - 2);
    std::vector<std::string_view> found;
    for (const option* known = long_options; known->name != nullptr; ++known) {
        const std::string_view candidate = known->name;
        if (candidate == name) {
            return {};
        }
        if (!name.empty() && candidate.rfind(name, 0) == 0) {
            found.push_back(candidate);
        }
    }
    if (found.size() < 2) {
        return {};
    }
    std::sort(found.begin(), found.end());
    return found;
}

// What getopt_long refused, given its answer (':' or '?') and the option as
// written. "--help=3" is a known option given a value it does not take:
// glibc answers '?' and the getopt of mingw-w64 ':', so the text tells.
std::string refusal(int answer, const std::string& given)
{
    if (const std::vector<std::string_view> candidates = candidates_of(given);
        !candidates.empty()) {
        std::string text = "niejednoznaczna opcja: '" + given + "' (pasuje do";
        const char* separator = " --";
        for (const std::string_view candidate : candidates) {
            text.append(separator).append(candidate);
            separator = ", --";
        }
        return text + ")";
    }
    if (optopt != 0 && given.rfind("--", 0) == 0 && given.find('=') != std::string::npos) {
        return "opcja nie przyjmuje wartosci: '" + given + "'";
    }
    if (answer == ':') {
        return "opcja wymaga wartosci: '" + given + "'";
    }
    return "nieznana opcja: '" + given + "'";
}

// "niepoprawna wartosc opcji '--tasks': '0' (liczba od 1 do 100)".
std::string value_refused(const char* option, const char* value, std::uint64_t low,
                          std::uint64_t high)
{
    return std::string("niepoprawna wartosc opcji '") + option + "': '" + value + "' (liczba od " +
           std::to_string(low) + " do " + std::to_string(high) + ")";
}

// The options given that only a set of tasks takes.
struct SetOptionsGiven {
    bool tasks = false;
    bool width = false;
    bool kinds = false;
};

// What the practice options need of each other, once all are read; empty
// when they fit.
std::string practice_misuse(const CommandLine& request, SetOptionsGiven given)
{
    const bool set_asked = request.practice || request.answers || request.sheet;
    const char* const needs = "' wymaga opcji '-p', '--answers' albo '--sheet'";
    for (const auto& [option, is_given] :
         {std::pair{"--tasks", given.tasks}, std::pair{"--width", given.width},
          std::pair{"--kinds", given.kinds}, std::pair{"--seed", request.seed.has_value()}}) {
        if (is_given && !set_asked) {
            return std::string("opcja '") + option + needs;
        }
    }
    if (request.answers && request.sheet) {
        return "opcji '--sheet' nie mozna laczyc z '--answers'";
    }
    // Without a number a key or a sheet would match no pupil's set.
    if ((request.answers || request.sheet) && !request.seed) {
        return std::string("opcja '") + (request.answers ? "--answers" : "--sheet") +
               "' wymaga opcji '--seed'";
    }
    if (set_asked && !request.conversions.empty()) {
        const char* const option =
            request.answers ? "--answers" : (request.sheet ? "--sheet" : "-p");
        return std::string("opcji '") + option + "' nie mozna laczyc z '-d' ani z '-b'";
    }
    return {};
}

}  // namespace

namespace {

// The options and their values, the usage error the first wrong one makes;
// what they ask for is decided after.
CommandLine parsed(const std::vector<std::string>& arguments)
{
    // getopt_long takes a vector of its own to reorder, with a program name
    // first.
    std::vector<std::string> words{"zamieniacz"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> vector;
    vector.reserve(words.size() + 1);
    for (std::string& word : words) {
        vector.push_back(word.data());
    }
    vector.push_back(nullptr);
    const int argc = static_cast<int>(words.size());
    char** const argv = vector.data();

    CommandLine request;
    SetOptionsGiven given;
    std::string value_error;  // the first value of a set's option refused
    // The messages are the program's own, in its language.
    opterr = 0;
    for (int option = 0;
         (option = getopt_long(argc, argv, short_options, long_options, nullptr)) != -1;) {
        switch (option) {
        case 'd':
            request.conversions.push_back({Notation::decimal, optarg});
            break;
        case 'b':
            request.conversions.push_back({Notation::binary, optarg});
            break;
        case 'h':
            request.help = true;
            break;
        case 'V':
            request.version = true;
            break;
        case 's':
            request.steps = true;
            break;
        case 'p':
            request.practice = true;
            break;
        case tasks_option:
            given.tasks = true;
            if (const auto tasks = tasks_value(optarg)) {
                request.set_options.tasks = *tasks;
            } else if (value_error.empty()) {
                value_error = value_refused("--tasks", optarg, fewest_tasks, most_tasks);
            }
            break;
        case width_option:
            given.width = true;
            if (const auto width = width_value(optarg)) {
                request.set_options.width = *width;
            } else if (value_error.empty()) {
                value_error = value_refused("--width", optarg, narrowest_width, widest_width);
            }
            break;
        case kinds_option:
            given.kinds = true;
            if (auto kinds = kinds_value(optarg)) {
                request.set_options.kinds = std::move(*kinds);
            } else if (value_error.empty()) {
                value_error = std::string("niepoprawna wartosc opcji '--kinds': '") + optarg +
                              "' (rodzaje bin, dec, u2, u2dec po przecinku, kazdy najwyzej raz)";
            }
            break;
        case seed_option:
            if (const auto seed = seed_value(optarg)) {
                request.seed = *seed;
            } else if (value_error.empty()) {
                // Given, if wrong: not reported as missing as well.
                request.seed = 0;
                value_error = value_refused("--seed", optarg, 0, largest_seed);
            }
            break;
        case answers_option:
            request.answers = true;
            break;
        case sheet_option:
            request.sheet = true;
            break;
        default:
            request.usage_error = refusal(option, offending_option(argc, argv));
            return request;
        }
    }
    if (optind < argc) {
        request.usage_error = std::string("nadmiarowy argument: '") + argv[optind] + "'";
    } else if (!request.help && !request.version) {
        // As with -d and -b, --help and --version win over wrong values.
        request.usage_error = value_error.empty() ? practice_misuse(request, given) : value_error;
    }
    return request;
}

// A usage error wins over everything, --help and --version over the rest;
// --answers prints the key and --sheet the sheet even with -p.
Action action_of(const CommandLine& request)
{
    if (!request.usage_error.empty()) {
        return Action::usage_error;
    }
    if (request.help) {
        return Action::help;
    }
    if (request.version) {
        return Action::version;
    }
    if (request.answers) {
        return Action::answer_key;
    }
    if (request.sheet) {
        return Action::worksheet;
    }
    if (request.practice) {
        return Action::practice;
    }
    return request.conversions.empty() ? Action::dialogue : Action::conversions;
}

}  // namespace

CommandLine read_command_line(const std::vector<std::string>& arguments)
{
    CommandLine request = parsed(arguments);
    request.action = action_of(request);
    return request;
}

namespace {

const char* name_of(Notation notation)
{
    switch (notation) {
    case Notation::decimal:
        return "dziesietna";
    case Notation::binary:
        return "dwojkowa";
    }
    return "";
}

// "zamieniacz: niepoprawna liczba dwojkowa: '12' (znak '2' nie jest cyfra
// dwojkowa)": the word and why, each shown as the terminal may show it.
void refuse(const Conversion& conversion, const std::string& fault)
{
    write_error_text(std::string("zamieniacz: niepoprawna liczba ") + name_of(conversion.typed_in) +
                     ": '" + visible_on_terminal(conversion.value) + "' (" +
                     visible_on_terminal(fault) + ")\n");
}

// Each result on a line of its own; with the working, each block of working
// and result apart from the one before by an empty line, and the result its
// last line, for `tail -n 1`.
int convert_all(const std::vector<Conversion>& conversions, bool with_working)
{
    int status = 0;
    bool first_block = true;
    for (const Conversion& conversion : conversions) {
        // A value is refused rather than read as the dialogue reads a word: a
        // script that passes "12abc" has made a mistake it must hear of.
        const std::string fault = numeral_fault(conversion.typed_in, conversion.value);
        if (!fault.empty()) {
            // The results before it must come before its message.
            show_output();
            refuse(conversion, fault);
            status = status_refused;
            continue;
        }
        if (with_working) {
            std::cout << (first_block ? "" : "\n")
                      << conversion_working(conversion.typed_in, conversion.value);
            first_block = false;
        }
        std::cout << convert(conversion.typed_in, conversion.value) << '\n';
    }
    return status;
}

}  // namespace

int run_command_line(const CommandLine& request)
{
    switch (request.action) {
    case Action::usage_error:
        write_error_text("zamieniacz: " + visible_on_terminal(request.usage_error) +
                         "\nSprobuj 'zamieniacz --help'.\n");
        return status_usage;
    case Action::help:
        std::cout << usage;
        return 0;
    case Action::version:
        std::cout << version;
        return 0;
    case Action::answer_key:
        std::cout << answer_key({*request.seed, request.set_options}, request.steps);
        return 0;
    case Action::worksheet:
        std::cout << worksheet({*request.seed, request.set_options});
        return 0;
    case Action::conversions:
        return convert_all(request.conversions, request.steps);
    case Action::practice:
    case Action::dialogue:
        break;
    }
    return 0;
}
