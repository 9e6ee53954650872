#pragma once
// Reserved stretches of stored records: written as zero bytes, skipped when read.

#include <cstdint>

#include "platform/data/record_fields.h"

inline void PutZeroBytes(TByteBuffer* buffer, int32_t count, int32_t& pos) {
  for (int32_t i = 0; i < count; ++i) BufPutByte(buffer, 0, pos);
}

inline void SkipBytes(int32_t& pos, int32_t count) { pos += count; }
