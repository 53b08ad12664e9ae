// SPDX-License-Identifier: MIT
// The catalogue of texts: how a sentence is filled in, the plural rule, and
// that every text of the catalogue is one the program may say.

#include "case_name.hpp"
#include "texts.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

struct Count : NamedCase {
    std::uint64_t count;
    std::string on_width;  // the locative after "na"
    std::string kept;      // the accusative after "zostaje"
};

class PolishPlural : public testing::TestWithParam<Count> {};

// One sentence gives every form: the one of 1, that of 2-4 (but 12-14, and
// again for 22-24, 102...), and that of the rest.
TEST_P(PolishPlural, ChoosesTheFormOfTheNumber)
{
    const std::string width = std::to_string(GetParam().count);
    EXPECT_EQ(say(Text::right_on_width, {{"width", width}, {"answer", "0101"}}),
              "Na " + width + " " + GetParam().on_width + ": 0101");
    EXPECT_EQ(say(Text::beyond_range, {{"value", "-99"}, {"width", width}}),
              "-99 nie miesci sie w tym zakresie: zostaje " + width + " " + GetParam().kept + ".");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Counts, PolishPlural, testing::Values(
    Count{"one", 1, "bicie", "najmlodszy bit"},
    Count{"two", 2, "bitach", "najmlodsze bity"},
    Count{"four", 4, "bitach", "najmlodsze bity"},
    Count{"five", 5, "bitach", "najmlodszych bitow"},
    Count{"nine", 9, "bitach", "najmlodszych bitow"},
    Count{"twelve", 12, "bitach", "najmlodszych bitow"},
    Count{"twenty_two", 22, "bitach", "najmlodsze bity"}),
    CaseName());
// clang-format on

struct Form : NamedCase {
    std::uint64_t count;
    PluralForm form;
};

class PolishPluralRule : public testing::TestWithParam<Form> {};

TEST_P(PolishPluralRule, IsThatOfPolish)
{
    EXPECT_EQ(polish_texts().plural(GetParam().count), GetParam().form);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Counts, PolishPluralRule, testing::Values(
    Form{"zero", 0, PluralForm::many},
    Form{"one", 1, PluralForm::one},
    Form{"two", 2, PluralForm::few},
    Form{"four", 4, PluralForm::few},
    Form{"five", 5, PluralForm::many},
    Form{"eleven", 11, PluralForm::many},
    Form{"twelve", 12, PluralForm::many},
    Form{"fourteen", 14, PluralForm::many},
    Form{"twenty_one", 21, PluralForm::many},
    Form{"twenty_two", 22, PluralForm::few},
    Form{"twenty_four", 24, PluralForm::few},
    Form{"twenty_five", 25, PluralForm::many},
    Form{"hundred_and_one", 101, PluralForm::many},
    Form{"hundred_and_two", 102, PluralForm::few},
    Form{"hundred_and_twelve", 112, PluralForm::many},
    Form{"hundred_and_twenty_two", 122, PluralForm::few}),
    CaseName());
// clang-format on

// A catalogue of another language is filled in by the same rules: each
// placeholder by its value, wherever and however often it stands, and the
// plural by that catalogue's own rule.
PluralForm english_plural(std::uint64_t count)
{
    return count == 1 ? PluralForm::one : PluralForm::many;
}

Catalogue english_fixture()
{
    Catalogue catalogue{{}, english_plural};
    for (std::string_view& text : catalogue.texts) {
        text = "?";
    }
    catalogue.texts[static_cast<std::size_t>(Text::result_line)] = "{number} is {result}";
    catalogue.texts[static_cast<std::size_t>(Text::on_width)] =
        "On {width} {width:bit|-|bits}: {bits} ({width})";
    catalogue.texts[static_cast<std::size_t>(Text::banner_title)] = "no placeholder";
    return catalogue;
}

TEST(Say, FillsEveryPlaceholderByTheCataloguesRules)
{
    const Catalogue english = english_fixture();
    EXPECT_EQ(say(Text::result_line, {{"result", "000001101"}, {"number", "13"}}, english),
              "13 is 000001101");
    EXPECT_EQ(say(Text::on_width, {{"width", "1"}, {"bits", "1"}}, english), "On 1 bit: 1 (1)");
    EXPECT_EQ(say(Text::on_width, {{"width", "4"}, {"bits", "0101"}}, english),
              "On 4 bits: 0101 (4)");
    EXPECT_EQ(say(Text::banner_title, {{"unused", "x"}}, english), "no placeholder");
}

// A value is put in as it is: braces or a placeholder's name inside it are
// not read again.
TEST(Say, PutsAValueInAsItIs)
{
    EXPECT_EQ(say(Text::result_line, {{"number", "{result}"}, {"result", "{number}"}}),
              "{result} = {number}");
}

// Every text of the catalogue is whole: its braces pair up, and a plural
// has its three forms.
TEST(PolishTexts, EveryPlaceholderIsWellFormed)
{
    for (std::size_t index = 0; index < text_count; ++index) {
        const std::string_view text = polish_texts().texts[index];
        for (std::size_t at = 0; at < text.size(); ++at) {
            if (text[at] == '{') {
                const std::size_t close = text.find('}', at);
                ASSERT_NE(close, std::string_view::npos) << text;
                const std::string_view inside = text.substr(at + 1, close - at - 1);
                EXPECT_EQ(inside.find('{'), std::string_view::npos) << text;
                if (inside.find(':') != std::string_view::npos) {
                    EXPECT_EQ(std::count(inside.begin(), inside.end(), '|'), 2) << text;
                }
                at = close;
            } else {
                EXPECT_NE(text[at], '}') << text;
            }
        }
        // Plain ASCII, as the program's every text.
        for (const char character : text) {
            EXPECT_TRUE(static_cast<unsigned char>(character) < 0x80) << text;
        }
    }
}

// The sanitizer build checks the sources' assertions too, whatever its
// build type says of NDEBUG.
TEST(Contracts, AreCheckedWhereTheSanitizersLook)
{
#if defined(ZAMIENIACZ_SANITIZED) && defined(NDEBUG)
    FAIL() << "a sanitizer build without assertions";
#endif
}

#if GTEST_HAS_DEATH_TEST && !defined(NDEBUG)
// The builds that look for faults check the callers' part: a sentence said
// without a value for one of its placeholders stops the program there.
TEST(SayDeathTest, StopsAtAPlaceholderWithoutAValue)
{
    EXPECT_DEATH(say(Text::result_line, {{"number", "13"}}), "placeholder without a value");
}
#endif

}  // namespace
