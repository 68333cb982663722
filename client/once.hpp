#pragma once

// Queries whose body runs only on their first call. Later calls return the
// stored result; a call made while the first still runs returns the result
// as it then stands; a first call that failed is never retried, and every
// later call raises its exception again.

#include <exception>

#include "contract.hpp"

// The state of one such query; it exists once for the whole process.
template <class T>
struct Once {
    bool started = false;
    bool done = false;
    std::exception_ptr kept;
    T* result = nullptr;
};

// Runs the query whose call record is r, inside the query's own r.run(), so
// that a kept exception raised again gets the query's row. On the first
// call, first_call() computes and stores state.result (and checks the
// postcondition); the exit invariant check follows. Ends by recording
// position 3.
template <class T, class FirstCall>
T* once(contract::CallRecord& r, Once<T>& state, FirstCall first_call) {
    if (!state.done) {
        if (state.started) {
            if (state.kept) std::rethrow_exception(state.kept);
        } else {
            state.started = true;
            try {
                first_call();
                r.check_invariant();
                state.done = true;
            } catch (...) {
                state.kept = std::current_exception();
                throw;
            }
        }
    }
    r.finish(3);
    return state.result;
}
