#include <gtest/gtest.h>

#include <memory>

#include "modules/pdf/pdf_objects.h"
#include "pdf_test_files.h"
#include "platform/images/pictures.h"

namespace {

std::unique_ptr<TPDFStream> MakeStream(const std::string& dict, const std::string& data) {
  const std::string text = pdftest::Stream(dict, data);
  int64_t pos = 1;
  std::unique_ptr<TPDFObj> obj(ParsePDFObject(text, pos));
  EXPECT_EQ(obj->GetKind(), kPDFStream);
  return std::unique_ptr<TPDFStream>(static_cast<TPDFStream*>(obj.release()));
}

TEST(PDFFilterTest, DecodesEachFilter) {
  const std::string lzw("\x80\x0B\x60\x50\x22\x0C\x0C\x85\x01", 9);
  const struct {
    const char* name;
    std::string dict;
    std::string data;
    std::string want;
  } cases[] = {
      {"flate", "/Filter /FlateDecode", pdftest::Deflate("plain text"), "plain text"},
      {"ascii85", "/Filter /ASCII85Decode", "87cURD_*#-6q.~>", "Hello, PDF"},
      {"ascii85 two digits", "/Filter /ASCII85Decode", "5l~>", "A"},
      {"ascii85 z and spaces", "/Filter /ASCII85Decode", "z @:\nB~>", std::string("\0\0\0\0ab", 6)},
      {"lzw", "/Filter /LZWDecode", lzw, "-----A---B"},
      {"chain", "/Filter [/ASCII85Decode /ASCII85Decode]", "2/I_*~>", "A"},
      {"unsupported", "/Filter /RunLengthDecode", "\x02" "abc\x80", ""},
      {"lzw invalid code", "/Filter /LZWDecode", std::string("\xFF\xFF\xFF", 3), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto s = MakeStream(c.dict, c.data);
    EXPECT_EQ(s->GetDecodedText(), c.want);
    EXPECT_TRUE(s->fFilters.empty());
  }
}

TEST(PDFFilterTest, PngPredictorRowsOfFiveBytes) {
  // Rows: type 0 [1 2 3 4 5], type 2 (up) [1 1 1 1 1], type 1 (left) [10 1 1 1 1].
  const std::string raw("\x00\x01\x02\x03\x04\x05"
                        "\x02\x01\x01\x01\x01\x01"
                        "\x01\x0A\x01\x01\x01\x01",
                        18);
  auto s = MakeStream("/Filter /FlateDecode /DecodeParms << /Predictor 12 /Columns 5 >>", pdftest::Deflate(raw));
  EXPECT_EQ(s->GetDecodedText(), std::string("\x01\x02\x03\x04\x05"
                                             "\x02\x03\x04\x05\x06"
                                             "\x0A\x0B\x0C\x0D\x0E",
                                             15));
  auto tiff = MakeStream("/Filter /FlateDecode /DecodeParms << /Predictor 2 /Columns 3 >>",
                         pdftest::Deflate(std::string("\x05\x01\x01", 3)));
  EXPECT_EQ(tiff->GetDecodedText(), std::string("\x05\x06\x07", 3));
}

TEST(PDFFilterTest, InflateStopsAtTheLimitAndOnCorruptData) {
  const int64_t saved = GetPDFInflateLimit();
  SetPDFInflateLimit(1 << 16);
  // 1 MB of zeros packs into about a kilobyte: a bomb for a 64 KB limit.
  auto bomb = MakeStream("/Filter /FlateDecode", pdftest::Deflate(std::string(1 << 20, '\0')));
  EXPECT_TRUE(bomb->GetDecodedText().empty());
  auto fits = MakeStream("/Filter /FlateDecode", pdftest::Deflate(std::string(1000, 'x')));
  EXPECT_EQ(fits->GetDecodedText(), std::string(1000, 'x'));
  SetPDFInflateLimit(saved);
  auto corrupt = MakeStream("/Filter /FlateDecode", "not zlib at all");
  EXPECT_TRUE(corrupt->GetDecodedText().empty());
  // A predictor with absurd columns is refused instead of sizing a huge row.
  auto wide = MakeStream("/Filter /FlateDecode /DecodeParms << /Predictor 12 /Columns 2000000000 /Colors 32 >>",
                         pdftest::Deflate("abc"));
  EXPECT_TRUE(wide->GetDecodedText().empty());
}

TEST(PDFFilterTest, ImageChecksItsSizesAgainstTheData) {
  // No picture toolkit is installed here, so only the refusals are visible:
  // each case must fail before anything is sized from the stored numbers.
  const struct {
    const char* name;
    std::string dict;
    size_t bytes;
  } refused[] = {
      {"short data", "/Subtype /Image /Width 10 /Height 10 /BitsPerComponent 8 /ColorSpace /DeviceGray", 99},
      {"indexed", "/Subtype /Image /Width 1 /Height 1 /BitsPerComponent 8 /ColorSpace [/Indexed /DeviceRGB 1 <00>]", 3},
      {"huge", "/Subtype /Image /Width 2000000000 /Height 2000000000 /BitsPerComponent 8 /ColorSpace /DeviceRGB", 16},
      {"negative", "/Subtype /Image /Width -5 /Height 4 /BitsPerComponent 8 /ColorSpace /DeviceGray", 16},
      {"not an image", "/Subtype /Form /Width 1 /Height 1 /BitsPerComponent 8 /ColorSpace /DeviceGray", 1},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.name);
    auto s = MakeStream(c.dict, std::string(c.bytes, '\x7F'));
    TQuorvaPic* pic = nullptr;
    EXPECT_FALSE(s->GetImage(pic));
    EXPECT_EQ(pic, nullptr);
  }
  EXPECT_EQ(ImageComponentCount("CalGray"), 1);
  EXPECT_EQ(ImageComponentCount("DeviceCMYK"), 4);
  EXPECT_EQ(ImageComponentCount("G"), 3);
}

TEST(PDFFilterTest, InlineImageDictionaryAndData) {
  const std::string content = "BI /W 2 /H 1 /BPC 8 /CS /G ID \x01\x02 EI Q";
  int64_t pos = 3;
  TPDFStream s;
  s.CreateInlineImage(content, pos);
  int64_t w = 0;
  EXPECT_TRUE(s.fStreamDict->GetInt64("W", w));
  EXPECT_EQ(w, 2);
  std::string sub;
  EXPECT_TRUE(s.fStreamDict->GetName("Subtype", sub));
  EXPECT_EQ(sub, "Image");
  EXPECT_EQ(s.fData, "\x01\x02 ");
  EXPECT_EQ(content.substr(pos - 1), " Q");
}

}  // namespace
