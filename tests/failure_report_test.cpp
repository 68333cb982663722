/*
 * Checks the text of failure reports at three points: a real failure compared whole with a
 * fixture, a handmade row too wide for its columns, and a failure filled to capacity. The first
 * test raises its failure inside nested call records and takes the rows from the exception; the
 * other two build rows directly, so they depend on formatting alone.
 */
#include "failure_report.hpp"

#include <gtest/gtest.h>

#include <cstdio>

#include "PAIR_WITH_GCD_RI.hpp"
#include "failures.hpp"
#include "report_match.hpp"
#include "test_object.hpp"

using contract::Call;
using contract::CallRecord;

namespace {

// Stands in for the program's root object.
using ROOT = TestObject<"TAMREL">;

std::string address(const void* object) {
    char text[32];
    // Sixteen uppercase hex digits, padded with zeros, as the report prints an address between its
    // angle brackets: 0x7F10 gives 0000000000007F10.
    std::snprintf(text, sizeof text, "%016lX", static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(object)));
    return text;
}

// The root runs make, which sets the iterative pair to (-2147483648, 5) at
// its position 6: the exit check of set fails gcd_bounded_by_p.
TEST(FailureReport, FiveRowsOfAFailingSetByteForByte) {
    // Root and pair live outside the lambda because their addresses are still needed for the
    // expected text once the failure has unwound the calls.
    const ROOT root;
    PAIR_WITH_GCD_RI pair;
    const Rows rows = failure_rows([&] {
        static constexpr contract::Routine root_routine{"root's creation", "TAMREL"}, make_routine{"make", "TAMREL"};
        CallRecord root_creation{Call::creation, root, root_routine};
        root_creation.run([&] {
            CallRecord make{Call::creation, root, make_routine};
            make.run([&] {
                make.at(6);
                pair.set(int_min, 5, Call::qualified);
            });
        });
    });

    std::string expected = read_fixture("report_min_5.txt");
    // read_fixture gives empty text for a file it cannot open, so stop here rather than report a
    // misleading mismatch.
    ASSERT_FALSE(expected.empty());
    expected = replace_all(expected, "{PAIR}", address(&pair));
    expected = replace_all(expected, "{ROOT}", address(&root));
    EXPECT_EQ(report_of(rows), expected);
}

TEST(FailureReport, LongFieldsAreCutToTheirColumns) {
    const contract::Row row{"A_CLASS_NAME_LONGER_THAN_NINETEEN", nullptr, "a_routine_name_longer_than_22", "OTHER", 12,
                            nullptr, "Routine failure."};
    const std::string report = report_of(std::span(&row, 1));
    // The class keeps 19 characters and the routine 22, position 12 does not show, and the null
    // object prints as sixteen zeros.
    EXPECT_NE(report.find("\nA_CLASS_NAME_LONGER a_routine_name_longer_                              \n"
                          "<0000000000000000>  (From OTHER)           Routine failure.              Exit\n"),
              std::string::npos)
        << report;
}

}  // namespace

// A failure full of rows whose every field is longer than its column still
// fits the report buffer whole: the last row ends it, marked "Exit".
TEST(FailureReport, TheFullestReportFitsItsBuffer) {
    const std::string long_name(300, 'N');
    const contract::Row row{long_name.c_str(), nullptr, long_name.c_str(), "OTHER", 2147483647, long_name.c_str(),
                            long_name.c_str()};
    contract::Failure failure(row);
    // Starts at 1 because the constructor already stored the first row.
    for (std::size_t i = 1; i < contract::Failure::capacity; ++i) failure.add(row);
    ASSERT_EQ(failure.rows().size(), contract::Failure::capacity);
    std::vector<char> buffer(contract::report_capacity);
    const std::string_view report = contract::failure_report(buffer, std::string(128, 'S'), failure.rows());
    EXPECT_LT(report.size(), buffer.size());
    const std::string end = "Exit\n-------------------------------------------------------------------------------\n";
    // Without this, a shorter report would make the unsigned subtraction below wrap and substr
    // throw.
    ASSERT_GE(report.size(), end.size());
    EXPECT_EQ(report.substr(report.size() - end.size()), end);
}
