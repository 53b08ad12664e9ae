// SPDX-License-Identifier: MIT
// The dialogue fed with random input streams through pipes: whatever arrives,
// the program ends with status 0 in good time, and writes no more than a
// fixed multiple of what it read (no loop, no stream stuck in a failed state).

#include "process.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>

namespace {

using namespace std::chrono_literals;

// One word of input costs the program at most one pass: a menu of some 125
// bytes, a message or a prompt, and the word written back.
constexpr std::size_t output_per_input_byte = 100;
constexpr std::size_t output_at_start = 256;
constexpr int runs = 300;

class InputMaker {
public:
    explicit InputMaker(std::uint32_t seed) : random_(seed) {}

    std::string stream()
    {
        std::string input;
        const int pieces = number(0, 40);
        for (int piece = 0; piece < pieces; ++piece) {
            input += this->piece();
        }
        return input;
    }

private:
    int number(int low, int high)
    {
        return std::uniform_int_distribution<int>(low, high)(random_);
    }

    std::string repeated(const std::string& alphabet, std::size_t length)
    {
        std::string text;
        for (std::size_t index = 0; index < length; ++index) {
            text += alphabet[static_cast<std::size_t>(
                number(0, static_cast<int>(alphabet.size()) - 1))];
        }
        return text;
    }

    std::string piece()
    {
        switch (number(0, 13)) {
        case 0:
            return std::to_string(number(-3, 5));  // the menu's own choices, and near misses
        case 1:
            return std::to_string(std::uniform_int_distribution<std::int64_t>()(random_));
        case 2:
            return number(0, 1) == 0 ? "+" : "-";
        case 3:
            return repeated("9", static_cast<std::size_t>(number(10, 40)));  // beyond int
        case 4:
            return repeated("01", static_cast<std::size_t>(number(0, 14)));
        case 5:
            return repeated("abcxyz0123456789+-.", static_cast<std::size_t>(number(1, 12)));
        case 6:
            return std::string(1, '\0') + repeated("\x01\x7f\x80\xc4\x85\xff", 3);
        case 7:
            return "\r\n";
        case 8:
            return "\t";
        case 9:
            return std::string(static_cast<std::size_t>(number(1, 5)), '\n');
        case 10:
            return repeated("12 ", static_cast<std::size_t>(number(1000, 20000)));  // a long line
        case 11:
            return repeated("0123456789abc",
                            static_cast<std::size_t>(number(1000, 100000)));  // a long word
        case 12:
            return " ";
        default:
            return "\x1b[A";
        }
    }

    std::mt19937 random_;
};

std::uint32_t first_seed()
{
    const char* const configured = std::getenv("ZAMIENIACZ_SEED");
    return configured != nullptr ? static_cast<std::uint32_t>(std::strtoul(configured, nullptr, 10))
                                 : 20261222U;
}

TEST(RandomInput, EndsWithZeroInTimeAndWritesInProportion)
{
    const std::uint32_t seed = first_seed();
    for (int run = 0; run < runs; ++run) {
        InputMaker maker(seed + static_cast<std::uint32_t>(run));
        const std::string input = maker.stream();
        const std::size_t output_bound = output_at_start + output_per_input_byte * input.size();
        SCOPED_TRACE("seed " + std::to_string(seed + static_cast<std::uint32_t>(run)) + ", " +
                     std::to_string(input.size()) + " bytes of input");

        const Finished finished = run_with_input(program_command(), input, {10s, output_bound});
        ASSERT_EQ(finished.status, 0);
        ASSERT_LE(finished.output.size(), output_bound);
        ASSERT_EQ(finished.errors, "");
    }
}

}  // namespace
