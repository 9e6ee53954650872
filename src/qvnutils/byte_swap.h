#pragma once
// In-place byte-order reversal, exported as plain C functions of the utility
// library.

#include <cstdint>

#ifndef QVN_UTILS_EXPORT
#define QVN_UTILS_EXPORT __attribute__((visibility("default")))
#endif

extern "C" {

// Exchanges the two bytes of each of count 16-bit items at address. With
// allowVector non-zero, aligned blocks of items take a vector path; the bytes
// produced are the same either way.
QVN_UTILS_EXPORT void DoIntegerEndianSwap(uint32_t count, void* address, uint8_t allowVector);
// Reverses the four bytes of each of count 32-bit items at address.
QVN_UTILS_EXPORT void DoLongIntEndianSwap(uint32_t count, void* address, uint8_t allowVector);
// One value in place.
QVN_UTILS_EXPORT void EndianSwapUInt16(uint16_t* value);
QVN_UTILS_EXPORT void EndianSwapUInt32(uint32_t* value);

}  // extern "C"
