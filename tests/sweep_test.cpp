// Runs the built program on thousands of generated command lines (fixed
// seed) and compares each outcome with a model of the program written here,
// independently of the program's own code: how the run ended, the exit
// status, standard output, standard error and exception_trace.log.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <numeric>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "escaped.hpp"
#include "numeral_oracle.hpp"
#include "run_program.hpp"

namespace {

// Checks the program by differential testing: a seeded Random builds word lists, check_all has
// run_all execute them, and fault_of compares each Run with what expected_for derives from the
// words alone. The worker threads only gather outcomes; all comparing and reporting happens
// afterwards on the test's own thread, in line order. One test draws random lines, one pairs up
// edge numerals, and one uses fixed answers to check the model itself before the program. The
// generators need not know whether a word is valid, because the model decides that.
const std::string program = TAMREL_PROGRAM;
const std::string usage_line = "Please call the tamrel with two integer arguments!\n";
const std::string report_head = "\ntamrel: system execution failed.\n";

// ---------------------------------------------------------------- the model

using oracle::is_digit;
using oracle::numeral_value;

// For a failure, out stays empty and fault_of never compares it; the report is checked through
// report_head and the log instead.
struct Expected {
    enum Kind { divisor, usage, failure } kind;
    std::string out;  // the whole standard output for divisor and usage
};

// Only the first two words matter here, so the algorithm chosen by a third word must not change
// the result.
Expected expected_for(const std::vector<std::string>& words) {
    if (words.size() < 2) return {Expected::usage, usage_line};
    const auto a = numeral_value(words[0]);
    const auto b = numeral_value(words[1]);
    if (!a || !b) return {Expected::usage, usage_line};
    // Comes after the numeral test, so an invalid word wins over the most negative value:
    // 2147483648 with -2147483648 is usage, not failure. The magnitude of INT32_MIN does not fit
    // in 32 signed bits.
    if (*a == INT32_MIN || *b == INT32_MIN) return {Expected::failure, ""};
    // std::gcd works on magnitudes and gives 0 for two zeros, so -4 and 0 print 4, and 0 and 0
    // print 0.
    return {Expected::divisor, std::to_string(std::gcd(*a, *b)) + "\n"};
}

// ----------------------------------------------------------- the generator

// splitmix64: the same sequence on every platform and library, unlike the
// standard distributions.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next() {
        // Unsigned arithmetic wraps, as the algorithm requires. The increment is odd, so the state
        // passes through all 64-bit values before it repeats.
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform enough in [0, n), n > 0.
    std::uint64_t below(std::uint64_t n) { return next() % n; }
    // Both ends are included, and lo must not exceed hi. between(-20, 20) draws from below(41), 0
    // to 40, and shifts it to -20 to 20.
    std::int64_t between(std::int64_t lo, std::int64_t hi) {
        return lo + static_cast<std::int64_t>(below(static_cast<std::uint64_t>(hi - lo) + 1));
    }
    bool chance(int percent) { return below(100) < static_cast<std::uint64_t>(percent); }
    // The list must not be empty, since below(0) would divide by zero. The result refers into the
    // list, which has to outlive it.
    template <class T>
    const T& pick(const std::vector<T>& items) { return items[below(items.size())]; }

private:
    // Every draw moves this on, so adding, removing or reordering a draw changes all the lines
    // generated after it. Pass the generator by reference: a copy would repeat the same draws.
    std::uint64_t state_;
};

// Numerals at the edges of the 32-bit range and past it (32-bit and 64-bit
// wrap-arounds), with signs, leading zeros and spaces; some of them valid.
const std::vector<std::string> extreme_numerals = {
    "0", "-0", "+0", "1", "-1", "+1", "2", "-2", "7", "10", "-10",
    "2147483647", "+2147483647", "-2147483647", "2147483646", "-2147483646",
    "2147483648", "+2147483648", "-2147483648", "-2147483649", "2147483649",
    "1073741824", "-1073741824", "1073741823", "2147483640", "-2147483640",
    "4294967295", "4294967296", "-4294967296", "4294967297", "-4294967295",
    "9999999999", "10000000000", "-9999999999", "21474836470", "-21474836480",
    "9223372036854775807", "9223372036854775808", "-9223372036854775808", "-9223372036854775809",
    "18446744073709551615", "18446744073709551616", "18446744075857035264",
    "0000000000000000000002147483647", "-0000000000000000000002147483648", "+000000000000000000000000",
    "000000000000000000000002147483648", "  2147483647  ", " -2147483648 ", "   +0   ",
};

