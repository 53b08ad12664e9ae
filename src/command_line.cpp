// SPDX-License-Identifier: MIT
#include "command_line.hpp"

#include "bits.hpp"
#include "class_results.hpp"
#include "console.hpp"
#include "conversion.hpp"
#include "output.hpp"
#include "stream_errors.hpp"
#include "texts.hpp"
#include "utf8.hpp"
#include "visible_text.hpp"
#include "working.hpp"

#include <getopt.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <istream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

constexpr int status_refused = 1;
constexpr int status_usage = 2;

// A leading ':' tells a missing value from an unknown option.
const char short_options[] = ":d:b:hVsp";
// The options with a long name only, numbered beyond every character: the
// set's options by their place in their table, then the rest.
constexpr int first_set_option = 256;
constexpr int set_option_count = static_cast<int>(std::size(set_option_specs));
enum : int {
    seed_option = first_set_option + set_option_count,
    answers_option,
    sheet_option,
    pupils_option,
    results_option,
    set_line_option,
};

// getopt_long's table: the short options' long names, the set's options
// from their table, and the rest.
const std::vector<option>& long_options()
{
    static const std::vector<option> table = [] {
        std::vector<option> options = {
            {"decimal", required_argument, nullptr, 'd'},
            {"binary", required_argument, nullptr, 'b'},
            {"help", no_argument, nullptr, 'h'},
            {"version", no_argument, nullptr, 'V'},
            {"steps", no_argument, nullptr, 's'},
            {"practice", no_argument, nullptr, 'p'},
        };
        // The names are literals, which outlive the table.
        for (const SetOptionSpec& spec : set_option_specs) {
            options.push_back({spec.name.data(), required_argument, nullptr,
                               first_set_option + static_cast<int>(spec.option)});
        }
        options.push_back({"seed", required_argument, nullptr, seed_option});
        options.push_back({"answers", no_argument, nullptr, answers_option});
        options.push_back({"sheet", no_argument, nullptr, sheet_option});
        options.push_back({"pupils", required_argument, nullptr, pupils_option});
        options.push_back({"results", no_argument, nullptr, results_option});
        options.push_back({"set", required_argument, nullptr, set_line_option});
        options.push_back({nullptr, 0, nullptr, 0});
        return options;
    }();
    return table;
}

// The option getopt_long refused, as the user wrote it. An unknown short
// option is named by the letter getopt reports: it may stand inside a cluster
// ("-xh"), where optind still points at the argument that holds it, or after
// it. Any other refusal is of the argument getopt has just passed.
std::string offending_option(int argc, char** argv)
{
    // getopt takes a character beyond ASCII byte by byte and reports its
    // first byte; the rest of it is still in the argument at optind, read
    // in the terminal's character set (あ is two bytes of EUC-JP).
    const auto byte = static_cast<unsigned char>(optopt);
    if (optopt != 0 && byte >= 0x80 && optind < argc) {
        const std::string_view cluster = argv[optind];
        const std::size_t at = cluster.find(static_cast<char>(byte), 1);
        if (cluster.rfind('-', 0) == 0 && at != std::string_view::npos) {
            return "-" + character_at(cluster, at, terminal_encoding());
        }
    }
    const bool known_letter =
        optopt >= first_set_option ||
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

// The long options a long option `word` ("--binary", "--bin=101") may name:
// the one it names whole, alone, or else each one whose name begins with
// what it gives, as getopt_long matches them.
std::vector<const option*> long_options_named(std::string_view word)
{
    const std::string_view name = word.substr(2, word.find('=') - 2);
    std::vector<const option*> found;
    for (const option& known : long_options()) {
        if (known.name == nullptr) {
            break;
        }
        const std::string_view candidate = known.name;
        if (candidate == name) {
            return {&known};
        }
        if (!name.empty() && candidate.rfind(name, 0) == 0) {
            found.push_back(&known);
        }
    }
    return found;
}

// The long options whose names begin with what `given` names ("--s" or
// "--s=1"), in alphabetical order, when there are several and none is named
// whole: getopt_long of glibc and of mingw-w64 reports such a prefix as an
// unknown option.
std::vector<std::string> candidates_of(std::string_view given)
{
    if (given.rfind("--", 0) != 0) {
        return {};
    }
    const std::vector<const option*> named = long_options_named(given);
    if (named.size() < 2) {
        return {};
    }
    std::vector<std::string> found;
    found.reserve(named.size());
    for (const option* const known : named) {
        found.push_back("--" + std::string(known->name));
    }
    std::sort(found.begin(), found.end());
    return found;
}

// Whether a cluster of short options holds a '-' among its letters ("-s-")
// before any other fault of the words. glibc's getopt reports it as an
// unknown option, mingw-w64's as the letter before it once more: found
// before getopt reads the words, it is refused the same everywhere, and
// named alone, as "--" would read as the end of the options. A value
// ("-d-5", "-d -s-") is no cluster; an unknown option before it is
// getopt's to refuse.
bool dash_among_letters(const std::vector<std::string>& arguments)
{
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        const std::string_view word = arguments[index];
        if (word == "--") {
            return false;
        }
        if (word.rfind("--", 0) == 0) {
            const std::vector<const option*> named = long_options_named(word);
            const bool has_value = word.find('=') != std::string_view::npos;
            if (named.size() != 1 || (named.front()->has_arg == no_argument && has_value)) {
                return false;
            }
            if (named.front()->has_arg == required_argument && !has_value) {
                ++index;
            }
            continue;
        }
        if (word.size() < 2 || word.front() != '-') {
            continue;
        }
        for (std::size_t at = 1; at < word.size(); ++at) {
            if (word[at] == '-') {
                return true;
            }
            const char* const letter = std::strchr(short_options + 1, word[at]);
            if (word[at] == ':' || letter == nullptr) {
                return false;
            }
            if (letter[1] == ':') {
                if (at + 1 == word.size()) {
                    ++index;
                }
                break;
            }
        }
    }
    return false;
}

