#pragma once

// Readable, stable names for cases built from command-line words, in
// letters, digits and "_" only: letters and digits as they are, other bytes
// spelt out ("minus", "plus", "space", "tab", "xD2"), a run of 16 or more of
// one byte shortened ("0times1000then12"), the empty word "empty", and "_"
// between words.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

inline std::string word_name(std::string_view word) {
    if (word.empty()) return "empty";
    auto append_one = [](std::string& name, unsigned char c) {
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) name.push_back(static_cast<char>(c));
        else if (c == '-') name.append("minus");
        else if (c == '+') name.append("plus");
        else if (c == ' ') name.append("space");
        else if (c == '\t') name.append("tab");
        else {
            const char* hex = "0123456789ABCDEF";
            name.push_back('x');
            name.push_back(hex[c >> 4]);
            name.push_back(hex[c & 0xF]);
        }
    };
    std::string name;
    for (std::size_t at = 0; at < word.size();) {
        std::size_t end = word.find_first_not_of(word[at], at);
        if (end == std::string_view::npos) end = word.size();
        const auto c = static_cast<unsigned char>(word[at]);
        if (end - at >= 16) {
            append_one(name, c);
            name.append("times").append(std::to_string(end - at));
            if (end < word.size()) name.append("then");
        } else {
            for (std::size_t i = at; i < end; ++i) append_one(name, c);
        }
        at = end;
    }
    return name;
}

// No words at all: "none".
inline std::string words_name(const std::vector<std::string>& words) {
    if (words.empty()) return "none";
    std::string name;
    for (const std::string& word : words) {
        if (!name.empty()) name.push_back('_');
        name.append(word_name(word));
    }
    return name;
}
