#include <gtest/gtest.h>

#include "atlas/text_lines.h"
#include "platform/files/file_test_temp.h"

namespace {

std::vector<std::pair<std::string, bool>> ReadAll(const std::string& bytes) {
  TTempDir dir;
  dir.Write("t.txt", bytes);
  TFile* file = MakeTestFile(dir, "t.txt");
  std::vector<std::pair<std::string, bool>> lines;
  {
    TReadText reader(file);
    EXPECT_FALSE(reader.fError);
    bool eof = false;
    while (!eof && lines.size() < 20) {
      std::string line;
      reader.ReadTextLine(line, eof);
      lines.emplace_back(line, eof);
    }
  }
  DisposeTFile(file);
  return lines;
}

TEST(TReadText, Lines) {
  using L = std::vector<std::pair<std::string, bool>>;
  EXPECT_EQ(ReadAll(""), (L{{"", true}}));
  EXPECT_EQ(ReadAll("ab"), (L{{"ab", true}}));
  EXPECT_EQ(ReadAll("ab\r\ncd"), (L{{"ab", false}, {"", false}, {"cd", true}}));
  EXPECT_EQ(ReadAll(std::string(300, 'x')), (L{{std::string(255, 'x'), false}, {std::string(45, 'x'), true}}));
  EXPECT_EQ(ReadAll(std::string("a\0b", 3)), (L{{"a", true}}));
}

TEST(TReadText, LinesAcrossBufferBoundaries) {
  std::string bytes;
  for (int i = 0; i < 2000; ++i) bytes += std::to_string(i) + "\n";
  const auto lines = ReadAll(bytes);
  ASSERT_EQ(lines.size(), 20u);  // capped by the helper; the buffer refills below
  TTempDir dir;
  dir.Write("t.txt", bytes);
  TFile* file = MakeTestFile(dir, "t.txt");
  {
    TReadText reader(file);
    bool eof = false;
    std::string line;
    for (int i = 0; i < 2000; ++i) {
      reader.ReadTextLine(line, eof);
      ASSERT_EQ(line, std::to_string(i));
    }
    reader.ReadTextLine(line, eof);
    EXPECT_TRUE(eof);
  }
  DisposeTFile(file);
}

TEST(TWriteText, BuffersThenFlushes) {
  TTempDir dir;
  dir.Write("w.txt", "old contents that must go");
  TFile* file = MakeTestFile(dir, "w.txt");
  {
    TWriteText writer(file);
    ASSERT_FALSE(writer.fError);
    for (int i = 0; i < 4095; ++i) writer.WriteTextChar('a');
    EXPECT_EQ(writer.fCount, 4095);
    EXPECT_EQ(dir.Read("w.txt"), "");
    writer.WriteTextChar('b');
    EXPECT_EQ(writer.fCount, 1);
    EXPECT_EQ(dir.Read("w.txt"), std::string(4095, 'a'));
    writer.WriteTextString(std::string(10000, 'c'));
  }
  EXPECT_EQ(dir.Read("w.txt"), std::string(4095, 'a') + "b" + std::string(10000, 'c'));
  DisposeTFile(file);
}

}  // namespace