// What getopt_long refused, given its answer (':' or '?') and the option as
// written. "--help=3" is a known option given a value it does not take:
// glibc answers '?' and the getopt of mingw-w64 ':', so the text tells.
std::string refusal(int answer, const std::string& written)
{
    const std::string given = cut_for_a_message(written);
    if (const std::vector<std::string> candidates = candidates_of(written); !candidates.empty()) {
        return say(Text::ambiguous_option,
                   {{"option", given}, {"candidates", joined(candidates, ", ")}});
    }
    if (optopt != 0 && written.rfind("--", 0) == 0 && written.find('=') != std::string::npos) {
        return say(Text::option_takes_no_value, {{"option", given}});
    }
    return say(answer == ':' ? Text::option_needs_value : Text::unknown_option,
               {{"option", given}});
}

// The options as given, before what they ask for is decided.
struct Flags {
    bool help = false;
    bool version = false;
    Working working = Working::hidden;
    std::vector<Conversion> conversions;
    bool practice = false;
    bool answers = false;
    bool sheet = false;
    bool results = false;
    std::optional<PupilRange> pupils;  // given wrong: the first pupil alone
    SetOptions set_options;
    std::array<bool, set_option_count> set_option_given{};  // by the table's order
    std::optional<PracticeSeed> seed;                       // none: the clock chooses the set
    std::optional<std::string> set_line;                    // --set: the set as a board line
    std::string value_error;                                // the first value refused
    std::string usage_error;                                // an option refused, or an operand
};

// A value refused is reported once all options are read: --help and
// --version still win over it, as they do over -d and -b.
void refuse_value(Flags& flags, std::string message)
{
    if (flags.value_error.empty()) {
        flags.value_error = std::move(message);
    }
}

void take_seed(Flags& flags, const char* value)
{
    if (const auto seed = seed_value(value)) {
        flags.seed = *seed;
        return;
    }
    // Given, if wrong: not reported as missing as well.
    flags.seed = 0;
    refuse_value(flags, say(Text::value_not_a_number, {{"option", "--seed"},
                                                       {"value", cut_for_a_message(value)},
                                                       {"low", "0"},
                                                       {"high", std::to_string(largest_seed)}}));
}

void take_pupils(Flags& flags, const char* value)
{
    flags.pupils = pupils_value(value);
    if (!flags.pupils) {
        flags.pupils = PupilRange{};
        refuse_value(flags, say(Text::pupils_refused, {{"value", cut_for_a_message(value)},
                                                       {"low", std::to_string(first_pupil)},
                                                       {"high", std::to_string(last_pupil)}}));
    }
}

