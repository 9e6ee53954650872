#include "modules/pdf/pdf_objects.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

std::unique_ptr<TPDFObj> Parse(const std::string& text, int64_t* end = nullptr) {
  int64_t pos = 1;
  std::unique_ptr<TPDFObj> obj(ParsePDFObject(text, pos));
  if (end != nullptr) *end = pos;
  return obj;
}

TEST(PDFParserTest, ClassifiesNumbersAndReferences) {
  const struct {
    const char* text;
    int32_t kind;
  } cases[] = {
      {"12 0 R", kPDFIndirect}, {"12 0 Rx", kPDFInt}, {"12 0", kPDFInt},  {"-3.5", kPDFReal},
      {"+7", kPDFInt},          {".5", kPDFReal},     {"null", kPDFNull}, {")", kPDFNull},
      {"true", kPDFBool},       {"/Name", kPDFName},  {"", kPDFNull},     {"% only a comment", kPDFNull},
      {"% c\n 4", kPDFInt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Parse(c.text)->GetKind(), c.kind);
  }
  auto ref = Parse("12 0 R");
  EXPECT_EQ(static_cast<TPDFIndirectObj*>(ref.get())->fObjNum, 12);
  EXPECT_DOUBLE_EQ(static_cast<TPDFReal*>(Parse("-3.5").get())->fValue, -3.5);
  EXPECT_EQ(static_cast<TPDFInt*>(Parse("+7").get())->fValue, 7);
}

TEST(PDFParserTest, LiteralStringEscapes) {
  const struct {
    const char* text;
    std::string want;
  } cases[] = {
      {"(a(b)c)", "a(b)c"},
      {"(a\\)b)", "a)b"},
      {"(\\101\\0612)", "A12"},
      {"(\\400)", "\xFF"},
      {"(x\\\r\ny)", "xy"},
      {"(\\n\\t\\\\)", "\n\t\\"},
      {"(unterminated", "unterminated"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto obj = Parse(c.text);
    ASSERT_EQ(obj->GetKind(), kPDFStr);
    EXPECT_EQ(static_cast<TPDFStr*>(obj.get())->fString, c.want);
  }
}

TEST(PDFParserTest, HexStringsAndNames) {
  const struct {
    const char* text;
    std::string want;
  } hex[] = {{"<48 656C>", "\x48\x65\x6C"}, {"<4>", "\x40"}, {"<4 8>", std::string("\x40\x80")}, {"<>", ""}};
  for (const auto& c : hex) {
    SCOPED_TRACE(c.text);
    auto obj = Parse(c.text);
    ASSERT_EQ(obj->GetKind(), kPDFHexStr);
    EXPECT_EQ(static_cast<TPDFHexStr*>(obj.get())->fBytes, c.want);
  }
  auto h = Parse("<00480069>");
  auto* hs = static_cast<TPDFHexStr*>(h.get());
  EXPECT_EQ(hs->GetStr(), "Hi");
  EXPECT_EQ(hs->GetCode(), 0x0048u);
  EXPECT_EQ(static_cast<TPDFHexStr*>(Parse("<414243>").get())->GetUStr(), u"\x41\x4243");

  EXPECT_EQ(static_cast<TPDFName*>(Parse("/A#42").get())->fName, "AB");
  EXPECT_EQ(static_cast<TPDFName*>(Parse("/Ab\xC3\xA9z").get())->fName, "Ab");
}

TEST(PDFParserTest, DictionaryKeysAndLookups) {
  auto obj = Parse("<< 1 2 /A 3 /K 1 /K 2 /R 2.9 /I 4 /S (s) /N /Nm /Arr [1 2.5 /x] /Long 5000000000 >>");
  ASSERT_EQ(obj->GetKind(), kPDFDict);
  auto* d = static_cast<TPDFDict*>(obj.get());
  EXPECT_EQ(d->fKeys, (std::vector<std::string>{"A", "I", "K", "N", "R", "S", "Arr", "Long"}));
  int64_t i = 0;
  EXPECT_TRUE(d->GetInt64("K", i));
  EXPECT_EQ(i, 2);
  EXPECT_TRUE(d->GetInt64("R", i));
  EXPECT_EQ(i, 2);
  double v = 0;
  EXPECT_TRUE(d->GetDouble("I", v));
  EXPECT_EQ(v, 4.0);
  int32_t low = 0;
  EXPECT_TRUE(d->GetInt32("Long", low));
  EXPECT_EQ(low, static_cast<int32_t>(5000000000LL & 0xFFFFFFFF));
  std::string s;
  EXPECT_TRUE(d->GetString("S", s));
  EXPECT_EQ(s, "s");
  EXPECT_FALSE(d->GetString("N", s));  // a name is no string
  EXPECT_FALSE(d->GetInt64("Missing", i));
  TPDFArray* a = nullptr;
  ASSERT_TRUE(d->GetArray("Arr", a));
  EXPECT_FALSE(a->GetInt64(2, i));  // arrays take integers only
  EXPECT_TRUE(a->GetDouble(2, v));
  EXPECT_EQ(v, 2.5);
  EXPECT_FALSE(a->GetName(4, s));
}

TEST(PDFParserTest, StreamTakesLengthBytesAndFilters) {
  const std::string text = "<< /Length 5 /Filter [/ASCII85Decode /FlateDecode] >>\r\nstream\r\nabcdefgh";
  auto obj = Parse(text);
  ASSERT_EQ(obj->GetKind(), kPDFStream);
  auto* s = static_cast<TPDFStream*>(obj.get());
  EXPECT_EQ(s->fData, "abcde");
  EXPECT_EQ(s->fFilters, (std::vector<std::string>{"ASCII85Decode", "FlateDecode"}));
  // A length beyond the text takes what there is.
  auto cut = Parse("<< /Length 500 >> stream\nxyz");
  EXPECT_EQ(static_cast<TPDFStream*>(cut.get())->fData, "xyz");
}

TEST(PDFParserTest, HostileNestingEndsWithoutExhaustingTheStack) {
  const std::string deep = std::string(200000, '[') + std::string(200000, ']');
  int64_t end = 0;
  auto obj = Parse(deep, &end);
  EXPECT_EQ(obj->GetKind(), kPDFArray);
  std::string dicts;
  for (int i = 0; i < 100000; ++i) dicts += "<</A ";
  auto d = Parse(dicts);
  EXPECT_EQ(d->GetKind(), kPDFDict);
  // Every byte sequence ends: a few awkward fragments.
  for (const char* text : {"<<", "[", "(", "<", "/", "<< /A", "1 0", "1 0 ", "<</Length 3>>stream"}) {
    SCOPED_TRACE(text);
    int64_t pos = 1;
    std::unique_ptr<TPDFObj> o(ParsePDFObject(text, pos));
    EXPECT_GT(pos, 1);
  }
}

}  // namespace
