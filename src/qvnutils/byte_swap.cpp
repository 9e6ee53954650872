#include "qvnutils/byte_swap.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Items may sit at any address, so single items go through memcpy.
inline void Swap16At(unsigned char* p) {
  uint16_t v;
  std::memcpy(&v, p, 2);
  v = __builtin_bswap16(v);
  std::memcpy(p, &v, 2);
}

inline void Swap32At(unsigned char* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  v = __builtin_bswap32(v);
  std::memcpy(p, &v, 4);
}

inline bool Aligned16(const unsigned char* p) { return (reinterpret_cast<uintptr_t>(p) & 15u) == 0; }

}  // namespace

extern "C" {

void DoIntegerEndianSwap(uint32_t count, void* address, uint8_t allowVector) {
  auto* p = static_cast<unsigned char*>(address);
  uint32_t left = count;
#if defined(__SSE2__)
  if (allowVector != 0) {
    while (left > 0 && !Aligned16(p)) {
      Swap16At(p);
      p += 2;
      --left;
    }
    while (left >= 8) {
      __m128i v = _mm_load_si128(reinterpret_cast<const __m128i*>(p));
      v = _mm_or_si128(_mm_slli_epi16(v, 8), _mm_srli_epi16(v, 8));
      _mm_store_si128(reinterpret_cast<__m128i*>(p), v);
      p += 16;
      left -= 8;
    }
  }
#endif
  for (; left > 0; --left, p += 2) Swap16At(p);
}

void DoLongIntEndianSwap(uint32_t count, void* address, uint8_t allowVector) {
  auto* p = static_cast<unsigned char*>(address);
  uint32_t left = count;
#if defined(__SSE2__)
  if (allowVector != 0) {
    while (left > 0 && !Aligned16(p)) {
      Swap32At(p);
      p += 4;
      --left;
    }
    while (left >= 4) {
      __m128i v = _mm_load_si128(reinterpret_cast<const __m128i*>(p));
      // Exchange the 16-bit halves of each item, then the bytes of each half.
      v = _mm_shufflelo_epi16(v, _MM_SHUFFLE(2, 3, 0, 1));
      v = _mm_shufflehi_epi16(v, _MM_SHUFFLE(2, 3, 0, 1));
      v = _mm_or_si128(_mm_slli_epi16(v, 8), _mm_srli_epi16(v, 8));
      _mm_store_si128(reinterpret_cast<__m128i*>(p), v);
      p += 16;
      left -= 4;
    }
  }
#endif
  for (; left > 0; --left, p += 4) Swap32At(p);
}

void EndianSwapUInt16(uint16_t* value) {
  if (value != nullptr) *value = __builtin_bswap16(*value);
}

void EndianSwapUInt32(uint32_t* value) {
  if (value != nullptr) *value = __builtin_bswap32(*value);
}

}  // extern "C"