void take_set_option_given(Flags& flags, int answer, const char* value)
{
    const auto index = static_cast<std::size_t>(answer - first_set_option);
    const SetOptionSpec& spec = set_option_specs[index];
    flags.set_option_given[index] = true;
    if (std::optional<std::string> wrong = take_set_option(spec.option, value, flags.set_options)) {
        refuse_value(flags, std::move(*wrong));
    }
}

// The switch an option without a value sets in `flags`; none for another.
bool* switch_of(int answer, Flags& flags)
{
    switch (answer) {
    case 'h':
        return &flags.help;
    case 'V':
        return &flags.version;
    case 'p':
        return &flags.practice;
    case answers_option:
        return &flags.answers;
    case sheet_option:
        return &flags.sheet;
    case results_option:
        return &flags.results;
    default:
        return nullptr;
    }
}

// One answer of getopt_long taken into `flags`; false for a refusal.
bool take(int answer, Flags& flags)
{
    if (bool* const given = switch_of(answer, flags)) {
        *given = true;
        return true;
    }
    switch (answer) {
    case 'd':
    case 'b':
        flags.conversions.push_back({answer == 'd' ? Notation::decimal : Notation::binary, optarg});
        return true;
    case 's':
        flags.working = Working::shown;
        return true;
    case seed_option:
        take_seed(flags, optarg);
        return true;
    case pupils_option:
        take_pupils(flags, optarg);
        return true;
    case set_line_option:
        flags.set_line = optarg;
        return true;
    default:
        break;
    }
    if (answer >= first_set_option && answer < first_set_option + set_option_count) {
        take_set_option_given(flags, answer, optarg);
        return true;
    }
    return false;
}

// The options and their values, and the usage error the first wrong one
// makes.
Flags flags_of(const std::vector<std::string>& arguments)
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

    Flags flags;
    if (dash_among_letters(arguments)) {
        flags.usage_error = refusal('?', "-");
        return flags;
    }
    // The messages are the program's own, in its language.
    opterr = 0;
    for (int answer = 0;
         (answer = getopt_long(argc, argv, short_options, long_options().data(), nullptr)) != -1;) {
        if (!take(answer, flags)) {
            flags.usage_error = refusal(answer, offending_option(argc, argv));
            return flags;
        }
    }
    if (optind < argc) {
        flags.usage_error =
            say(Text::extra_operand, {{"argument", cut_for_a_message(argv[optind])}});
    }
    return flags;
}

// --set: the set read from its line as the question of the set reads it,
// into the number and the options, which --seed and the set's options may
// then not name again; none when it is a set. A line that is not one is
// refused in the words of the question, each sentence of at most 79 columns.
std::optional<UsageError> take_set_line(Flags& flags)
{
    if (flags.seed) {
        return UsageError{say(Text::set_line_with_option, {{"option", "--seed"}})};
    }
    for (std::size_t index = 0; index < flags.set_option_given.size(); ++index) {
        if (flags.set_option_given[index]) {
            return UsageError{say(Text::set_line_with_option,
                                  {{"option", "--" + std::string(set_option_specs[index].name)}})};
        }
    }
    SetReply reply = read_set_reply(*flags.set_line, SetOptions{});
    switch (reply.kind) {
    case SetReply::Kind::chosen:
        flags.seed = reply.set.seed;
        flags.set_options = std::move(reply.set.options);
        return std::nullopt;
    case SetReply::Kind::random:
        // A practice draws the number, as for an Enter at the question.
        if (flags.practice && !flags.answers && !flags.sheet && !flags.results) {
            return std::nullopt;
        }
        return UsageError{say(Text::set_line_without_number)};
    case SetReply::Kind::not_a_set:
        break;
    }
    return UsageError{say(Text::set_line_refused), std::move(reply.refusal)};
}

