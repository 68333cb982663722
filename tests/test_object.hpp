#pragma once

// An object of a type of the test's own, for routines that want a current
// object: a stand-in for a client, or for the root. The template argument
// names the type; each name is a type of its own, with its own monitoring
// switches. A test type with routines of its own derives from it.

#include <algorithm>
#include <cstddef>

#include "ANY.hpp"

// A type name as a template argument.
template <std::size_t N>
struct TypeName {
    char text[N];
    constexpr TypeName(const char (&name)[N]) { std::copy_n(name, N, text); }
};

template <TypeName Name>
class TestObject : public ANY {
public:
    static inline contract::Type type{Name.text};
    contract::Type& generating_type() const override { return type; }
};
