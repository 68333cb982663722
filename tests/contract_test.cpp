#include "contract.hpp"

#include <gtest/gtest.h>

#include "PAIR_WITH_GCD_RI.hpp"
#include "PAIR_WITH_GCD_RR.hpp"
#include "failures.hpp"
#include "test_object.hpp"

using contract::Call;
using contract::CallRecord;

namespace {

// Switches one kind of monitoring for a type for the length of a test.
class Switched {
public:
    Switched(bool& kind, bool value) : kind_(kind), saved_(kind) { kind_ = value; }
    ~Switched() { kind_ = saved_; }

private:
    bool& kind_;
    bool saved_;
};

TEST(Positions, WithoutPostconditionsTheExitCheckFindsPosition2) {
    Switched off(PAIR_WITH_GCD_RI::type.postconditions, false);
    PAIR_WITH_GCD_RI pair;
    const Rows rows = failure_rows([&] { pair.set(int_min, 5, Call::qualified); });
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2].position, 2);
}

TEST(Positions, FailingEntryCheckOfSetShowsNoPositionAndKeepsMembers) {
    PAIR_WITH_GCD_RI pair;
    pair.set(int_min, 0, Call::unqualified);
    const Rows rows = failure_rows([&] { pair.set(1, 2, Call::qualified); });
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_STREQ(rows[0].tag, "gcd_nonnegative");
    EXPECT_EQ(describe(rows[2]), "PAIR_WITH_GCD_RI set (From PAIR_WITH_GCD) Routine failure.");
    EXPECT_EQ(pair.p(), int_min);
    EXPECT_EQ(pair.q(), 0);
}

// Monitoring goes by the object's actual type: with invariants off for the
// recursive type, its qualified calls check nothing, and the iterative type
// is unaffected.
TEST(Monitoring, SwitchesOfTheActualTypeDecide) {
    Switched off(PAIR_WITH_GCD_RR::type.invariants, false);
    PAIR_WITH_GCD_RR rr;
    EXPECT_NO_THROW(rr.set(int_min, 5, Call::qualified));
    PAIR_WITH_GCD_RR checked;
    checked.set(12, 18, Call::creation);
    const std::uint64_t before = PAIR_WITH_GCD_RR::made;
    checked.gcd(Call::qualified);
    EXPECT_EQ(PAIR_WITH_GCD_RR::made - before, 3u);  // the chain alone
    PAIR_WITH_GCD_RI ri;
    EXPECT_EQ(failing_tag([&] { ri.set(int_min, 5, Call::qualified); }), "gcd_bounded_by_p");
}

TEST(ClauseFlag, NoCheckRunsWhileAClauseIsEvaluated) {
    PAIR_WITH_GCD_RI pair;
    EXPECT_TRUE(contract::evaluate([&] {
        pair.set(int_min, 0, Call::qualified);  // would fail its exit check outside a clause
        return pair.gcd(Call::qualified) == int_min;
    }));
    EXPECT_FALSE(contract::state.evaluating_clause);
}

TEST(ClauseFlag, IsClearedWhenAClauseEndsByAnException) {
    struct Boom {};
    EXPECT_THROW(contract::evaluate([]() -> bool { throw Boom{}; }), Boom);
    EXPECT_FALSE(contract::state.evaluating_clause);
}

// A small type of the test's own, to drive the mechanism where the pairs
// cannot: a postcondition that fails, and a void target.
class PROBE : public TestObject<"PROBE"> {
public:
    void broken(Call call) const {
        static constexpr contract::Routine routine{"broken", "PROBE"};
        CallRecord r{call, *this, routine};
        r.run([&] {
            r.at(1);
            r.ensure(2, "never_holds", [] { return false; });
            r.finish(3);
        });
    }
    void call_on(PAIR_WITH_GCD* pair) const {
        static constexpr contract::Routine routine{"call_on", "PROBE"};
        CallRecord r{Call::unqualified, *this, routine};
        r.run([&] {
            r.at(1);
            r.target(pair, "set").set(1, 2, Call::qualified);
            r.finish(2);
        });
    }
};

// The failure of probe.broken, caught and kept.
std::exception_ptr kept_failure(const PROBE& probe) {
    try {
        probe.broken(Call::unqualified);
    } catch (...) {
        return std::current_exception();
    }
    ADD_FAILURE() << "no failure was raised";
    return {};
}

// Raises a kept failure again in the probe's routine "again", at a position.
void raise_again(const PROBE& probe, const std::exception_ptr& kept, int position = 0) {
    static constexpr contract::Routine routine{"again", "PROBE"};
    CallRecord r{Call::unqualified, probe, routine};
    r.at(position);
    r.run([&] { std::rethrow_exception(kept); });
}

TEST(Failures, ViolatedPostconditionNamesItsPositionAndTag) {
    const PROBE probe;
    const Rows rows = failure_rows([&] { probe.broken(Call::qualified); });
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(describe(rows[0]), "PROBE broken @2 never_holds: Postcondition violated.");
    EXPECT_EQ(describe(rows[1]), "PROBE broken @2 Routine failure.");
}

TEST(Failures, PostconditionsOffSkipTheClauseAndItsPosition) {
    Switched off(PROBE::type.postconditions, false);
    const PROBE probe;
    EXPECT_NO_THROW(probe.broken(Call::qualified));
}

TEST(Failures, VoidTargetFailsInTheCaller) {
    const PROBE probe;
    const Rows rows = failure_rows([&] { probe.call_on(nullptr); });
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(describe(rows[0]), "PROBE call_on @1 set: Feature call on void target.");
    EXPECT_EQ(describe(rows[1]), "PROBE call_on @1 Routine failure.");
}

TEST(Failures, RaisedAgainAKeptFailureCollectsTheRowsOfItsNewWay) {
    const PROBE probe;
    const std::exception_ptr kept = kept_failure(probe);
    const Rows rows = failure_rows([&] { raise_again(probe, kept); });
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_STREQ(rows[2].routine, "again");
}

// Only a Failure collects rows: an exception that is not one, leaving a
// routine after a failure was caught and kept there, adds nothing to it.
TEST(Failures, AnExceptionNotOursAddsNoRowToAFailureCaughtEarlier) {
    struct Foreign {};
    const PROBE probe;
    std::exception_ptr kept;
    static constexpr contract::Routine routine{"outer", "PROBE"};
    const auto outer = [&] {
        CallRecord r{Call::unqualified, probe, routine};
        r.run([&] {
            kept = kept_failure(probe);
            throw Foreign{};
        });
    };
    EXPECT_THROW(outer(), Foreign);
    const Rows rows = failure_rows([&] { std::rethrow_exception(kept); });
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(describe(rows[1]), "PROBE broken @2 Routine failure.");
}

// A kept failure raised again more often than its rows can hold keeps its
// first rows and ends with the row of its latest way out.
TEST(Failures, RaisedAgainPastItsCapacityAFailureEndsWithItsLatestRow) {
    const PROBE probe;
    const std::exception_ptr kept = kept_failure(probe);
    for (std::size_t i = 0; i < 2 * contract::Failure::capacity; ++i)
        failure_rows([&] { raise_again(probe, kept, static_cast<int>(i + 1)); });
    const Rows rows = failure_rows([&] { std::rethrow_exception(kept); });
    ASSERT_EQ(rows.size(), contract::Failure::capacity);
    EXPECT_STREQ(rows[0].tag, "never_holds");
    EXPECT_EQ(rows.back().position, static_cast<int>(2 * contract::Failure::capacity));
}

}  // namespace
