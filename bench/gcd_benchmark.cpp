// Time of one qualified gcd on consecutive Fibonacci numbers, the worst case
// of Euclid's algorithm within 32 bits, for each kind of pair.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "PAIR_WITH_GCD_RI.hpp"
#include "PAIR_WITH_GCD_RR.hpp"
#include "contract.hpp"

namespace {

using contract::Call;

constexpr std::int32_t fib_p = 1134903170;
constexpr std::int32_t fib_q = 1836311903;

// The pair the program uses for the iterative algorithm, set as the client
// sets it (a qualified call); every gcd checks the invariant at entry and exit.
void BM_IterativeGcd(benchmark::State& state) {
    PAIR_WITH_GCD_RI pair;
    pair.set(fib_p, fib_q, Call::qualified);
    for (auto _ : state) {
        std::int32_t g = pair.gcd(Call::qualified);
        benchmark::DoNotOptimize(g);
    }
}
BENCHMARK(BM_IterativeGcd);

// A recursive pair made as the system makes one (set as the creation
// procedure); every gcd makes a fresh pair per step, its checks included.
void BM_RecursiveGcd(benchmark::State& state) {
    PAIR_WITH_GCD_RR pair;
    pair.set(fib_p, fib_q, Call::creation);
    const std::uint64_t before = PAIR_WITH_GCD_RR::made;
    for (auto _ : state) {
        std::int32_t g = pair.gcd(Call::qualified);
        benchmark::DoNotOptimize(g);
    }
    state.counters["pairs_made"] = benchmark::Counter(
        static_cast<double>(PAIR_WITH_GCD_RR::made - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RecursiveGcd);

}  // namespace
