#pragma once

// The universal base type: every object knows its actual type (name and
// monitoring switches) and can have its class invariant checked.

namespace contract {

// Which kinds of contract are checked on the objects of one type. A check
// always consults the switches of the object's actual type, not those of the
// type that declares the routine. No routine of the system has a
// precondition, so that switch has nothing to guard yet.
struct Type {
    const char* name;
    bool preconditions = true;
    bool postconditions = true;
    bool invariants = true;
};

}  // namespace contract

class ANY {
public:
    virtual ~ANY() = default;

    // The object's actual type.
    virtual contract::Type& generating_type() const = 0;

    // The class invariant: the invariants of the type and its ancestors, each
    // once, parents first. A type with clauses of its own overrides this and
    // runs its parent's invariant before its own clauses. ANY has none.
    virtual void _invariant() const {}
};
