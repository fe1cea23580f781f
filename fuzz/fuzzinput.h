#pragma once

// Small helpers shared by the fuzz targets.

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// Each byte becomes one character (Latin-1), so that the fuzzer's byte mutations act on characters
// and a seed file reads as the text it stands for.
inline QString latin1Text(const std::uint8_t *data, std::size_t size)
{
    return QString::fromLatin1(reinterpret_cast<const char *>(data), qsizetype(size));
}

// A broken property: print what was seen and abort, which libFuzzer records as a crash together
// with the input that caused it.
#define FUZZ_CHECK(condition, ...)                                                                           \
    do {                                                                                                     \
        if (!(condition)) {                                                                                  \
            std::fprintf(stderr, "fuzz check failed: %s\n", #condition);                                     \
            std::fprintf(stderr, __VA_ARGS__);                                                               \
            std::fprintf(stderr, "\n");                                                                      \
            std::abort();                                                                                    \
        }                                                                                                    \
    } while (false)
