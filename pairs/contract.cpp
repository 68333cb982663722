/*
 * Builds a report row from a call record's present state, and raises failures that start with such
 * a row.
 */
#include "contract.hpp"

namespace contract {

Row CallRecord::row(const char* nature, const char* tag) const noexcept {
    return Row{current_.generating_type().name, &current_, routine_.name, routine_.written_in, position_, tag, nature};
}

void CallRecord::raise(const char* nature, const char* tag) const { throw Failure(row(nature, tag)); }

}  // namespace contract
