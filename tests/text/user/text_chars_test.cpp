// The assembly buffer: growth in steps of 500, whole strings of any length,
// prepending, the second buffer and swapping.

#include <gtest/gtest.h>

#include <string>

#include "foundation/char_array.h"
#include "text/user/text_chars.h"

namespace {

// Capacity and buffer size agree, and the content is what was added.
void ExpectConsistent(const TTextChars& t, const std::string& content) {
  EXPECT_EQ(t.fCapacity, t.fChars->GetSize());
  EXPECT_EQ(t.fCapacity % TTextChars::kGrowStep, 0);
  EXPECT_LE(t.fLength, t.fCapacity);
  EXPECT_EQ(t.GetText(), content);
}

}  // namespace

TEST(TextChars, GrowsInStepsOf500) {
  TTextChars t(true, false);
  EXPECT_TRUE(t.fUserFlag1);
  EXPECT_FALSE(t.fUserFlag2);
  EXPECT_EQ(t.fCapacity, 500);
  std::string content(499, 'a');
  t.Append(content);
  EXPECT_EQ(t.fCapacity, 500);
  t.Append("b");
  content += "b";
  EXPECT_EQ(t.fCapacity, 500);
  t.Append("c");
  content += "c";
  EXPECT_EQ(t.fCapacity, 1000);
  EXPECT_EQ(t.fLength, 501);
  ExpectConsistent(t, content);

  TTextChars big(false, false);
  big.Append(std::string(1200, 'x'));
  EXPECT_EQ(big.fCapacity, 1500);
  big.Append(std::string(800, 'y'));
  EXPECT_EQ(big.fCapacity, 2000);
  big.Clear();
  EXPECT_EQ(big.fLength, 0);
  ExpectConsistent(big, "");
}

TEST(TextChars, LongStringsAreAddedWhole) {
  // A length past 32,767 must not be cut to 16 bits: every byte arrives.
  std::string longText(70000, 'q');
  longText[0] = 'A';
  longText.back() = 'Z';
  TTextChars t(false, false);
  ASSERT_TRUE(t.Append("12"));
  ASSERT_TRUE(t.Append(longText));
  ExpectConsistent(t, "12" + longText);
  ASSERT_TRUE(t.Prepend(longText));
  ExpectConsistent(t, longText + "12" + longText);
  EXPECT_EQ(t.fCapacity, 140500);
}

TEST(TextChars, PrependAndAppendChars) {
  TTextChars t(false, false);
  t.Append("cd");
  t.Prepend("ab");
  ExpectConsistent(t, "abcd");
  TCharArray source(std::string("0123456789"));
  t.AppendChars(source, 3, 4);
  t.AppendChars(source, 0, 0);    // nothing
  t.AppendChars(source, 50, 8);   // only what the source has
  t.AppendChars(source, 2, 40);   // outside: nothing
  ExpectConsistent(t, "abcd45689");
}

TEST(TextChars, RefusesATextPastTheLargestBuffer) {
  TTextChars t(false, false);
  t.Append("keep");
  EXPECT_FALSE(t.Append(std::string(kMaxCharArraySize, 'x')));
  EXPECT_FALSE(t.Prepend(std::string(kMaxCharArraySize, 'x')));
  ExpectConsistent(t, "keep");
}

TEST(TextChars, SecondBufferSwapsToTheFront) {
  TTextChars t(false, false);
  t.SwapBuffers();  // no second buffer: nothing changes
  EXPECT_EQ(t.fChars2, nullptr);
  t.Append("main");
  t.AppendSecond("sec");
  t.AppendSecond("ond");
  EXPECT_EQ(t.fLength2, 6);
  EXPECT_EQ(t.fChars2->GetSize(), 6);
  t.SwapBuffers();
  ExpectConsistent(t, "second");
  EXPECT_EQ(t.fLength2, 4);
  EXPECT_EQ(t.fChars2->GetStr(0, t.fLength2), "main");
  // Appending after a swap keeps capacity and buffer in step.
  std::string more(600, 'm');
  t.Append(more);
  ExpectConsistent(t, "second" + more);
}