// What --results may not be given with: it reads codes of the whole
// class, and writes no set, key or conversion; empty when it fits.
std::string results_misuse(const Flags& flags)
{
    const bool binary =
        !flags.conversions.empty() && flags.conversions.front().typed_in == Notation::binary;
    const std::pair<bool, const char*> others[] = {
        {flags.practice, "-p"},
        {flags.answers, "--answers"},
        {flags.sheet, "--sheet"},
        {!flags.conversions.empty(), binary ? "-b" : "-d"},
        {flags.working == Working::shown, "-s"},
        {flags.set_options.pupil.has_value(), "--pupil"},
        {flags.pupils.has_value(), "--pupils"},
    };
    for (const auto& [given, name] : others) {
        if (given) {
            return say(Text::option_with_results, {{"option", name}});
        }
    }
    return flags.seed ? std::string() : say(Text::option_needs_seed, {{"option", "--results"}});
}

// The options of a set given without anything that asks for a set; empty
// when there are none. --width also sets the bits of -d and -b.
std::string set_option_alone(const Flags& flags)
{
    if (flags.set_line) {
        return say(Text::option_needs_set, {{"option", "--set"}});
    }
    // The first in the table's order, whichever came first.
    for (std::size_t index = 0; index < flags.set_option_given.size(); ++index) {
        const SetOption option = set_option_specs[index].option;
        if (!flags.set_option_given[index] ||
            (option == SetOption::width && !flags.conversions.empty())) {
            continue;
        }
        if (option == SetOption::width) {
            return say(Text::width_needs_use);
        }
        return say(Text::option_needs_set,
                   {{"option", "--" + std::string(set_option_specs[index].name)}});
    }
    if (flags.seed) {
        return say(Text::option_needs_set, {{"option", "--seed"}});
    }
    return flags.pupils ? say(Text::pupils_need_list) : std::string();
}

// What the practice options need of each other, once all are read; empty
// when they fit.
std::string practice_misuse(const Flags& flags)
{
    if (flags.results) {
        return results_misuse(flags);
    }
    const bool set_asked = flags.practice || flags.answers || flags.sheet;
    if (!set_asked) {
        return set_option_alone(flags);
    }
    if (flags.answers && flags.sheet) {
        return say(Text::sheet_with_answers);
    }
    if (flags.pupils && !flags.answers && !flags.sheet) {
        return say(Text::pupils_need_list);
    }
    if (flags.pupils && flags.set_options.pupil) {
        return say(Text::pupil_with_pupils);
    }
    const char* const set_option = flags.answers ? "--answers" : (flags.sheet ? "--sheet" : "-p");
    // Without a number a key or a sheet would match no pupil's set.
    if ((flags.answers || flags.sheet) && !flags.seed) {
        return say(Text::option_needs_seed, {{"option", set_option}});
    }
    if (!flags.conversions.empty()) {
        return say(Text::set_with_conversions, {{"option", set_option}});
    }
    return {};
}

// A usage error wins over everything, --help and --version over the rest;
// --answers prints the key and --sheet the sheet even with -p.
Action action_of(Flags flags)
{
    if (!flags.usage_error.empty()) {
        return UsageError{std::move(flags.usage_error)};
    }
    if (flags.help) {
        return Help{};
    }
    if (flags.version) {
        return Version{};
    }
    if (!flags.value_error.empty()) {
        return UsageError{std::move(flags.value_error)};
    }
    if (flags.set_line) {
        if (std::optional<UsageError> wrong = take_set_line(flags)) {
            return std::move(*wrong);
        }
    }
    if (std::string misuse = practice_misuse(flags); !misuse.empty()) {
        return UsageError{std::move(misuse)};
    }
    if (flags.results) {
        return Results{{*flags.seed, std::move(flags.set_options)}};
    }
    if (flags.answers) {
        return AnswerKey{{*flags.seed, std::move(flags.set_options)}, flags.working, flags.pupils};
    }
    if (flags.sheet) {
        return Worksheet{{*flags.seed, std::move(flags.set_options)}, flags.pupils};
    }
    if (flags.practice) {
        return Practice{std::move(flags.set_options), flags.seed};
    }
    if (flags.conversions.empty()) {
        return Dialogue{flags.working};
    }
    const bool width_given = flags.set_option_given[static_cast<std::size_t>(SetOption::width)];
    return Conversions{std::move(flags.conversions), flags.working,
                       width_given ? std::optional<std::size_t>(flags.set_options.width)
                                   : std::nullopt};
}