// With leading_nonzero the count is the true number of digits, which lets long_word rely on 1000
// of them being out of range.
std::string digits_of(Random& r, std::size_t count, bool leading_nonzero) {
    std::string s;
    for (std::size_t i = 0; i < count; ++i)
        s += static_cast<char>(i == 0 && leading_nonzero ? '1' + r.below(9) : '0' + r.below(10));
    return s;
}

// A value likely to give a divisor other than 1 with another such value.
std::int64_t interesting_value(Random& r) {
    switch (r.below(6)) {
        case 0: return r.between(-20, 20);
        case 1: return r.between(-1000000, 1000000);
        case 2: return r.between(INT32_MIN, INT32_MAX);
        // Gives 2147483642 to 2147483647 with either sign, so INT32_MIN is not reached here; only
        // the full-range case above can draw it.
        case 3: return r.between(INT32_MAX - 5, INT32_MAX) * (r.chance(50) ? -1 : 1);
        case 4: {
            // A multiple of one of a few factors, so that pairs share them.
            static const std::vector<std::int64_t> factors = {2, 3, 6, 12, 360, 1024, 65536, 7919, 46340, 1 << 20, 1 << 30};
            const std::int64_t f = r.pick(factors);
            // The division rounds toward zero, which keeps the product in range: for 7919 the
            // multiplier is at most 271181, and the product at most 2147482339.
            return f * r.between(-(INT32_MAX / f), INT32_MAX / f);
        }
        default: return (r.chance(50) ? -1 : 1) * (std::int64_t{1} << r.below(31));
    }
}

// A numeral with random spaces, sign and leading zeros, perhaps spoiled by a
// small edit.
std::string numeral_like(Random& r) {
    // The draws are nested to make long runs rare: usually no space, otherwise mostly 0 to 3 and
    // now and then up to 299.
    std::string s(r.chance(60) ? 0 : r.below(r.chance(90) ? 4 : 300), ' ');
    std::string body;
    if (r.chance(80)) {
        const std::int64_t v = interesting_value(r);
        // Sign and magnitude are kept apart so that zeros can go between them. Negating in 64 bits
        // also holds for -2147483648, whose magnitude does not fit in 32.
        const std::string magnitude = std::to_string(v < 0 ? -v : v);
        body = (v < 0 ? "-" : (r.chance(20) ? "+" : "")) +
               std::string(r.chance(75) ? 0 : r.below(r.chance(80) ? 5 : 2000), '0') + magnitude;
    } else {
        body = (r.chance(30) ? "-" : (r.chance(20) ? "+" : "")) + digits_of(r, 1 + r.below(r.chance(70) ? 11 : 25), r.chance(70));
    }
    s += body;
    s += std::string(r.chance(60) ? 0 : r.below(r.chance(90) ? 4 : 300), ' ');

    // An edit does not always spoil the word: a space added at an end or a digit removed can leave
    // a valid numeral.
    if (r.chance(15)) {
        static const std::vector<std::string> spoilers = {
            "\t", "\r", "\n", "\v", "\f", "\xA0", "\xFF", "\x80", "x", "+", "-", " ", "++", "+-", ".", "_", "0x", "e",
        };
        // May equal the size, so that an insertion can append; erasing and replacing clamp it to
        // the last character.
        const std::size_t at = r.below(s.size() + 1);
        switch (r.below(3)) {
            case 0: s.insert(at, r.pick(spoilers)); break;
            case 1:
                if (!s.empty()) s.erase(std::min(at, s.size() - 1), 1);
                break;
            default:
                // Only the first byte of the spoiler is used, so "0x" writes just a '0' here.
                if (!s.empty()) s[std::min(at, s.size() - 1)] = r.pick(spoilers)[0];
        }
    }
    return s;
}

std::string extreme(Random& r) {
    std::string s = r.pick(extreme_numerals);
    if (r.chance(30)) s = std::string(r.below(4), ' ') + s + std::string(r.below(4), ' ');
    // Only spaces count as blanks, so a leading tab makes even a valid numeral a usage case.
    if (r.chance(10)) s = "\t" + s;
    return s;
}

// Bytes 1 to 255, weighted toward those the numeral grammar cares about.
std::string random_bytes(Random& r, std::size_t length) {
    static const std::string special = " \t+-0123456789";
    std::string s;
    for (std::size_t i = 0; i < length; ++i) {
        // Four in ten bytes come from the special set, two in ten are 128 to 255, and the rest are
        // anything but zero, which would end a command-line argument early.
        const auto kind = r.below(10);
        if (kind < 4) s += special[r.below(special.size())];
        else if (kind < 6) s += static_cast<char>(128 + r.below(128));
        else s += static_cast<char>(1 + r.below(255));
    }
    return s;
}

