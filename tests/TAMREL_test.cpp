/*
 * Tests queries that run their body once and then hand out the stored result. SharedPairs uses the
 * two real queries of TAMREL, whose state lasts for the whole process, so its tests compare with
 * values read beforehand instead of assuming a fresh start. OnceQuery drives the same scheme with
 * a state of its own per test, where a first call that fails or calls itself can be staged.
 */
#include "TAMREL.hpp"

#include <gtest/gtest.h>

#include "failures.hpp"
#include "test_object.hpp"

using contract::Call;
using contract::CallRecord;

namespace {

TEST(SharedPairs, FirstCallMakesACheckedZeroPairAndLaterCallsReturnTheSameObject) {
    TAMREL root;
    const bool first_in_process = !TAMREL::shared_rr.started;  // state is process-wide
    PAIR_WITH_GCD_RR* first = root.pair_rr(Call::unqualified);
    ASSERT_NE(first, nullptr);
    // The members are zero only before someone sets them: this test itself leaves 12, 18 in the
    // shared pair, so a repeat in the same process would find those.
    if (first_in_process) {
        EXPECT_EQ(first->p(), 0);
        EXPECT_EQ(first->q(), 0);
    }
    EXPECT_TRUE(TAMREL::shared_rr.done);
    first->set(12, 18, Call::qualified);
    // Read after the qualified set, whose invariant checks make pairs of their own and would spoil
    // the count.
    const std::uint64_t before = PAIR_WITH_GCD_RR::made;
    PAIR_WITH_GCD_RR* again = TAMREL().pair_rr(Call::unqualified);  // shared by every root object
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->p(), 12);
    EXPECT_EQ(again->q(), 18);
    EXPECT_EQ(PAIR_WITH_GCD_RR::made, before);  // nothing made, nothing checked
}

TEST(SharedPairs, EachQueryLeavesTheOtherUntouched) {
    TAMREL root;
    const bool ri_started = TAMREL::shared_ri.started;
    PAIR_WITH_GCD_RI* const ri = TAMREL::shared_ri.result;
    root.pair_rr(Call::unqualified);
    EXPECT_EQ(TAMREL::shared_ri.started, ri_started);
    EXPECT_EQ(TAMREL::shared_ri.result, ri);

    const std::uint64_t rr_made = PAIR_WITH_GCD_RR::made;
    PAIR_WITH_GCD_RR* const rr = TAMREL::shared_rr.result;
    PAIR_WITH_GCD_RI* made = root.pair_ri(Call::unqualified);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(root.pair_ri(Call::unqualified), made);
    EXPECT_EQ(PAIR_WITH_GCD_RR::made, rr_made);
    EXPECT_EQ(TAMREL::shared_rr.result, rr);
}

// The once scheme driven by a body of the test's own.
class OnceQuery : public testing::Test {
protected:
    using HOST = TestObject<"HOST">;

    // One call of the query; the body records position 1, runs what the test
    // gives it, and stores a result.
    template <class Body>
    int* call(Body body) {
        static constexpr contract::Routine routine{"value", "HOST"};
        CallRecord r{Call::unqualified, host, routine};
        return r.run([&] {
            return once(r, state, [&] {
                r.at(1);
                ++runs;
                body(r);
                // Stored last, so a body that throws leaves the result null, and a call made from
                // within the body still sees null.
                state.result = &value;
            });
        });
    }

    HOST host;
    Once<int> state;
    int value = 42;
    int runs = 0;
};

TEST_F(OnceQuery, FailedFirstCallKeepsItsExceptionAndRaisesItAgainWithoutRetrying) {
    auto failing = [](const CallRecord& r) { r.raise("Test failure.", "first_call"); };
    const contract::Failure* first = nullptr;
    try {
        call(failing);
        FAIL() << "no failure";
    } catch (const contract::Failure& f) {
        // The address is still meaningful after this handler only because the once state keeps the
        // exception; it is compared later, not read through.
        first = &f;
        ASSERT_EQ(f.rows().size(), 2u);
        EXPECT_EQ(describe(f.rows()[1]), "HOST value @1 Routine failure.");
    }
    for (int later = 0; later < 3; ++later) {
        try {
            // This body would succeed if it ran, so a failure here shows that the kept exception
            // was raised instead.
            call([](const CallRecord&) {});
            FAIL() << "no failure on a later call";
        } catch (const contract::Failure& f) {
            EXPECT_EQ(&f, first);  // the very same exception
            EXPECT_STREQ(f.tag(), "first_call");
            EXPECT_EQ(f.rows().back().position, 0);  // raised again before any position
        }
    }
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(state.started);
    EXPECT_FALSE(state.done);
    EXPECT_EQ(state.result, nullptr);
}

TEST_F(OnceQuery, CallDuringTheFirstReturnsTheResultAsItThenStands) {
    // Starts as a non-null address, so the null seen afterwards must have come from the inner
    // call.
    int* seen_during = &value;
    // The inner call finds the query started but not done: it skips its body and returns the
    // result so far, which keeps runs at 1.
    call([&](const CallRecord&) { seen_during = call([](const CallRecord&) {}); });
    EXPECT_EQ(seen_during, nullptr);  // before the result was stored
    EXPECT_EQ(call([](const CallRecord&) {}), &value);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(state.done);
}

}  // namespace
