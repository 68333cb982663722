#pragma once

// Bytes written out in printable ASCII: a backslash before "\" and before
// each byte of `quotes`, every byte outside 32 to 126 as \xNN. Readable in a
// message, and inside $'...' what a shell reads back as the same bytes.

#include <string>
#include <string_view>

inline std::string escaped(std::string_view bytes, std::string_view quotes = "") {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    for (const char byte : bytes) {
        const auto c = static_cast<unsigned char>(byte);
        if (c == '\\' || quotes.find(byte) != std::string_view::npos) {
            out += '\\';
            out += byte;
        } else if (c >= 32 && c < 127) {
            out += byte;
        } else {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 0xF];
        }
    }
    return out;
}
