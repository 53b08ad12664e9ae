// SPDX-License-Identifier: MIT
#include "command_line.hpp"

#include "conversion.hpp"
#include "stream_errors.hpp"
#include "visible_text.hpp"

#include <getopt.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr int status_refused = 1;
constexpr int status_usage = 2;

const char usage[] = "Uzycie: zamieniacz [OPCJA]...\n"
                     "Zamienia liczbe calkowita miedzy zapisem dziesietnym a dwojkowym.\n"
                     "Bez opcji prowadzi rozmowe: menu, liczba, wynik, klawisz i znow menu.\n"
                     "\n"
                     "  -d, --decimal=LICZBA  wypisuje dziewiec najmlodszych bitow liczby\n"
                     "                        dziesietnej (32 bity, ze znakiem)\n"
                     "  -b, --binary=LICZBA   wypisuje wartosc dziesietna liczby dwojkowej\n"
                     "                        (od 1 do 10 cyfr 0 i 1)\n"
                     "  -h, --help            wypisuje ten opis i konczy\n"
                     "  -V, --version         wypisuje wersje i konczy\n"
                     "\n"
                     "Opcje -d i -b mozna powtarzac; liczby sa zamieniane w podanej kolejnosci.\n"
                     "\n"
                     "Status wyjscia:\n"
                     "  0  wszystko sie udalo (w rozmowie: wybor 0 albo koniec danych)\n"
                     "  1  niepoprawna liczba, blad odczytu albo blad zapisu\n"
                     "  2  niepoprawne wywolanie\n";

const char version[] = "zamieniacz " ZAMIENIACZ_VERSION "\n"
                       "Copyright (c) 2026 Tolvek\n"
                       "Licencja MIT <https://opensource.org/license/mit>\n";

// One -d or -b, in the order given.
struct Conversion {
    MenuChoice direction;  // as at the menu: 1 decimal, 2 binary
    std::string value;
};

struct Request {
    bool help = false;
    bool version = false;
    std::vector<Conversion> conversions;
    std::string usage_error;  // empty when the arguments are fine
};

const option long_options[] = {
    {"decimal", required_argument, nullptr, 'd'},
    {"binary", required_argument, nullptr, 'b'},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {nullptr, 0, nullptr, 0},
};

// The option getopt_long could not take, as the user wrote it.
std::string offending_option(char** argv)
{
    if (optopt != 0 && argv[optind - 1][1] != '-') {
        return std::string("-") + static_cast<char>(optopt);
    }
    return argv[optind - 1];
}

// What getopt_long refused, given its answer (':' or '?') and the option as
// written. "--help=3" is a known option given a value it does not take:
// glibc answers '?' and the getopt of mingw-w64 ':', so the text tells.
std::string refusal(int answer, const std::string& given)
{
    if (optopt != 0 && given.rfind("--", 0) == 0 && given.find('=') != std::string::npos) {
        return "opcja nie przyjmuje wartosci: '" + given + "'";
    }
    if (answer == ':') {
        return "opcja wymaga wartosci: '" + given + "'";
    }
    return "nieznana opcja: '" + given + "'";
}

Request parse(int argc, char** argv)
{
    Request request;
    // The messages are the program's own, in its language.
    opterr = 0;
    // A leading ':' tells a missing value from an unknown option.
    for (int option = 0;
         (option = getopt_long(argc, argv, ":d:b:hV", long_options, nullptr)) != -1;) {
        switch (option) {
        case 'd':
            request.conversions.push_back({1, optarg});
            break;
        case 'b':
            request.conversions.push_back({2, optarg});
            break;
        case 'h':
            request.help = true;
            break;
        case 'V':
            request.version = true;
            break;
        default:
            request.usage_error = refusal(option, offending_option(argv));
            return request;
        }
    }
    if (optind < argc) {
        request.usage_error = std::string("nadmiarowy argument: '") + argv[optind] + "'";
    }
    return request;
}

// A value is refused rather than read as the dialogue reads a word: a script
// that passes "12abc" has made a mistake it must hear of.
bool is_whole_numeral(const Conversion& conversion)
{
    return conversion.direction == 1 ? is_decimal_numeral(conversion.value)
                                     : is_binary_numeral(conversion.value);
}

void refuse(const Conversion& conversion)
{
    const char* const kind = conversion.direction == 1 ? "dziesietna" : "dwojkowa";
    std::fprintf(stderr, "zamieniacz: niepoprawna liczba %s: '%s'\n", kind,
                 visible_text(conversion.value).c_str());
}

int convert_all(const std::vector<Conversion>& conversions)
{
    int status = 0;
    for (const Conversion& conversion : conversions) {
        if (!is_whole_numeral(conversion)) {
            // The results before it must come before its message.
            show_output();
            refuse(conversion);
            status = status_refused;
            continue;
        }
        std::cout << convert_number(conversion.direction, conversion.value) << '\n';
    }
    return status;
}

}  // namespace

int run_command_line(int argc, char** argv)
{
    const Request request = parse(argc, argv);
    if (!request.usage_error.empty()) {
        std::fprintf(stderr, "zamieniacz: %s\nSprobuj 'zamieniacz --help'.\n",
                     visible_text(request.usage_error).c_str());
        return status_usage;
    }
    if (request.help) {
        std::cout << usage;
        return 0;
    }
    if (request.version) {
        std::cout << version;
        return 0;
    }
    return convert_all(request.conversions);
}
