#pragma once

// Contract monitoring: call records with positions, the clause flag, the
// checks, and the exception that collects the failure report's rows as it
// unwinds.

#include <exception>
#include <memory>
#include <new>
#include <vector>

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

using Rows = std::vector<Row>;

// Raises an exception kept earlier (by a once-computed query) again, so that
// the routines it now leaves add their rows to it.
[[noreturn]] void reraise(const std::exception_ptr& kept);

// The exception every failure of the system raises. Copies share one list of
// rows, so the rows added while it unwinds reach whoever catches it.
class Failure : public std::exception {
public:
    explicit Failure(std::shared_ptr<Rows> rows) : rows_(std::move(rows)) {}
    const Rows& rows() const { return *rows_; }
    const char* what() const noexcept override { return rows_->front().nature; }
    const char* tag() const { return rows_->front().tag; }

private:
    friend void reraise(const std::exception_ptr&);
    std::shared_ptr<Rows> rows_;
};

// Process-wide state of the monitoring; there is one thread, so no locks.
struct State {
    // A contract clause is being evaluated: no check of any kind runs.
    bool evaluating_clause = false;
    // Rows of the failure now unwinding; routines it leaves add theirs here.
    std::shared_ptr<Rows> unwinding;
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
// close it with finish() (or close(), for a routine that records no
// positions) on the normal way out; a record destroyed unclosed was left by
// an exception and adds its "Routine failure." row.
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
    ~CallRecord() {
        if (!(position_ & closed)) [[unlikely]]
            left_by_exception();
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

    // Raises an exception whose first row is this routine's.
    [[noreturn]] void raise(const char* nature, const char* tag) const;

    void finish(int last_position) noexcept { position_ = last_position | closed; }
    void close() noexcept { position_ |= closed; }

    int position() const { return position_ & ~closed; }
    Row row(const char* nature, const char* tag) const;

private:
    static constexpr int closed = 1 << 30;  // marks the normal way out, beside the position

    void left_by_exception() const noexcept;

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
