// SPDX-License-Identifier: MIT
// The program's texts in Polish, written without diacritics, as a terminal
// in any character set shows them.

#include "texts.hpp"

#include <cstddef>
#include <cstdint>

namespace {

// 1 bit, 2-4 bity (but 12-14 bitow), 5 bitow and the rest: the form after
// 22, 23, 24 is that of 2-4 again.
PluralForm polish_plural(std::uint64_t count)
{
    // The whole number is compared, not its last digit: 21, 31 and 101 also end in 1, but take the
    // form of `many` ("21 bitow"). They fall through to the test below, where a last digit of 1 is
    // outside 2-4.
    if (count == 1) {
        return PluralForm::one;
    }
    // The last digit alone proposes the form; the last two digits can overrule it.
    const std::uint64_t units = count % 10;
    // The last two digits together, 0 to 99, and not the tens digit alone. Taking them by
    // remainder makes the exception for 12-14 hold in every hundred: 112 and 1012 both leave 12
    // here.
    const std::uint64_t tens = count % 100;
    // Traced: 4 has units 4 and tens 4, so `few`. 12 has units 2, but tens 12 is inside 12-14, so
    // `many`; 113 goes the same way with tens 13. 22 has units 2 and tens 22, so `few` again. 0
    // has units 0 and ends as `many`, "0 bitow", as do 5 to 11. The parentheses around the two
    // tests of `tens` matter: without them the || would let any count whose last two digits are
    // above 14 be `few`, 25 included.
    return units >= 2 && units <= 4 && (tens < 12 || tens > 14) ? PluralForm::few
                                                                : PluralForm::many;
}

// One row of the table below. The name stands beside its sentence so that the compiler can compare
// the row's position with the enum's value; a bare list of sentences would still compile with two
// of them swapped, and the program would then say the wrong one.
struct Entry {
    Text text;
    // A view of a string literal, which lives as long as the program, so nothing is copied or
    // freed. say() reads every '{' as the start of a placeholder and ends it at the next '}', so a
    // sentence cannot show a brace of its own or put one placeholder inside another. The names in
    // braces are a contract with the callers of say(): renaming one here means renaming it in each
    // call that gives its value.
    std::string_view sentence;
};

// The forms of "bit" after a count, in the cases the texts need them.
#define BITS "{width:bit|bity|bitow}"
// Macros, because the compiler joins adjacent string literals: "Na {width} " ON_BITS ": {bits}"
// becomes one literal, which a named constant could not do. Each has `width` built in, so a
// sentence that uses one must be given `width`, and as a plain decimal number, since form_of()
// parses it. A width of 1 gives "Na 1 bicie", 8 gives "Na 8 bitach". Here the second and third
// forms are alike, but both have to be written, since form_of() looks for two bars.
#define ON_BITS "{width:bicie|bitach|bitach}"

// The rows follow the order of the enum in texts.hpp, and a new text goes in at the same place in
// both. Blanks and line breaks at the ends of sentences are part of the layout: the prompts end in
// a blank so that the typed answer stands apart, and the help_ rows end in "\n", which is why
// {set_options} in the usage has no line break after it. As say() does not expand what it inserts,
// the value for {set_options} must have its own placeholders already replaced.
constexpr Entry entries[] = {
    {Text::banner_title, "<--- Zamieniacz --->"},
    {Text::banner_author, "Autor: Tolvek"},
    {Text::menu_question, "W jakim systemie cyfrowym chcesz podac liczbe?"},
    {Text::menu_decimal, " 1. Dziesietnym"},
    {Text::menu_binary, " 2. Dwojkowym"},
    {Text::menu_exit, " 0. Wyjscie"},
    {Text::menu_prompt, "Twoj wybor (liczba 0-2): "},
    {Text::range_message, "Musisz podac liczbe z zakresu 0-2."},
    {Text::number_prompt, "Podaj ta liczbe: "},
    {Text::result_line, "{number} = {result}"},

    {Text::fault_empty, "pusty napis"},
    {Text::fault_not_a_digit, "znak '{character}' nie jest cyfra"},
    {Text::fault_not_a_binary_digit, "znak '{character}' nie jest cyfra dwojkowa"},
    {Text::fault_no_digits, "brak cyfr"},
    {Text::fault_out_of_range, "poza zakresem od {smallest} do {largest}"},
    {Text::fault_too_many_digits, "najwyzej {longest} {longest:cyfra|cyfry|cyfr}"},

    {Text::taken_part, "Odczytana liczba: {value} (czytanie konczy sie na znaku '{character}')"},
    {Text::taken_out_of_range,
     "Liczba spoza zakresu od {smallest} do {largest}: program przyjmuje 0"},
    {Text::taken_empty, "Puste slowo: program przyjmuje 0"},
    // {break} is a blank, or a line break where the line would not fit.
    {Text::taken_no_number,
     "Slowo nie zaczyna sie od liczby (pierwszy znak: '{character}'):{break}program przyjmuje 0"},
    {Text::natural_code_range,
     "Naturalny kod binarny (NKB) na {width} " ON_BITS ": zakres od 0 do {largest}."},
    {Text::twos_complement_range,
     "Kod U2 na {width} " ON_BITS ": zakres od {smallest} do {largest}."},
    {Text::beyond_range, "{value} nie miesci sie w tym zakresie: zostaje {width} "
                         "{width:najmlodszy bit|najmlodsze bity|najmlodszych bitow}."},
    {Text::zero_in_both, "Zero to zero w obu zapisach."},
    {Text::remainders, "Reszty czytane od dolu: {bits}(2)"},
    {Text::on_width, "Na {width} " ON_BITS ": {bits}"},
    {Text::on_width_zeros_added, "Na {width} " ON_BITS " (dopisujemy zera z przodu): {bits}"},
    {Text::on_width_bits_dropped, "Na {width} " ON_BITS " (odrzucamy starsze bity): {bits}"},
    {Text::twos_complement_plan, "Zapisujemy {magnitude}, odwracamy bity, dodajemy 1."},
    {Text::bits_inverted, "Odwracamy bity: {bits}"},
    {Text::one_added, "Dodajemy 1: {bits}"},
    {Text::one_added_carry_dropped,
     "Dodajemy 1 (odrzucamy przeniesienie poza {width} " BITS "): {bits}"},
    {Text::check_natural, "Sprawdzenie: {bits}(2)"},
    {Text::check_twos_complement, "Sprawdzenie: {bits}(U2)"},
    {Text::check_bits_dropped, ", a nie {value}: starsze bity zostaly odrzucone."},
    {Text::check_does_not_fit, ", a nie {value}: liczba nie miesci sie w {width} " ON_BITS "."},
    {Text::in_twos_complement, "W kodzie U2 ten sam zapis oznacza {value}."},
    {Text::in_natural_code, "W NKB ten sam zapis oznacza {value}."},
    {Text::numeral_too_long,
     "Wiecej niz {longest} znakow: program tego nie przelicza (wynik umowny {result})"},
    {Text::numeral_empty, "Puste slowo: program tego nie przelicza (wynik umowny {result})"},
    {Text::numeral_no_digit,
     "Slowo nie zaczyna sie od cyfry 0 ani 1 (pierwszy znak: '{character}'):{break}wynik {result}"},
    {Text::numeral_part, "Odczytane cyfry: {digits} (znak '{character}' nie jest cyfra dwojkowa)"},

    {Text::task_to_binary,
     "Zadanie {number} z {count}: zapisz liczbe {value} w systemie dwojkowym ({width} " BITS "): "},
    {Text::task_to_decimal,
     "Zadanie {number} z {count}: zapisz liczbe {numeral}(2) w systemie dziesietnym: "},
    {Text::task_to_twos_complement,
     "Zadanie {number} z {count}: zapisz liczbe {value} w kodzie U2 na {width} " ON_BITS ": "},
    {Text::task_from_twos_complement,
     "Zadanie {number} z {count}: zapisz w systemie dziesietnym liczbe {bits}(U2): "},
    {Text::no_answer, "Nie wpisano odpowiedzi."},
    {Text::not_binary, "To nie jest liczba dwojkowa (tylko 0 i 1)."},
    {Text::too_many_bits, "Odpowiedz ma wiecej niz {width} {width:cyfre|cyfry|cyfr}."},
    {Text::all_bits_in_twos_complement, "W kodzie U2 podaj wszystkie {width} " BITS "."},
    {Text::not_decimal, "To nie jest liczba dziesietna."},
    {Text::right, "Dobrze."},
    {Text::right_on_width, "Na {width} " ON_BITS ": {answer}"},
    {Text::wrong, "Zle. Poprawna odpowiedz: {answer}"},
    {Text::wrong_again, "Zle. Twoja odpowiedz: {reply}, poprawna: {answer}."},
    {Text::press_enter_to_go_on, "Nacisnij Enter, aby przejsc dalej."},
    {Text::hint_remainders_reversed, "Wskazowka: reszty czytamy od dolu do gory."},
    {Text::hint_one_not_added, "Wskazowka: po odwroceniu bitow trzeba jeszcze dodac 1."},
    {Text::hint_magnitude,
     "Wskazowka: to zapis liczby {magnitude}; w kodzie U2 odwracamy jeszcze bity i dodajemy 1."},
    {Text::hint_twos_complement_value, "Wskazowka: to wartosc w kodzie U2."},
    {Text::hint_natural_value, "Wskazowka: to wartosc w NKB."},
    {Text::hint_whole_code_reversed,
     "Wskazowka: zapis od konca; reszty czytamy od dolu, zera dopisujemy z przodu."},
    {Text::hint_sign_and_magnitude_code,
     "Wskazowka: to zapis znak-modul; w U2 odwracamy bity modulu i dodajemy 1."},
    {Text::hint_minus_forgotten, "Wskazowka: kod U2 zaczyna sie od 1, wiec liczba jest ujemna."},
    {Text::hint_sign_and_magnitude_read,
     "Wskazowka: to odczyt znak-modul; w U2 pierwszy bit wazy {weight}."},
    {Text::hint_numeral_copied, "Wskazowka: to ten sam zapis; policz sume cyfr razy potegi 2."},
    {Text::hint_weights_reversed, "Wskazowka: wagi liczymy od prawej: ostatnia cyfra wazy 2^0."},
    {Text::score_unanswered, "Zadania bez odpowiedzi: {numbers}"},
    {Text::score, "Wynik: {right} z {tasks} ({per_cent}%)"},
    {Text::score_mistaken, "Zadania z bledem: {numbers}"},
    {Text::set_line, "Zestaw: {set}"},
    {Text::set_prompt, "Numer zestawu (Enter: losowy): "},
    // The refusals of a board line: each at most 79 columns, a word in it
    // cut at 16.
    {Text::set_two_numbers, "Dwa numery zestawu: '{first}' i '{second}'."},
    {Text::set_number_refused, "Niepoprawny numer zestawu: '{value}' (liczba od 0 do {largest})."},
    {Text::set_no_such_option, "Zestaw nie ma opcji '{option}'; ma: {known}."},
    {Text::set_option_needs_value, "Opcja '{option}' wymaga wartosci, np. --width=8."},
    {Text::set_without_number, "Brak numeru zestawu: wpisz np. 7 --width=8 albo nacisnij Enter."},
    {Text::set_value_refused,
     "Niepoprawna wartosc opcji '{option}': '{value}' (liczba od {low} do {high})."},
    {Text::set_kinds_refused, "Niepoprawne rodzaje zadan: '{value}' ({kinds}, kazdy raz)."},
    {Text::set_in_words, "{tasks} {tasks:zadanie|zadania|zadan} na {width} " ON_BITS ": {kinds}."},
    {Text::set_in_words_of_pupil,
     "{tasks} {tasks:zadanie|zadania|zadan} na {width} " ON_BITS ": {kinds}; uczen nr {pupil}."},
    {Text::pupil_prompt, "Numer w dzienniku (Enter: bez numeru): "},
    {Text::pupil_refused, "Niepoprawny numer w dzienniku: '{value}' (liczba od {low} do {high})."},
    {Text::result_code, "Kod wyniku: {code}"},
    {Text::press_enter_to_end, "Nacisnij Enter, aby zakonczyc."},
    {Text::pupil_heading, "Uczen nr {pupil}"},
    {Text::sheet_name_line,
     "Imie i nazwisko: ______________________________  Klasa: ______  Data: ________"},
    {Text::kind_to_binary, "na dwojkowy"},
    {Text::kind_to_decimal, "na dziesietny"},
    {Text::kind_to_twos_complement, "na kod U2"},
    {Text::kind_from_twos_complement, "z kodu U2"},
    {Text::press_any_key, "Nacisnij dowolny klawisz."},

    // {set_options} is the lines of the set's options, help_tasks and the rest.
    {Text::usage, "Uzycie: zamieniacz [OPCJA]...\n"
                  "Zamienia liczbe calkowita z zapisu dziesietnego na dwojkowy i odwrotnie.\n"
                  "Bez opcji pokazuje menu i po kazdym wyniku czeka na nacisniecie dowolnego\n"
                  "klawisza.\n"
                  "\n"
                  "  -d, --decimal=LICZBA  wypisuje dziewiec najmlodszych bitow liczby\n"
                  "                        dziesietnej (32-bitowej, ze znakiem)\n"
                  "  -b, --binary=LICZBA   wypisuje wartosc dziesietna liczby dwojkowej\n"
                  "                        (od 1 do {longest} cyfr 0 i 1)\n"
                  "  -s, --steps           przed kazdym wynikiem pokazuje obliczenia krok\n"
                  "                        po kroku; bez -d i -b uruchamia menu z obliczeniami\n"
                  "  -p, --practice        cwiczenia: zadania do samodzielnego rozwiazania,\n"
                  "                        sprawdzenie odpowiedzi, obliczenia przy kazdym\n"
                  "                        bledzie, wynik i kod wyniku dla nauczyciela; na\n"
                  "                        terminalu bez --seed najpierw pyta o numer\n"
                  "                        zestawu i o numer w dzienniku\n"
                  "{set_options}"
                  "      --seed=N          numer zestawu zadan (od 0 do {largest_seed}): ten sam\n"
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
                  "  2  niepoprawne wywolanie\n"},
    {Text::help_tasks,
     "      --tasks=N         liczba zadan (od {low} do {high}, domyslnie {default})\n"},
    {Text::help_width,
     "      --width=N         liczba bitow w zadaniach i w wynikach -d i -b (od {low}\n"
     "                        do {high}, domyslnie {default})\n"},
    {Text::help_kinds,
     "      --kinds=LISTA     rodzaje zadan, po przecinku, zadawane po kolei\n"
     "                        (domyslnie {default}): bin z dziesietnego na\n"
     "                        dwojkowy, dec z dwojkowego na dziesietny, u2 liczba\n"
     "                        ujemna w kodzie U2, u2dec z kodu U2 na dziesietny\n"},
    {Text::help_pupil,
     "      --pupil=N         numer ucznia w dzienniku (od {low} do {high}): kazdy numer\n"
     "                        daje inne liczby w zadaniach tego samego zestawu\n"},
    {Text::version, "zamieniacz {version}\n"
                    "Copyright (c) 2026 Tolvek\n"
                    "Licencja MIT <https://opensource.org/license/mit>\n"},
    {Text::error_line, "zamieniacz: {message}"},
    {Text::try_help, "Sprobuj 'zamieniacz --help'.\n"},
    {Text::ambiguous_option, "niejednoznaczna opcja: '{option}' (pasuje do {candidates})"},
    {Text::option_takes_no_value, "opcja nie przyjmuje wartosci: '{option}'"},
    {Text::option_needs_value, "opcja wymaga wartosci: '{option}'"},
    {Text::unknown_option, "nieznana opcja: '{option}'"},
    {Text::extra_operand, "nadmiarowy argument: '{argument}'"},
    // A wrong value, in one form: the option, the value (cut at 16
    // characters) and what it should be, in at most 79 columns.
    {Text::value_not_a_number, "{option} '{value}': liczba od {low} do {high}"},
    {Text::value_not_kinds, "{option} '{value}': rodzaje {kinds}, kazdy raz"},
    {Text::option_needs_set, "opcja '{option}' wymaga opcji '-p', '--answers' albo '--sheet'"},
    {Text::width_needs_use, "opcja '--width' wymaga '-p', '--answers', '--sheet', '-d' albo '-b'"},
    {Text::option_needs_seed, "opcja '{option}' wymaga opcji '--seed'"},
    {Text::sheet_with_answers, "opcji '--sheet' nie mozna laczyc z '--answers'"},
    {Text::set_with_conversions, "opcji '{option}' nie mozna laczyc z '-d' ani z '-b'"},
    {Text::pupils_refused, "--pupils '{value}': np. 1-30, numery od {low} do {high}"},
    {Text::pupils_need_list, "opcja '--pupils' wymaga opcji '--answers' albo '--sheet'"},
    {Text::pupil_with_pupils, "opcji '--pupil' nie mozna laczyc z '--pupils'"},
    {Text::option_with_results, "opcji '{option}' nie mozna laczyc z '--results'"},
    {Text::set_line_with_option, "opcja '--set' podaje caly zestaw: bez '{option}'"},
    {Text::set_line_without_number, "--set: brak numeru zestawu, np. --set='7 --width=8'"},
    // The question's own refusal follows, on a line of its own.
    {Text::set_line_refused, "--set: niepoprawny wiersz zestawu"},
    {Text::code_refused, "wiersz {line}: niepoprawny kod wyniku: '{code}'"},
    {Text::pupil_twice, "wiersz {line}: uczen nr {pupil} byl juz w wierszu {first}"},
    {Text::results_number, "Nr"},
    {Text::results_score, "Wynik"},
    {Text::results_unanswered, "Bez odpowiedzi"},
    {Text::results_mistaken, "Zadania z bledem"},
    {Text::results_cell, "{right} z {tasks} ({per_cent}%)"},
    {Text::results_none, "-"},
    {Text::results_without_number, "bez numeru"},
    {Text::results_mean,
     "Srednia: {mean} z {tasks} ({per_cent}%), {pupils} {pupils:kod|kody|kodow}"},
    {Text::refused_decimal, "-d '{value}': {fault}"},
    {Text::refused_binary, "-b '{value}': {fault}"},
    {Text::read_failed, "blad odczytu: {cause}"},
    {Text::write_failed, "blad zapisu: {cause}"},
};

#undef BITS
#undef ON_BITS

// Each text once, in the order of its name, so that the table is indexed
// by it: a text left out or put twice does not compile.
constexpr bool in_order_and_whole()
{
    // The enum value that the next row must have. The enumerators take no explicit values, so they
    // count up from 0 in step with the rows.
    std::size_t index = 0;
    for (const Entry& entry : entries) {
        // A missing row shifts the later ones: without menu_exit, value 5, the row at index 5
        // would be menu_prompt, value 6, and the test fails there. A row put twice fails at its
        // second copy, whose value is one less than the index. An empty sentence is refused too,
        // so that a name cannot be entered with its text still to be written.
        if (static_cast<std::size_t>(entry.text) != index || entry.sentence.empty()) {
            return false;
        }
        ++index;
    }
    // Catches what the loop cannot: rows missing at the very end leave no later row out of step.
    // Without write_failed every row would match, but `index` would stop at text_count - 1. A row
    // for Text::count itself would pass the loop and make `index` one too large.
    return index == text_count;
}
// Evaluated while compiling, which is why the table and the function are constexpr; the program
// spends no time on it when it runs. sentences() below relies on it, as it does not check for gaps
// or repeats itself.
static_assert(in_order_and_whole(), "every Text has one sentence, in the order of the enum");

// Turns the rows into the plain array that a Catalogue holds, so that say() finds a sentence by
// indexing with the enum value instead of searching for its name. The names have done their work
// by then and are left behind.
constexpr std::array<std::string_view, text_count> sentences()
{
    // The braces start every element as an empty view. A constexpr function may not leave a
    // variable uninitialised before C++20, and the loop below only assigns to elements that
    // already exist.
    std::array<std::string_view, text_count> table{};
    for (const Entry& entry : entries) {
        // Copies a pointer and a length, not the characters, so the catalogue shares the literals
        // of `entries`. Being placed by name, a sentence would land at its own index even if the
        // rows were in another order; the order is needed for the check above, not here.
        table[static_cast<std::size_t>(entry.text)] = entry.sentence;
    }
    return table;
}

// The initialisers follow the order of Catalogue's members, the texts and then the rule.
// polish_plural need not be constexpr itself: only its address is stored, and that is a constant.
// The whole object is therefore built by the compiler and cannot change afterwards.
constexpr Catalogue polish{sentences(), polish_plural};

}  // namespace

// The way to the catalogue from other source files, as `polish` is local to this one. say() calls
// it for its default argument, at each call that names no catalogue, and gets a reference to the
// same object every time, with nothing copied. Since that object is initialised at compile time, a
// text may be said even while another file's static objects are still being constructed.
const Catalogue& polish_texts()
{
    return polish;
}
