#include <gtest/gtest.h>

#include <functional>

#include "platform/files/file_test_temp.h"
#include "foundation/char_array.h"
#include "foundation/record.h"
#include "platform/data/byte_buffer.h"
#include "platform/files/file.h"
#include "platform/files/file_fields.h"

namespace {

// A stored record of one 32-bit and one 16-bit field.
class TPairRecord : public TRecord {
 public:
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) override {
    if (buffer != nullptr) {
      fLong = buffer->GetInt32(pos, swap);
      fShort = buffer->GetInt16(pos + 4, swap);
    }
    pos += 6;
  }
  void WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const override {
    if (buffer != nullptr) {
      buffer->PutInt32(pos, fLong, swap);
      buffer->PutInt16(pos + 4, fShort, swap);
    }
    pos += 6;
  }
  int32_t fLong = 0;
  int16_t fShort = 0;
};

class FileFieldsTest : public ::testing::Test {
 protected:
  TFile* OpenWith(const std::string& bytes) {
    fDir.Write("f.bin", bytes);
    TFile* file = MakeTestFile(fDir, "f.bin");
    bool error = false;
    OpenTFile(file, error);
    EXPECT_FALSE(error);
    fFiles.push_back(file);
    return file;
  }
  std::string Bytes() {
    for (TFile* f : fFiles) FlushTFile(f);
    return fDir.Read("f.bin");
  }
  ~FileFieldsTest() override {
    for (TFile*& f : fFiles) DisposeTFile(f);
  }
  TTempDir fDir;
  std::vector<TFile*> fFiles;
};

TEST_F(FileFieldsTest, NumbersInBothByteOrders) {
  TFile* file = OpenWith("");
  bool err = false;
  WriteTFileInt16(file, 0x1234, 0, false, true, err);
  WriteTFileInt16(file, 0x1234, -1, false, false, err);
  WriteTFileInt32(file, 0x0A0B0C0D, -1, false, true, err);
  WriteTFileInt32(file, 0x0A0B0C0D, -1, false, false, err);
  ASSERT_FALSE(err);
  EXPECT_EQ(Bytes(), std::string("\x12\x34\x34\x12\x0A\x0B\x0C\x0D\x0D\x0C\x0B\x0A", 12));

  int16_t s = 0;
  ReadTFileInt16(file, s, 0, false, err);  // the file's swap flag is set
  EXPECT_EQ(s, 0x1234);
  SetTFileSwap(file, false);
  ReadTFileInt16(file, s, 2, false, err);
  EXPECT_EQ(s, 0x1234);
  int32_t a = 0, b = 0;
  ReadTFileLongPair(file, a, b, 4, false, true, err);
  EXPECT_EQ(a, 0x0A0B0C0D);
  EXPECT_EQ(b, 0x0D0C0B0A);
  ReadTFileInt32(file, a, 8, false, false, err);
  EXPECT_EQ(a, 0x0A0B0C0D);
  EXPECT_FALSE(err);
}

TEST_F(FileFieldsTest, ShortRectSwapsEachValue) {
  TFile* file = OpenWith(std::string("\x00\x01\x00\x02\xFF\xFE\x00\x04", 8));
  Rect r;
  bool err = false;
  ReadTFileShortRect(file, r, 0, false, err);
  EXPECT_FALSE(err);
  EXPECT_EQ(r.top, 1);
  EXPECT_EQ(r.left, 2);
  EXPECT_EQ(r.bottom, -2);
  EXPECT_EQ(r.right, 4);
}

TEST_F(FileFieldsTest, FailedReadLeavesValuesAlone) {
  TFile* file = OpenWith("ab");
  bool err = false;
  int32_t v = 77;
  ReadTFileInt32(file, v, 0, false, true, err);
  EXPECT_TRUE(err);
  EXPECT_EQ(v, 77);
}

TEST_F(FileFieldsTest, CountedStringFields) {
  TFile* file = OpenWith("");
  bool err = false;
  WriteTFilePString(file, "abc", 0, 8, false, err);
  EXPECT_EQ(Bytes(), std::string("\x03" "abc\0\0\0\0", 8));

  WriteTFilePString(file, std::string(300, 'x'), 0, 256, false, err);
  std::string bytes = Bytes();
  ASSERT_EQ(bytes.size(), 256u);
  EXPECT_EQ(static_cast<uint8_t>(bytes[0]), 255);
  EXPECT_EQ(bytes.substr(1), std::string(255, 'x'));

  // A length byte past its field is clipped to the field.
  TFile* bad = OpenWith(std::string("\x09" "abcdefgh", 9));
  std::string text;
  ReadTFilePString(bad, text, 0, 4, false, err);
  EXPECT_EQ(text, "abc");
  EXPECT_FALSE(err);
}

