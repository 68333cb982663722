// Preloaded into the dynamically linked program: from the first call of
// operator new on (the shared pair's), every allocation fails, malloc's
// included, as when the heap is really exhausted.

#include <cerrno>
#include <cstddef>
#include <new>

extern "C" void* __libc_malloc(std::size_t);
extern "C" void* __libc_calloc(std::size_t, std::size_t);
extern "C" void* __libc_realloc(void*, std::size_t);

namespace {
bool exhausted = false;
}

extern "C" void* malloc(std::size_t size) {
    if (exhausted) {
        errno = ENOMEM;
        return nullptr;
    }
    return __libc_malloc(size);
}

extern "C" void* calloc(std::size_t count, std::size_t size) {
    if (exhausted) {
        errno = ENOMEM;
        return nullptr;
    }
    return __libc_calloc(count, size);
}

extern "C" void* realloc(void* p, std::size_t size) {
    if (exhausted) {
        errno = ENOMEM;
        return nullptr;
    }
    return __libc_realloc(p, size);
}

void* operator new(std::size_t) {
    exhausted = true;
    throw std::bad_alloc();
}
