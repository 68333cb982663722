#pragma once

// Compares a failure report with a fixture in which each object address is
// written as <{NAME}>: the text must match byte for byte, one name must
// always stand for one address, and different names for different ones.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "run_program.hpp"

inline std::string read_fixture(const std::string& name) {
    std::ifstream in(std::string(FIXTURES_DIR) + "/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline std::string replace_all(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// "" when the report matches, else what differs.
inline std::string report_mismatch(const std::string& actual, const std::string& fixture) {
    std::map<std::string, std::string> address_of;
    std::size_t a = 0, f = 0;
    while (f <= fixture.size()) {
        const std::size_t open = fixture.find("<{", f);
        const std::size_t literal_end = open == std::string::npos ? fixture.size() : open;
        const std::string literal = fixture.substr(f, literal_end - f);
        if (actual.compare(a, literal.size(), literal) != 0 || a + literal.size() > actual.size())
            return "text differs near byte " + std::to_string(a) + ":\n" + actual.substr(a, 200) + "\nexpected:\n" +
                   literal.substr(0, 200);
        a += literal.size();
        if (open == std::string::npos) break;
        const std::size_t close = fixture.find("}>", open);
        const std::string name = fixture.substr(open + 2, close - open - 2);
        if (a + 18 > actual.size() || actual[a] != '<' || actual[a + 17] != '>')
            return "no address where " + name + " stands, at byte " + std::to_string(a);
        const std::string hex = actual.substr(a + 1, 16);
        if (hex.find_first_not_of("0123456789ABCDEF") != std::string::npos) return "not an address: " + hex;
        auto [it, fresh] = address_of.emplace(name, hex);
        if (!fresh && it->second != hex) return name + " stands for two addresses";
        a += 18;
        f = close + 2;
    }
    if (a != actual.size()) return "report goes on after the expected text: " + actual.substr(a, 200);
    std::set<std::string> distinct;
    for (const auto& [name, hex] : address_of) distinct.insert(hex);
    if (distinct.size() != address_of.size()) return "two names stand for one address";
    return "";
}

// The report of a failed write to standard output: `routine` of STD_FILES
// fails with `text`, and make's row reads `make_row` ("make @7" and so on).
inline std::string io_failure_fixture(const std::string& routine, const std::string& make_row,
                                      const std::string& text = "FILE: unable to write STRING object.") {
    std::string fixture = read_fixture("report_io_put_integer.txt");
    fixture = replace_all(fixture, "put_integer ", routine + std::string(12 - routine.size(), ' '));
    fixture = replace_all(fixture, "FILE: unable to write STRING object.", text);
    fixture.replace(fixture.find("make @7"), 7, make_row);
    return fixture;
}

// The report of memory exhausted while `query` makes its shared pair, with
// make's row reading `make_row` ("make @5" for pair_ri, "make @4" for pair_rr).
inline std::string no_memory_fixture(const std::string& query, const std::string& make_row) {
    std::string fixture = replace_all(read_fixture("report_no_memory.txt"), "pair_ri", query);
    fixture.replace(fixture.find("make @5"), 7, make_row);
    return fixture;
}

// A run of the program that ended with the report `fixture` on standard error
// and the same in exception_trace.log, nothing on standard output, status 1
// and no signal.
inline void expect_failure_report(const LoggedRun& run, const std::string& fixture) {
    const Outcome& o = run.outcome;
    EXPECT_EQ(o.signal, 0);
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(report_mismatch(o.err, fixture), "");
    EXPECT_TRUE(run.has_log);
    EXPECT_EQ(run.log, o.err);
}
