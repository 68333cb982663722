#include "failure_report.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace contract {
namespace {

constexpr const char* separator =
    "-------------------------------------------------------------------------------";

// Appends printf-formatted text to a fixed buffer, cutting what does not fit.
// The report's columns are fixed-width fields with cut-off precisions, which
// printf formats say exactly, so the layout is written in them.
class Text {
public:
    explicit Text(std::span<char> out) noexcept : out_(out) {}

    template <class... Args>
    void append(const char* format, Args... args) noexcept {
        // One byte stays reserved for the terminating null. An empty buffer gives 0 here and a
        // full one gives 1, so both return before snprintf.
        if (out_.size() - size_ <= 1) return;
        const int n = std::snprintf(out_.data() + size_, out_.size() - size_, format, args...);
        // snprintf returns the length it wanted, not what it wrote: with 10 bytes left and 20
        // wanted, size_ grows by 9.
        if (n > 0) size_ += std::min(static_cast<std::size_t>(n), out_.size() - size_ - 1);
    }

    std::string_view text() const noexcept { return {out_.data(), size_}; }

private:
    std::span<char> out_;
    std::size_t size_ = 0;
};

// The cut-off precisions keep every piece inside its 256-byte scratch field
// (a routine name of 192 with " @" and any position, a tag of 254 with its
// colon, a class of 247 inside "(From )"), and each half of a row inside 256
// bytes: the first line's 19 + 22 + 211 with blanks and line end, and the
// address's 20 + 22 + 29 + 181 (the effect with the separator after it). So a
// row never exceeds row_size.
void append_row(Text& out, const Row& row, bool last) noexcept {
    char routine[256];
    if (row.position != 0)
        std::snprintf(routine, sizeof routine, "%.192s @%d", row.routine, row.position);
    else
        std::snprintf(routine, sizeof routine, "%.192s", row.routine);

    char tag[256] = "";
    if (row.tag != nullptr) std::snprintf(tag, sizeof tag, "%.254s:", row.tag);

    char origin[256] = "";
    if (std::strcmp(row.routine_class, row.object_class) != 0)
        std::snprintf(origin, sizeof origin, "(From %.247s)", row.routine_class);

    char effect[128];
    std::snprintf(effect, sizeof effect, "%s\n%s\n", last ? "Exit" : "Fail", separator);

    out.append("%-19.19s %-22.22s %-29.211s\n", row.object_class, routine, tag);
    out.append("<%016lX>  ", static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(row.object)));
    // The effect text brings its own line break and separator, so it overruns the width of 6 and
    // ends the row.
    out.append("%-22.22s %-29.29s %*.181s", origin, row.nature, 6, effect);
}

}  // namespace

std::string_view failure_report(std::span<char> out, std::string_view system_name, std::span<const Row> rows) noexcept {
    Text text(out);
    text.append("\n%.*s: system execution failed.\n", static_cast<int>(system_name.size()), system_name.data());
    text.append("%s", "Following is the set of recorded exceptions");
    text.append("%s", ":\n\n");
    text.append("%s\n", separator);
    text.append("%-19.19s %-22.22s %-29.29s %-6.6s\n", "Class / Object", "Routine", "Nature of exception", "Effect");
    text.append("%s\n", separator);
    for (std::size_t i = 0; i < rows.size(); ++i) append_row(text, rows[i], i + 1 == rows.size());
    return text.text();
}

}  // namespace contract