TEST_F(FileFieldsTest, HeaderNameMarksLittleEndianModules) {
  std::string little(256, '\0');
  little[0] = '\xFF';
  little[1] = 5;
  little.replace(2, 7, "Genesis");
  TFile* file = OpenWith(little);
  std::string name;
  bool err = false;
  ReadTFileHeaderName(file, name, err);
  EXPECT_FALSE(err);
  EXPECT_EQ(name, "Genes");
  EXPECT_FALSE(GetTFileSwap(file));

  std::string big(256, '\0');
  big[0] = 3;
  big.replace(1, 3, "KJV");
  TFile* other = OpenWith(big);
  ReadTFileHeaderName(other, name, err);
  EXPECT_EQ(name, "KJV");
  EXPECT_TRUE(GetTFileSwap(other));

  TFile* shortFile = OpenWith("\x03KJ");
  ReadTFileHeaderName(shortFile, name, err);
  EXPECT_TRUE(err);
  EXPECT_EQ(name, "");
}

TEST_F(FileFieldsTest, SequentialChainStopsAtFirstError) {
  TFile* file = OpenWith(std::string("\x00\x00\x00\x0A", 4) + std::string(60, 'i') +
                         std::string("\x00\x00\x00\x07", 4));
  bool err = false;
  int32_t count = 0;
  int64_t start = -1;
  SkipTFileCountedBlock(file, 6, count, start, err);
  EXPECT_FALSE(err);
  EXPECT_EQ(count, 10);
  EXPECT_EQ(start, 4);
  EXPECT_EQ(GetTFilePos(file, err), 64);
  EXPECT_EQ(ReadNextTFileInt32(file, err), 7);
  EXPECT_EQ(ReadNextTFileInt32(file, err), 0);  // end of file
  EXPECT_TRUE(err);
  const int64_t at = GetTFilePos(file, err);
  EXPECT_EQ(ReadNextTFileInt32(file, err), 0);
  EXPECT_EQ(GetTFilePos(file, err), at);
  WriteNextTFileInt32(file, 1, err);
  EXPECT_EQ(Bytes().size(), 68u);
}

