#include "qvnutils/byte_swap.h"

#include <gtest/gtest.h>
#include <dlfcn.h>

#include <cstring>
#include <vector>

namespace {

// Byte pattern 0, 1, 2, ... so every swapped item is easy to predict.
std::vector<uint8_t> Pattern(size_t n) {
  std::vector<uint8_t> v(n);
  for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>(i);
  return v;
}

std::vector<uint8_t> Expected(const std::vector<uint8_t>& in, size_t start, size_t count, size_t width) {
  std::vector<uint8_t> out = in;
  for (size_t i = 0; i < count; ++i) {
    for (size_t k = 0; k < width; ++k) out[start + i * width + k] = in[start + i * width + width - 1 - k];
  }
  return out;
}

TEST(ByteSwapTest, BothPathsGiveTheSameBytesAtEveryAlignment) {
  const size_t counts[] = {0, 1, 3, 7, 8, 9, 17, 33};
  for (uint8_t vector : {uint8_t{0}, uint8_t{1}}) {
    for (size_t offset = 0; offset < 16; ++offset) {
      for (size_t count : counts) {
        SCOPED_TRACE(testing::Message() << "vector " << int(vector) << " offset " << offset
                                        << " count " << count);
        // 16-byte aligned storage, with guard bytes after the items.
        alignas(16) uint8_t buf[16 + 33 * 4 + 16];
        std::vector<uint8_t> in = Pattern(sizeof buf);
        std::memcpy(buf, in.data(), sizeof buf);
        DoIntegerEndianSwap(static_cast<uint32_t>(count), buf + offset, vector);
        EXPECT_EQ(std::vector<uint8_t>(buf, buf + sizeof buf), Expected(in, offset, count, 2));

        std::memcpy(buf, in.data(), sizeof buf);
        DoLongIntEndianSwap(static_cast<uint32_t>(count), buf + offset, vector);
        EXPECT_EQ(std::vector<uint8_t>(buf, buf + sizeof buf), Expected(in, offset, count, 4));
      }
    }
  }
}

TEST(ByteSwapTest, SingleValues) {
  uint16_t a = 0x1234;
  EndianSwapUInt16(&a);
  EXPECT_EQ(a, 0x3412);
  uint32_t b = 0x01020304;
  EndianSwapUInt32(&b);
  EXPECT_EQ(b, 0x04030201u);
}

TEST(ByteSwapTest, ExportedFromTheSharedLibrary) {
  void* self = dlopen(nullptr, RTLD_NOW);
  ASSERT_NE(self, nullptr);
  for (const char* name : {"DoIntegerEndianSwap", "DoLongIntEndianSwap", "EndianSwapUInt16",
                           "EndianSwapUInt32"}) {
    SCOPED_TRACE(name);
    EXPECT_NE(dlsym(self, name), nullptr);  // plain C names, visible despite hidden default
  }
  dlclose(self);
}

}  // namespace
