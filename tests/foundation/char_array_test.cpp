#include "foundation/char_array.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "foundation/data_folders.h"
#include "foundation/debug_log.h"

namespace {

std::unique_ptr<TCharArray> MakeCharArray(std::initializer_list<int> bytes) {
  auto a = std::make_unique<TCharArray>(static_cast<int32_t>(bytes.size()));
  int32_t i = 0;
  for (int b : bytes) a->PutByte(static_cast<uint8_t>(b), i++);
  return a;
}

std::vector<int> Contents(const TCharArray& a) {
  std::vector<int> v;
  for (int32_t i = 0; i < a.GetSize(); ++i) v.push_back(a.GetByte(i));
  return v;
}

TEST(CharArrayTest, SetSizeRefusesOutOfRangeSizes) {
  TCharArray a(4);
  a.PutByte(9, 3);
  EXPECT_TRUE(a.SetSize(kMaxCharArraySize));
  EXPECT_EQ(a.GetSize(), kMaxCharArraySize);
  EXPECT_EQ(a.GetByte(3), 9);
  EXPECT_EQ(a.GetByte(4), 0);
  // Past the limit the array is not cut down silently: the call fails and
  // nothing changes.
  EXPECT_FALSE(a.SetSize(kMaxCharArraySize + 1));
  EXPECT_EQ(a.GetSize(), kMaxCharArraySize);
  EXPECT_TRUE(a.SetSize(2));
  EXPECT_FALSE(a.SetSize(-1));
  EXPECT_EQ(a.GetSize(), 2);
  // Growth past the limit through an edit is refused the same way.
  TCharArray big(kMaxCharArraySize);
  big.AppendByte(1, false);
  EXPECT_EQ(big.GetSize(), kMaxCharArraySize);
  big.SetStrAt("xy", kMaxCharArraySize - 1);
  EXPECT_EQ(big.GetSize(), kMaxCharArraySize);
  EXPECT_EQ(big.GetByte(kMaxCharArraySize - 1), 0);
}

TEST(CharArrayTest, ReadsOutsideAreZeroOrNil) {
  auto a = MakeCharArray({0x34, 0x12, 0x78});
  EXPECT_EQ(a->GetWord(0), 0x1234);
  EXPECT_EQ(a->GetWord(1), 0);
  EXPECT_EQ(a->GetWord(-1), 0);
  EXPECT_EQ(a->GetByte(-1), 0);
  EXPECT_EQ(a->GetByte(3), 0);
  EXPECT_EQ(a->BytePtr(3), nullptr);
  EXPECT_EQ(*a->BytePtr(2), 0x78);
  a->PutByte(1, 3);
  a->PutByte(1, -1);
  EXPECT_EQ(Contents(*a), (std::vector<int>{0x34, 0x12, 0x78}));
  EXPECT_EQ(a->IndexOfByte(0x78), 2);
  EXPECT_EQ(a->IndexOfByte(0x99), -1);
  EXPECT_EQ(TCharArray().IndexOfByte(0), -1);
}

TEST(CharArrayTest, InsertAndDelete) {
  struct Case {
    const char* name;
    void (*edit)(TCharArray&);
    std::initializer_list<int> before;
    std::vector<int> want;
  };
  const Case cases[] = {
      {"InsertByte keep", [](TCharArray& a) { a.InsertByte(0x41, 1, true); }, {1, 2, 3}, {1, 0x41, 2}},
      {"InsertByte grow", [](TCharArray& a) { a.InsertByte(0x41, 1, false); }, {1, 2, 3}, {1, 0x41, 2, 3}},
      {"InsertByte past end grows only", [](TCharArray& a) { a.InsertByte(0x41, 9, false); }, {1, 2}, {1, 2, 0}},
      {"DeleteBytes grow", [](TCharArray& a) { a.DeleteBytes(1, 2, false); }, {1, 2, 3, 4, 5}, {1, 4, 5}},
      {"DeleteBytes keep", [](TCharArray& a) { a.DeleteBytes(1, 2, true); }, {1, 2, 3, 4, 5}, {1, 4, 5, 4, 5}},
      {"DeleteBytes at end", [](TCharArray& a) { a.DeleteBytes(3, 2, false); }, {1, 2, 3, 4, 5}, {1, 2, 3}},
      {"DeleteByte middle", [](TCharArray& a) { a.DeleteByte(0, false); }, {1, 2, 3}, {2, 3}},
      {"DeleteByte beyond end drops last", [](TCharArray& a) { a.DeleteByte(7, false); }, {1, 2, 3}, {1, 2}},
      {"DeleteByte keep", [](TCharArray& a) { a.DeleteByte(0, true); }, {1, 2, 3}, {2, 3, 3}},
      {"AppendByte grow", [](TCharArray& a) { a.AppendByte(9, false); }, {1}, {1, 9}},
      {"AppendByte keep", [](TCharArray& a) { a.AppendByte(9, true); }, {1, 2}, {1, 9}},
      {"AppendByte keep empty", [](TCharArray& a) { a.AppendByte(9, true); }, {}, {}},
      {"OpenGap grow", [](TCharArray& a) { a.OpenGap(1, 2, false); }, {1, 2, 3}, {1, 2, 3, 2, 3}},
      {"OpenGap keep", [](TCharArray& a) { a.OpenGap(1, 2, true); }, {1, 2, 3, 4, 5}, {1, 2, 3, 2, 3}},
      {"InsertStr grow", [](TCharArray& a) { a.InsertStr("AB", 1, false); }, {1, 2}, {1, 'A', 'B', 2}},
      {"InsertStr keep", [](TCharArray& a) { a.InsertStr("AB", 1, true); }, {1, 2, 3, 4}, {1, 'A', 'B', 2}},
      {"InsertStr keep no room", [](TCharArray& a) { a.InsertStr("AB", 3, true); }, {1, 2, 3, 4}, {1, 2, 3, 4}},
      {"InsertChars from itself", [](TCharArray& a) { a.InsertChars(a, 0, 2, 1, false); }, {1, 2, 3}, {1, 1, 2, 2, 3}},
      {"SetStrAt shrinks", [](TCharArray& a) { a.SetStrAt("xy", 3); }, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {1, 2, 3, 'x', 'y'}},
      {"PutStr keep clips", [](TCharArray& a) { a.PutStr("xyz", 2, true); }, {1, 2, 3}, {1, 2, 'x'}},
      {"PutStr grow", [](TCharArray& a) { a.PutStr("xyz", 2, false); }, {1, 2, 3}, {1, 2, 'x', 'y', 'z'}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto a = MakeCharArray(c.before);
    c.edit(*a);
    EXPECT_EQ(Contents(*a), c.want);
  }
}

TEST(CharArrayTest, StringsInAndOut) {
  TCharArray a(std::string("hello"));
  EXPECT_EQ(a.GetStr(2, 100), "llo");
  EXPECT_EQ(a.GetStr(0, 0), "");
  EXPECT_EQ(a.GetStr(5, 1), "");
  EXPECT_EQ(a.GetStr(-1, 2), "");

  std::unique_ptr<TCharArray> u(CharArrayFromUStr(u"A\u00E9\u4E2D"));
  EXPECT_EQ(Contents(*u), (std::vector<int>{0x41, 0, 0xE9, 0, 0x2D, 0x4E}));
  std::u16string text;
  u->GetUStr(0, 5, text);
  EXPECT_EQ(text, u"A\u00E9");
  u->GetUStr(2, 100, text);
  EXPECT_EQ(text, u"\u00E9\u4E2D");
  u->PutByte(0x20, 5);
  u->SetSize(5);  // odd size: the half unit at the end is not read
  u->GetUStr(0, 6, text);
  EXPECT_EQ(text, u"A\u00E9");

  TCharArray copy;
  copy.Assign(a);
  a.SetStr("x");
  EXPECT_EQ(copy.GetStr(0, 10), "hello");
  EXPECT_EQ(a.GetStr(0, 10), "x");
}

TEST(CharArrayTest, DescriptionShowsBytesAsMacRoman) {
  TCharArray a(std::string("a\x8E"));
  std::u16string d = a.ToUString(u"  ");
  EXPECT_NE(d.find(u"TCharArray"), std::u16string::npos);
  EXPECT_EQ(d.substr(d.size() - 5), u"  \ta\u00E9");
}

}  // namespace

namespace {

TEST(CharArrayTest, RefusedSizesAreLogged) {
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("qvn_char_array_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  SetPathOverride(folder.string());
  TurnOnOptionalDebugInfo();
  ASSERT_TRUE(IsDebugLogOn());
  std::string logPath = GetDebugLogPath();
  TCharArray a(2);
  EXPECT_FALSE(a.SetSize(-1));
  EXPECT_FALSE(a.SetSize(kMaxCharArraySize + 5));
  FinishDebugLog();
  SetPathOverride("");

  std::ifstream in(logPath, std::ios::binary);
  std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(log.find("Attempt to resize TCharArray to negative size.\r\n"), std::string::npos);
  EXPECT_NE(log.find("Attempt to resize TCharArray to unusually large size: 10000005\r\n"), std::string::npos);
  std::filesystem::remove_all(folder);
}

}  // namespace
