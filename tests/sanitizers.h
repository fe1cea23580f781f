#pragma once

// Whether the tests run under AddressSanitizer: its allocator reserves terabytes of address space
// and takes no settings of the C library, so tests of memory limits and of the heap skip there.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool sanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool sanitized = true;
#else
inline constexpr bool sanitized = false;
#endif
#else
inline constexpr bool sanitized = false;
#endif