std::string long_word(Random& r) {
    const std::size_t length = 1000 + r.below(7000);
    // Drawn even when the chosen case does not use it; moving it into that case would change every
    // later line.
    const std::string value = std::to_string(interesting_value(r));
    switch (r.below(7)) {
        case 0: return random_bytes(r, length);
        case 1: return std::string(length, '0') + std::to_string(r.between(0, INT32_MAX));   // valid
        // Valid as well: the magnitude stops at 2147483647, so this never calls for the failure
        // report.
        case 2: return "-" + std::string(length, '0') + std::to_string(r.between(0, INT32_MAX));
        case 3: return std::string(length, ' ') + value + std::string(r.below(length), ' ');  // valid
        case 4: return (r.chance(50) ? "-" : "") + digits_of(r, 1000, true);                   // out of range
        case 5: return std::string(r.below(3), ' ') + std::string(1000, '9');
        // One past the largest value, behind at least 1000 zeros, so length alone cannot decide
        // that it is out of range.
        default: return std::string(length, '0') + "2147483648";
    }
}

std::string selector(Random& r) {
    static const std::vector<std::string> words = {
        "r", "R", "rec", "Recursive", "r2", "", " r", "x", "-r", "ar", "\xD2", "i",
    };
    return r.chance(85) ? r.pick(words) : random_bytes(r, r.below(6));
}

std::string any_word(Random& r) {
    switch (r.below(10)) {
        case 0: case 1: case 2: return numeral_like(r);
        case 3: case 4: return extreme(r);
        case 5: return long_word(r);
        case 6: return selector(r);
        default: return random_bytes(r, r.below(r.chance(80) ? 12 : 200));
    }
}

// A first or second word: mostly numerals, so that most lines get a divisor.
std::string number_word(Random& r) {
    // One draw against running totals: 65 percent numeral_like, 20 extreme, 8 long_word and 7
    // any_word.
    const auto kind = r.below(100);
    if (kind < 65) return numeral_like(r);
    if (kind < 85) return extreme(r);
    if (kind < 93) return long_word(r);
    return any_word(r);
}

std::vector<std::string> command_line(Random& r) {
    // Repeated entries act as weights: 13 of the 15 give at least two words, and so get past the
    // check on the number of words.
    static const std::vector<std::size_t> counts = {0, 1, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 4, 5};
    const std::size_t count = r.pick(counts);
    std::vector<std::string> words;
    for (std::size_t i = 0; i < count; ++i) words.push_back(i < 2 ? number_word(r) : i == 2 ? selector(r) : any_word(r));
    return words;
}

// ------------------------------------------------------------- the running

// Runs every command line in a working directory of its own, on several
// threads at once; the results come back in the order of the lines.
std::vector<LoggedRun> run_all(const std::vector<std::vector<std::string>>& lines) {
    std::vector<LoggedRun> runs(lines.size());
    std::atomic<std::size_t> next{0};
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t)
        workers.emplace_back([&] {
            for (std::size_t i = next++; i < lines.size(); i = next++) runs[i] = run_in_new_dir(program, lines[i]);
        });
    for (auto& w : workers) w.join();
    return runs;
}

// A word in shell quoting ($'...'), so that a failing line can be pasted.
std::string quoted(const std::string& word) { return "$'" + escaped(word, "'") + "'"; }

// Cuts before quoting, so the limit counts bytes of the text, not the longer escaped form.
std::string shown(const std::string& text) { return quoted(text.size() > 400 ? text.substr(0, 400) + "..." : text); }

// What is wrong with one run, or empty when it is right.
std::string fault_of(const std::vector<std::string>& words, const LoggedRun& run) {
    const Outcome& o = run.outcome;
    const Expected e = expected_for(words);
    if (run.outcome.timed_out) return "still running after 20 s; killed";
    if (o.signal != 0) return "ended by signal " + std::to_string(o.signal);
    if (o.status != 0 && o.status != 1) return "exit status " + std::to_string(o.status);
    if (o.status == 0) {
        if (!o.err.empty()) return "status 0 with standard error " + shown(o.err);
        const bool usage = o.out == usage_line;
        const bool decimal = o.out.size() >= 2 && o.out.back() == '\n' &&
                             std::all_of(o.out.begin() + (o.out[0] == '-' ? 1 : 0), o.out.end() - 1, is_digit) &&
                             o.out.size() > (o.out[0] == '-' ? 2u : 1u);
        if (!usage && !decimal) return "status 0 with standard output " + shown(o.out);
        if (e.kind == Expected::failure) return "status 0 (" + shown(o.out) + "), expected the failure report";
        if (o.out != e.out) return "standard output " + shown(o.out) + ", expected " + shown(e.out);
        if (run.has_log) return "status 0 but exception_trace.log written";
        return "";
    }
    if (e.kind != Expected::failure) return "status 1, expected " + shown(e.out) + "; standard error " + shown(o.err);
    if (!o.out.empty()) return "status 1 with standard output " + shown(o.out);
    if (o.err.rfind(report_head, 0) != 0) return "status 1, standard error does not begin the report: " + shown(o.err);
    if (!run.has_log || run.log != o.err) return "exception_trace.log differs from standard error";
    return "";
}

