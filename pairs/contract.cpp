#include "contract.hpp"

namespace contract {

Row CallRecord::row(const char* nature, const char* tag) const {
    return Row{current_.generating_type().name, &current_, routine_.name, routine_.written_in, position(), tag, nature};
}

void CallRecord::raise(const char* nature, const char* tag) const {
    auto rows = std::make_shared<Rows>();
    rows->reserve(64);  // rows are added by destructors, which must not throw
    rows->push_back(row(nature, tag));
    state.unwinding = rows;
    throw Failure(std::move(rows));
}

void CallRecord::left_by_exception() const noexcept {
    if (!state.unwinding) return;  // not one of ours: nothing to record in
    try {
        state.unwinding->push_back(row(routine_failure, nullptr));
    } catch (...) {
        // Out of memory while reporting: the row is lost, the failure is not.
    }
}

void reraise(const std::exception_ptr& kept) {
    try {
        std::rethrow_exception(kept);
    } catch (Failure& failure) {
        state.unwinding = failure.rows_;
        throw;
    }
}

}  // namespace contract
