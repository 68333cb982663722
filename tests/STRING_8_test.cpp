/*
 * Checks three things about words: which texts count as 32-bit integers and with what value, how
 * characters are indexed, and how letters fold to lower case. The numerals run from a table, one
 * test per row, while folding is tried on all 256 byte values.
 */
#include "STRING_8.hpp"

#include <gtest/gtest.h>

#include <string>

#include "failures.hpp"
#include "word_names.hpp"

namespace {

// In rows where is_integer is false, value is a filler that is never compared.
struct Numeral {
    std::string text;
    bool is_integer;
    std::int32_t value;
};

class Numerals : public testing::TestWithParam<Numeral> {};

TEST_P(Numerals, TestAndValue) {
    const Numeral n = GetParam();
    const STRING_8 word(n.text);
    EXPECT_EQ(word.is_integer(), n.is_integer) << '"' << n.text << '"';
    // to_integer is called only on words that passed is_integer.
    if (n.is_integer) {
        EXPECT_EQ(word.to_integer(), n.value) << '"' << n.text << '"';
    }
}

// Blanks around the number and one sign are accepted, and the value decides rather than the
// length: 5000 zeros before a 1 still give 1. The text with an embedded null is built with an
// explicit length, or it would end at the null and pass as "1".
INSTANTIATE_TEST_SUITE_P(Table, Numerals, testing::Values(
    Numeral{"0", true, 0}, Numeral{"-0", true, 0}, Numeral{"+0", true, 0},
    Numeral{"  -12  ", true, -12}, Numeral{"+007", true, 7},
    Numeral{"2147483647", true, 2147483647}, Numeral{"-2147483648", true, int_min},
    Numeral{"-000000000002147483648", true, int_min},
    Numeral{std::string(5000, '0') + "1", true, 1},
    Numeral{"2147483648", false, 0}, Numeral{"-2147483649", false, 0},
    Numeral{"4294967296", false, 0}, Numeral{"4294967302", false, 0},  // would wrap to 6 in 32 bits
    Numeral{std::string(1000, '9'), false, 0}, Numeral{std::string("-").append(1000, '9'), false, 0},
    Numeral{"", false, 0}, Numeral{" ", false, 0}, Numeral{"+", false, 0}, Numeral{"-", false, 0},
    Numeral{"+-1", false, 0}, Numeral{"+ 1", false, 0}, Numeral{"1 1", false, 0},
    Numeral{"\t1", false, 0}, Numeral{"1\n", false, 0}, Numeral{std::string("1\0", 2), false, 0},
    Numeral{"１", false, 0}),
    [](const auto& info) { return word_name(info.param.text); });

TEST(Characters, PositionsFromOneAndTheNullCharacterAfterTheLast) {
    const STRING_8 word("rec");
    EXPECT_EQ(word.index_set().lower, 1);
    EXPECT_EQ(word.index_set().upper, 3);
    EXPECT_EQ(word.item(1), 'r');
    EXPECT_EQ(word.item(3), 'c');
    EXPECT_EQ(word.item(4), '\0');
    const STRING_8 empty("");
    EXPECT_EQ(empty.index_set().lower, 1);
    EXPECT_EQ(empty.item(1), '\0');
}

TEST(Characters, OnlyAsciiCapitalsFold) {
    for (int code = 0; code < 256; ++code) {
        // As unsigned char, codes from 128 up stay positive.
        const auto c = static_cast<unsigned char>(code);
        const int expected = code >= 'A' && code <= 'Z' ? code + 32 : code;
        EXPECT_EQ(lower_case(c), expected) << code;
    }
}

}  // namespace
