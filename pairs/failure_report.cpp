#include "failure_report.hpp"

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace contract {
namespace {

constexpr const char* separator =
    "-------------------------------------------------------------------------------";

// printf-style formatting into a string; the report's layout is given in
// printf formats, so they are used as they stand.
template <class... Args>
void append(std::string& out, const char* format, Args... args) {
    char buffer[1024];
    int n = std::snprintf(buffer, sizeof buffer, format, args...);
    if (n > 0) out.append(buffer, static_cast<std::size_t>(n) < sizeof buffer ? static_cast<std::size_t>(n) : sizeof buffer - 1);
}

void append_row(std::string& out, const Row& row, bool last) {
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

    append(out, "%-19.19s %-22.22s %-29.211s\n", row.object_class, routine, tag);
    append(out, "<%016lX>  ", static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(row.object)));
    append(out, "%-22.22s %-29.29s %*.181s", origin, row.nature, 6, effect);
}

}  // namespace

std::string failure_report(std::string_view system_name, std::span<const Row> rows) {
    std::string out;
    append(out, "\n%.*s: system execution failed.\n", static_cast<int>(system_name.size()), system_name.data());
    out += "Following is the set of recorded exceptions";
    out += ":\n\n";
    append(out, "%s\n", separator);
    append(out, "%-19.19s %-22.22s %-29.29s %-6.6s\n", "Class / Object", "Routine", "Nature of exception", "Effect");
    append(out, "%s\n", separator);
    for (std::size_t i = 0; i < rows.size(); ++i) append_row(out, rows[i], i + 1 == rows.size());
    return out;
}

}  // namespace contract
