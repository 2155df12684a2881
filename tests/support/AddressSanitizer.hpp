#pragma once

// VARNEL_ADDRESS_SANITIZER is defined where AddressSanitizer is built in (GCC
// says so by a macro, clang by a feature): tests that limit the address space
// cannot run under it, since it reserves terabytes of it.
#if defined(__SANITIZE_ADDRESS__)
#define VARNEL_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VARNEL_ADDRESS_SANITIZER 1
#endif
#endif
