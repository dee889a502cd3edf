// The pixel loops of the software renderer's own drawing are also built for AVX2 on x86-64 and picked
// when the program loads (GCC's target clones); elsewhere they are built once.
#pragma once

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define ROW_TARGETS __attribute__((target_clones("avx2", "default")))
#else
#define ROW_TARGETS
#endif