// "zamieniacz: -b '12': znak '2' nie jest cyfra dwojkowa": the word (cut,
// so that the line fits 79 columns) and why, each shown as the terminal
// may show it.
void refuse(const Conversion& conversion, const std::string& fault)
{
    const Placeholder value{"value", visible_on_terminal(cut_for_a_message(conversion.value))};
    const Placeholder why{"fault", visible_on_terminal(fault)};
    std::string message;
    switch (conversion.typed_in) {
    case Notation::decimal:
        message = say(Text::refused_decimal, {value, why});
        break;
    case Notation::binary:
        message = say(Text::refused_binary, {value, why});
        break;
    }
    write_error_text(say(Text::error_line, {{"message", message}}) + '\n');
}

// The result of a whole numeral (numeral_fault() found none) on `width`
// bits: a decimal value's low bits; a binary numeral's value, which does not
// depend on them.
std::string result_on(const Conversion& conversion, std::size_t width)
{
    if (conversion.typed_in == Notation::binary) {
        return convert(conversion.typed_in, conversion.value);
    }
    return low_bits_of(read_leading_int(conversion.value).value.value_or(0), width);
}

}  // namespace

Action read_command_line(const std::vector<std::string>& arguments)
{
    return action_of(flags_of(arguments));
}

int perform(const UsageError& action, const Console& /*console*/)
{
    std::string text =
        say(Text::error_line, {{"message", visible_on_terminal(action.message)}}) + '\n';
    if (!action.detail.empty()) {
        text += visible_on_terminal(action.detail) + '\n';
    }
    write_error_text(text + say(Text::try_help));
    return status_usage;
}

int perform(const Help& /*action*/, const Console& console)
{
    console.out << say(Text::usage, {{"longest", std::to_string(longest_numeral)},
                                     {"set_options", set_options_help()},
                                     {"largest_seed", std::to_string(largest_seed)}});
    return 0;
}

int perform(const Version& /*action*/, const Console& console)
{
    console.out << say(Text::version, {{"version", ZAMIENIACZ_VERSION}});
    return 0;
}

int perform(const AnswerKey& action, const Console& console)
{
    console.out << (action.pupils ? answer_keys(action.set, *action.pupils, action.working)
                                  : answer_key(action.set, action.working));
    return 0;
}

int perform(const Worksheet& action, const Console& console)
{
    console.out << (action.pupils ? worksheets(action.set, *action.pupils) : worksheet(action.set));
    return 0;
}

int perform(const Results& action, const Console& console)
{
    std::vector<std::string> lines;
    skip_byte_order_mark(console);
    for (std::string line; std::getline(console.in, line);) {
        lines.push_back(std::move(line));
    }
    check_input(console);
    const ClassResults read = read_class_results(action.set, lines);
    console.out << results_table(action.set, read.results);
    // The table first: the messages name lines of what it leaves out.
    show_output(console);
    for (const std::string& refusal : read.refusals) {
        write_error_text(say(Text::error_line, {{"message", visible_on_terminal(refusal)}}) + '\n');
    }
    return read.refusals.empty() ? 0 : status_refused;
}

// Each result on a line of its own; with the working, each block of working
// and result apart from the one before by an empty line, and the result its
// last line, for `tail -n 1`.
int perform(const Conversions& action, const Console& console)
{
    int status = 0;
    bool first_block = true;
    const std::size_t width = action.width.value_or(binary_digits);
    for (const Conversion& conversion : action.conversions) {
        // A value is refused rather than read as the dialogue reads a word: a
        // script that passes "12abc" has made a mistake it must hear of.
        const std::string fault =
            numeral_fault(conversion.typed_in, conversion.value,
                          action.width.value_or(longest_numeral), terminal_encoding());
        if (!fault.empty()) {
            // The results before it must come before its message.
            show_output(console);
            refuse(conversion, fault);
            status = status_refused;
            continue;
        }
        if (action.working == Working::shown) {
            console.out << (first_block ? "" : "\n")
                        << conversion_working(conversion.typed_in, conversion.value, width,
                                              Codes::both, terminal_encoding());
            first_block = false;
        }
        console.out << result_on(conversion, width) << '\n';
    }
    return status;
}