// A failure stays set and the transfers after it do nothing, so a run of
// reads checked once at its end never goes on from a wrong offset.
TEST_F(FileFieldsTest, AFailureStaysSetAndStopsTheTransfersAfterIt) {
  TFile* file = OpenWith("abcdefgh");
  int16_t i16 = 0;
  int32_t i32 = 0;
  std::string text;
  struct Case {
    const char* name;
    std::function<void(bool&)> good;  // a transfer inside the file
    std::function<void(bool&)> bad;   // past its end, or with no file
  };
  const Case cases[] = {
      {"ReadTFileInt16", [&](bool& e) { ReadTFileInt16(file, i16, 0, false, e); },
       [&](bool& e) { ReadTFileInt16(file, i16, 20, false, e); }},
      {"ReadTFileInt32", [&](bool& e) { ReadTFileInt32(file, i32, 4, false, true, e); },
       [&](bool& e) { ReadTFileInt32(file, i32, 20, false, true, e); }},
      {"ReadTFileStr", [&](bool& e) { ReadTFileStr(file, text, 2, 3, false, e); },
       [&](bool& e) { ReadTFileStr(file, text, 2, 30, false, e); }},
      {"WriteTFileInt32", [&](bool& e) { WriteTFileInt32(file, 5, 0, false, true, e); },
       [&](bool& e) { WriteTFileInt32(nullptr, 5, 0, false, true, e); }},
      {"WriteTFileStr", [&](bool& e) { WriteTFileStr(file, "xy", 0, false, e); },
       [&](bool& e) { WriteTFileStr(nullptr, "xy", 0, false, e); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool err = false;
    c.bad(err);
    EXPECT_TRUE(err);
    i16 = 0;
    i32 = 0;
    text.clear();
    const std::string before = Bytes();
    c.good(err);
    EXPECT_TRUE(err);
    EXPECT_EQ(i16, 0);
    EXPECT_EQ(i32, 0);
    EXPECT_TRUE(text.empty());
    EXPECT_EQ(Bytes(), before);
    err = false;
    c.good(err);
    EXPECT_FALSE(err);
  }
}

TEST_F(FileFieldsTest, DamagedCountsAreRefusedBeforeAllocating) {
  TFile* file = OpenWith(std::string("\x7F\xFF\xFF\xF0", 4) + "abcd");
  bool err = false;
  int32_t count = 0;
  int64_t start = 0;
  SkipTFileCountedBlock(file, 16, count, start, err);
  EXPECT_TRUE(err);

  struct Case {
    int64_t pos;
    int32_t count;
    bool fails;
  };
  const Case cases[] = {{0, 8, false}, {4, 4, false}, {4, 5, true}, {0, 0x7FFFFFF0, true},
                        {0, -1, true}, {9, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    std::string text = "keep";
    err = false;
    ReadTFileStr(file, text, c.pos, c.count, false, err);
    EXPECT_EQ(err, c.fails);
    TByteBuffer buffer;
    err = false;
    ReadTFileToBuffer(file, buffer, c.pos, c.count, false, err);
    EXPECT_EQ(err, c.fails);
    if (c.fails) {
      EXPECT_EQ(buffer.GetSize(), 0);
    }
  }
}

TEST_F(FileFieldsTest, BlocksStringsAndArrays) {
  TFile* file = OpenWith("");
  bool err = false;
  WriteTFileStr(file, "hi", 0, false, err);
  WriteTFileUStr(file, u"A\u00e9", -1, false, err);
  TCharArray chars(std::string("xyz"));
  WriteTFileFromCharArray(file, chars, -1, 3, false, err);
  TByteBuffer buffer(2);
  buffer.PutByte(0, 1);
  buffer.PutByte(1, 2);
  WriteTFileFromBuffer(file, buffer, -1, 2, false, err);
  EXPECT_FALSE(err);
  EXPECT_EQ(Bytes(), std::string("hiA\0\xE9\0xyz\x01\x02", 11));
  WriteTFileFromBuffer(file, buffer, -1, 3, false, err);  // more than the buffer holds
  EXPECT_TRUE(err);

  err = false;
  TCharArray target(4);
  ReadTFileToCharArray(file, target, 6, 3, false, err);
  EXPECT_EQ(target.GetStr(0, 3), "xyz");
  ReadTFileToCharArray(file, target, 0, 5, false, err);  // the array is too small
  EXPECT_TRUE(err);
  std::string text;
  err = false;
  ReadTFileStr(file, text, 0, 2, false, err);
  EXPECT_EQ(text, "hi");
  TByteBuffer in;
  ReadTFileToBuffer(file, in, 9, 2, false, err);
  EXPECT_EQ(in.GetByte(1), 2);
  EXPECT_FALSE(err);
}

TEST_F(FileFieldsTest, RecordsAsFlattenedBlocks) {
  TFile* file = OpenWith("");
  TPairRecord out;
  out.fLong = 0x01020304;
  out.fShort = 0x0506;
  bool err = false;
  WriteTFileObject(file, &out, 0, false, err);  // the file's order: big-endian
  WriteTFileObjectSwap(file, &out, -1, false, false, err);
  ASSERT_FALSE(err);
  EXPECT_EQ(Bytes(), std::string("\x01\x02\x03\x04\x05\x06\x04\x03\x02\x01\x06\x05", 12));

  TPairRecord in;
  ReadTFileObject(file, &in, 0, false, err);
  EXPECT_EQ(in.fLong, 0x01020304);
  EXPECT_EQ(in.fShort, 0x0506);
  EXPECT_FALSE(err);

  // Too few bytes left: the record keeps its values.
  ReadTFileObject(file, &in, 8, false, err);
  EXPECT_TRUE(err);
  EXPECT_EQ(in.fLong, 0x01020304);
  err = false;
  ReadTFileObject(file, nullptr, 0, false, err);
  EXPECT_TRUE(err);
  err = false;
  WriteTFileObject(file, nullptr, 0, false, err);
  EXPECT_TRUE(err);
}

}  // namespace