// Runs the lines and reports every wrong one (in full for the first few).
void check_all(const std::vector<std::vector<std::string>>& lines) {
    const auto start = std::chrono::steady_clock::now();
    const std::vector<LoggedRun> runs = run_all(lines);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    std::size_t wrong = 0, divisors = 0, usages = 0, failures = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        switch (expected_for(lines[i]).kind) {
            case Expected::divisor: ++divisors; break;
            case Expected::usage: ++usages; break;
            case Expected::failure: ++failures; break;
        }
        const std::string fault = fault_of(lines[i], runs[i]);
        if (fault.empty()) continue;
        if (++wrong <= 20) {
            std::string line = "tamrel";
            for (const auto& w : lines[i]) {
                line += ' ';
                line += quoted(w);
            }
            ADD_FAILURE() << "line " << i << ": " << fault << "\n  " << line;
        }
    }
    EXPECT_EQ(wrong, 0u) << "wrong command lines out of " << lines.size();
    std::printf("[ sweep    ] %zu lines (%zu divisors, %zu usage, %zu failure reports) in %.2f s\n", lines.size(),
                divisors, usages, failures, seconds);
}

TEST(Sweep, RandomCommandLines) {
    // With a fixed seed, a line number in a failure message leads to the same words on the next
    // run.
    Random r(20240611);
    std::vector<std::vector<std::string>> lines;
    for (int i = 0; i < 4000; ++i) lines.push_back(command_line(r));
    check_all(lines);
}

// Every ordered pair of edge numerals; the algorithm alternates with the
// second word, so the two orders of a pair often take different ones.
TEST(Sweep, ExtremeNumeralPairs) {
    // The empty entry means no third word at all, not an empty third word.
    static const std::vector<std::string> selectors = {"", "r", "x", "R"};
    std::vector<std::vector<std::string>> lines;
    for (const auto& a : extreme_numerals)
        for (std::size_t j = 0; j < extreme_numerals.size(); ++j) {
            // For example, 0 then -0 gets "r" because -0 has index 1, while -0 then 0 gets no
            // selector.
            const std::string& s = selectors[j % selectors.size()];
            if (s.empty()) lines.push_back({a, extreme_numerals[j]});
            else lines.push_back({a, extreme_numerals[j], s});
        }
    check_all(lines);
}

// Lines whose answer is known by hand: the model must give it, and so must
// the program.
TEST(Sweep, KnownAnswers) {
    const struct {
        std::vector<std::string> words;
        Expected::Kind kind;
        std::string out;
    } cases[] = {
        {{}, Expected::usage, usage_line},
        {{"12"}, Expected::usage, usage_line},
        {{"12", "18"}, Expected::divisor, "6\n"},
        {{"+012", "0018", "r"}, Expected::divisor, "6\n"},
        {{"  -4  ", "0"}, Expected::divisor, "4\n"},
        {{"0", "0"}, Expected::divisor, "0\n"},
        {{"-2147483647", "2147483647"}, Expected::divisor, "2147483647\n"},
        {{"-2147483648", "5"}, Expected::failure, ""},
        {{"5", "-0002147483648  "}, Expected::failure, ""},
        {{"2147483648", "-2147483648"}, Expected::usage, usage_line},
        {{"- 5", "5"}, Expected::usage, usage_line},
        {{"+-5", "5"}, Expected::usage, usage_line},
        {{"\t5", "5"}, Expected::usage, usage_line},
        {{"5", ""}, Expected::usage, usage_line},
        {{"5", " "}, Expected::usage, usage_line},
        {{"5", "+"}, Expected::usage, usage_line},
        {{"5", "5 5"}, Expected::usage, usage_line},
        {{std::string(3000, '0') + "21", "14"}, Expected::divisor, "7\n"},
        {{"1" + std::string(999, '0'), "14"}, Expected::usage, usage_line},
    };
    std::vector<std::vector<std::string>> lines;
    for (const auto& c : cases) {
        const Expected e = expected_for(c.words);
        // Checks the model apart from the program, so an error in the model shows up here under
        // its own name. The first case has no words, hence the test before words[0].
        EXPECT_EQ(e.kind, c.kind) << (c.words.empty() ? "" : quoted(c.words[0]));
        EXPECT_EQ(e.out, c.out) << (c.words.empty() ? "" : quoted(c.words[0]));
        lines.push_back(c.words);
    }
    check_all(lines);
}

}  // namespace
