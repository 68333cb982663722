#pragma once

// Contract monitoring: call records with positions, the clause flag, the
// checks, and the exception that collects the failure report's rows as it
// passes the routines it leaves.

#include <array>
#include <cstddef>
#include <exception>
#include <new>
#include <span>

#include "ANY.hpp"

namespace contract {

// How a routine was called. Only a qualified call (on a target, from outside)
// checks the target's invariant at entry and exit; a creation call and a call
// an object makes on itself do not.
enum class Call { qualified, unqualified, creation };

// One row of the failure report: where an exception was raised or which
// routine it left.
struct Row {
    const char* object_class;   // actual type of the current object
    const void* object;         // the current object's address
    const char* routine;
    const char* routine_class;  // the class the routine is written in
    int position;               // 0: none recorded
    const char* tag;            // nullptr: none
    const char* nature;
};

inline constexpr const char* routine_failure = "Routine failure.";
inline constexpr const char* postcondition_violated = "Postcondition violated.";
inline constexpr const char* invariant_violated = "Class invariant violated.";
inline constexpr const char* void_target = "Feature call on void target.";
inline constexpr const char* no_more_memory = "No more memory.";

// The exception every failure of the system raises. Its rows live in the
// exception object itself, so raising it, adding rows and raising a kept one
// again never touch the heap: the run time allocates the object, and falls
// back to its emergency reserve when the heap is exhausted.
class Failure : public std::exception {
public:
    // Rows come from the routines running when the failure is raised, one
    // each, plus the raising routine's own first row. At most 50 routines
    // run at once (up to 47 executions of gcd while an invariant check
    // recurses through the longest chain, plus _invariant, make and the
    // root's creation), so one failure never fills this.
    static constexpr std::size_t capacity = 64;

    explicit Failure(const Row& first) noexcept : count_(1) { rows_[0] = first; }

    std::span<const Row> rows() const noexcept { return {rows_.data(), count_}; }
    const char* what() const noexcept override { return rows_[0].nature; }
    const char* tag() const noexcept { return rows_[0].tag; }

    // Adds the row of a routine the failure leaves. A kept failure raised
    // again and again could outgrow the storage; then the newest row takes
    // the last place, so the outermost routine still ends the report.
    void add(const Row& row) noexcept {
        if (count_ < capacity) ++count_;
        rows_[count_ - 1] = row;
    }

private:
    std::array<Row, capacity> rows_{};
    std::size_t count_;
};

// Process-wide state of the monitoring; there is one thread, so no locks.
struct State {
    // A contract clause is being evaluated: no check of any kind runs.
    bool evaluating_clause = false;
};
inline State state;

inline bool monitors_invariants(const ANY& object) {
    return !state.evaluating_clause && object.generating_type().invariants;
}
inline bool monitors_postconditions(const ANY& object) {
    return !state.evaluating_clause && object.generating_type().postconditions;
}

// Evaluates one clause with the clause flag set; the flag is restored however
// the evaluation ends.
template <class Clause>
bool evaluate(Clause holds) {
    struct Scope {
        bool saved = state.evaluating_clause;
        Scope() { state.evaluating_clause = true; }
        ~Scope() { state.evaluating_clause = saved; }
    } scope;
    return holds();
}

// The check a creator runs on a new object once its creation procedure (or
// default creation) is done.
inline void check_creation(const ANY& created) {
    if (monitors_invariants(created)) created._invariant();
}

// A routine's name and the class it is written in.
struct Routine {
    const char* name;
    const char* written_in;
};

// The record of one running routine. Open it first thing in the routine and
// run the routine's body through run(): a Failure that leaves the body gets
// the routine's "Routine failure." row on its way out. Exceptions that are
// not Failures pass through untouched.
//
// Whether the invariant is checked at entry and exit is decided once, at
// entry: by the qualified-call note and the clause flag, which the routine's
// own clause evaluations restore, so it is the same at both checks.
class CallRecord {
public:
    CallRecord(Call call, const ANY& current, const Routine& routine) noexcept
        : current_(current),
          routine_(routine),
          qualified_check_(call == Call::qualified && !state.evaluating_clause) {}
    CallRecord(Call, const ANY&, const Routine&&) = delete;  // the record keeps a reference
    CallRecord(const CallRecord&) = delete;
    CallRecord& operator=(const CallRecord&) = delete;

    template <class Body>
    decltype(auto) run(Body body) {
        try {
            return body();
        } catch (Failure& failure) {
            failure.add(row(routine_failure, nullptr));
            throw;
        }
    }

    void at(int position) noexcept { position_ = position; }

    // Entry or exit check: the current object's invariant, when the call was
    // qualified (as noted at entry) and invariants are monitored.
    void check_invariant() const {
        if (qualified_check_ && current_.generating_type().invariants) current_._invariant();
    }

    // A postcondition clause, at its own position, when monitored.
    template <class Clause>
    void ensure(int position, const char* tag, Clause holds) {
        if (!monitors_postconditions(current_)) return;
        at(position);
        if (!evaluate(holds)) raise(postcondition_violated, tag);
    }

    // An invariant clause; only the invariant routine evaluates these.
    template <class Clause>
    void invariant_clause(const char* tag, Clause holds) {
        if (!evaluate(holds)) raise(invariant_violated, tag);
    }

    // The void-target check a caller makes before a qualified call.
    template <class T>
    T& target(T* object, const char* feature) const {
        if (object == nullptr) [[unlikely]]
            raise(void_target, feature);
        return *object;
    }

    // Raises a Failure whose first row is this routine's.
    [[noreturn]] void raise(const char* nature, const char* tag) const;

    // The last position, recorded after the exit check.
    void finish(int last_position) noexcept { position_ = last_position; }

    Row row(const char* nature, const char* tag) const noexcept;

private:
    const ANY& current_;
    const Routine& routine_;
    int position_ = 0;
    bool qualified_check_;
};

// The platform's object creation: a new T, or "No more memory." raised in
// the creating routine when there is no memory for it.
template <class T>
T* create(const CallRecord& creator) {
    try {
        return new T;
    } catch (const std::bad_alloc&) {
        creator.raise(no_more_memory, "object allocation");
    }
}

}  // namespace contract
