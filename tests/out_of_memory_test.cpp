// Exhaustion of memory while a shared pair is made. A test binary of its own,
// since it replaces the global allocation function.

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "TAMREL.hpp"
#include "failures.hpp"

namespace {
bool fail_next_allocation = false;
}

void* operator new(std::size_t size) {
    if (fail_next_allocation) {
        fail_next_allocation = false;
        throw std::bad_alloc();
    }
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
// GCC cannot see that these pair with the malloc above.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

using contract::Call;

TEST(OutOfMemory, MakingASharedPairRaisesNoMoreMemoryAndIsNeverRetried) {
    TAMREL root;
    fail_next_allocation = true;
    const Rows rows = failure_rows([&] { root.pair_rr(Call::unqualified); });
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(describe(rows[0]), "TAMREL pair_rr @1 object allocation: No more memory.");
    EXPECT_EQ(describe(rows[1]), "TAMREL pair_rr @1 Routine failure.");

    const std::uint64_t made = PAIR_WITH_GCD_RR::made;
    EXPECT_EQ(failing_tag([&] { root.pair_rr(Call::unqualified); }), "object allocation");
    EXPECT_EQ(PAIR_WITH_GCD_RR::made, made);
    EXPECT_EQ(TAMREL::shared_rr.result, nullptr);

    // The other query is a state of its own and still works.
    fail_next_allocation = false;
    EXPECT_NE(root.pair_ri(Call::unqualified), nullptr);
}

}  // namespace
