#include "modules/pdf/pdf_reader.h"

#include <gtest/gtest.h>

#include "modules/pdf/pdf_objects.h"
#include "pdf_test_files.h"

namespace {

using pdftest::BuildPDF;

const std::vector<std::string> kOnePage = {
    "<< /Type /Catalog /Pages 2 0 R >>",
    "<< /Type /Pages /Kids [3 0 R] /Count 1 /MediaBox [0 0 612 792] >>",
    "<< /Type /Page /Parent 2 0 R >>",
};

TEST(PDFReaderTest, OpensAndReportsEachFailure) {
  const std::string good = BuildPDF(kOnePage);
  std::string lateEOF = good + std::string(60, ' ');
  std::string rootBreak = BuildPDF(kOnePage);
  rootBreak.replace(rootBreak.find("/Root 1"), 7, "/Root\n1");
  std::vector<std::string> untyped = kOnePage;
  untyped[1] = "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 /MediaBox [0 0 612 792] >>";
  untyped.push_back("<< /Parent 2 0 R >>");
  std::vector<std::string> loop = kOnePage;
  loop[1] = "<< /Type /Pages /Kids [3 0 R 2 0 R] /Count 1 /MediaBox [0 0 612 792] >>";
  std::vector<std::string> noCatalog = kOnePage;
  noCatalog[0] = "[1 2 3]";
  const struct {
    const char* name;
    std::string bytes;
    int32_t error;
  } cases[] = {
      {"good", good, kPDFNoError},
      {"lower-case header", BuildPDF(kOnePage, "%pdf-1.7"), kPDFNoError},
      {"version 2.0", BuildPDF(kOnePage, "%PDF-2.0"), kPDFNoError},
      {"version 1.8", BuildPDF(kOnePage, "%PDF-1.8"), kPDFBadHeader},
      {"version 3.0", BuildPDF(kOnePage, "%PDF-3.0"), kPDFBadHeader},
      {"no header", "hello" + good, kPDFBadHeader},
      {"data after EOF", lateEOF, kPDFBadTrailer},
      {"encrypted", BuildPDF(kOnePage, "%PDF-1.4", "/Encrypt 9 0 R"), kPDFEncrypted},
      {"root after a line break", rootBreak, kPDFNoCatalog},
      {"catalog no dictionary", BuildPDF(noCatalog), kPDFNoCatalog},
      {"kid without type", BuildPDF(untyped), kPDFNoPages},
      {"page tree contains itself", BuildPDF(loop), kPDFNoPages},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    pdftest::TPDFFixture fx;
    TPDFFileReader reader(fx.Open(c.bytes));
    EXPECT_EQ(reader.fError, c.error);
    if (c.error == kPDFNoError) {
      EXPECT_EQ(reader.fNumPages, 1);
    }
  }
}

TEST(PDFReaderTest, StartxrefInsideTheLastFiftyBytesIsRefused) {
  std::string pdf = BuildPDF(kOnePage);
  const size_t at = pdf.find("startxref\n") + 10;
  const size_t end = pdf.find('\n', at);
  pdf.replace(at, end - at, std::to_string(pdf.size() - 30));
  pdftest::TPDFFixture fx;
  TPDFFileReader reader(fx.Open(pdf));
  EXPECT_EQ(reader.fError, kPDFBadTrailer);
}

// An update section that redefines object 3 and points back at the first
// section; with loop set, the first section's Prev points at the update, so
// the chain returns to where it began.
std::string Updated(bool loop) {
  std::string pdf = BuildPDF(kOnePage, "%PDF-1.4", "/Prev 0000000000");
  const size_t firstXRef = pdf.find("xref\n0");
  const size_t newObj = pdf.size();
  pdf += "3 0 obj\n<< /Type /Page /Parent 2 0 R /Rotate 90 >>\nendobj\n";
  const size_t second = pdf.size();
  char entry[32];
  std::snprintf(entry, sizeof(entry), "%010zu 00000 n\r\n", newObj);
  pdf += "xref\n3 1\n" + std::string(entry) + "trailer\n<< /Size 4 /Root 1 0 R /Prev " + std::to_string(firstXRef) +
         " >>\nstartxref\n" + std::to_string(second) + "\n%%EOF\n";
  if (loop) {
    char padded[16];
    std::snprintf(padded, sizeof(padded), "%010zu", second);
    pdf.replace(pdf.find("/Prev 0000000000") + 6, 10, padded);
  }
  return pdf;
}

TEST(PDFReaderTest, NewerSectionWinsAndPrevLoopsEnd) {
  for (bool loop : {false, true}) {
    SCOPED_TRACE(loop);
    pdftest::TPDFFixture fx;
    TPDFFileReader reader(fx.Open(Updated(loop)));
    ASSERT_EQ(reader.fError, kPDFNoError);
    TPDFDict* page = nullptr;
    ASSERT_TRUE(reader.GetDictObject(3, page));
    int64_t rotate = 0;
    EXPECT_TRUE(page->GetInt64("Rotate", rotate));
    EXPECT_EQ(rotate, 90);
  }
}

// A cross-reference stream (with a PNG predictor) and an object stream.
std::string CompressedPDF(const std::string& sizeAndIndex) {
  std::string pdf = "%PDF-1.5\n";
  const size_t o1 = pdf.size();
  pdf += "1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\nendobj\n";
  const std::string pages = "<< /Type /Pages /Kids [3 0 R] /Count 1 /MediaBox [0 0 100 100] >> ";
  const std::string objs = "2 0 3 " + std::to_string(pages.size()) + " ";
  const std::string body = objs + pages + "<< /Type /Page /Parent 2 0 R /Answer 42 >>";
  const size_t o4 = pdf.size();
  const std::string objStm = pdftest::FlateStream("/Type /ObjStm /N 2 /First " + std::to_string(objs.size()), body);
  pdf += "4 0 obj\n" + objStm + "\nendobj\n";
  const size_t o5 = pdf.size();
  auto row = [](int type, uint32_t f2, int f3) {
    std::string r(1, '\0');  // PNG filter type 0
    r += static_cast<char>(type);
    r += static_cast<char>((f2 >> 8) & 0xFF);
    r += static_cast<char>(f2 & 0xFF);
    r += static_cast<char>(f3);
    return r;
  };
  std::string rows = row(0, 0, 0) + row(1, static_cast<uint32_t>(o1), 0) + row(2, 4, 0) + row(2, 4, 1) +
                     row(1, static_cast<uint32_t>(o4), 0) + row(1, static_cast<uint32_t>(o5), 0);
  pdf += "5 0 obj\n" +
         pdftest::FlateStream("/Type /XRef " + sizeAndIndex +
                                  " /W [1 2 1] /Root 1 0 R /DecodeParms << /Predictor 12 /Columns 4 >>",
                              rows) +
         "\nendobj\n";
  pdf += "startxref\n" + std::to_string(o5) + "\n%%EOF\n";
  return pdf;
}

TEST(PDFReaderTest, CrossReferenceAndObjectStreams) {
  for (const char* size : {"/Size 6", "/Size 6 /Index [0 6]", "/Size 2000000000", "/Index [0 4000000000]"}) {
    SCOPED_TRACE(size);
    const std::string pdf = CompressedPDF(size);
    pdftest::TPDFFixture fx;
    TPDFFileReader reader(fx.Open(pdf));
    ASSERT_EQ(reader.fError, kPDFNoError);
    EXPECT_EQ(reader.fNumPages, 1);
    TPDFDict* page = nullptr;
    ASSERT_TRUE(reader.GetDictObject(3, page));
    int64_t answer = 0;
    EXPECT_TRUE(page->GetInt64("Answer", answer));
    EXPECT_EQ(answer, 42);
    // The object stream was parsed once and its objects now live in the cache.
    EXPECT_EQ(reader.fObjStreams.size(), 1u);
    EXPECT_LE(reader.fMaxObjNum, 5u);
  }
}

TEST(PDFReaderTest, MissingAndSelfReferringObjects) {
  std::vector<std::string> objs = kOnePage;
  objs.push_back("6 0 R");               // 4 refers to 6, which refers back
  objs.push_back("12");                  // 5
  objs.push_back("4 0 R");               // 6
  objs.push_back("<< /Length 7 0 R >>\nstream\nabc\nendstream");  // 7: its length is itself
  pdftest::TPDFFixture fx;
  TPDFFileReader reader(fx.Open(BuildPDF(objs)));
  ASSERT_EQ(reader.fError, kPDFNoError);
  EXPECT_EQ(reader.GetObject(0), nullptr);
  EXPECT_EQ(reader.GetObject(99), nullptr);
  TPDFObj* five = reader.GetObject(5);
  ASSERT_NE(five, nullptr);
  EXPECT_EQ(five->GetKind(), kPDFInt);
  TPDFObj* loop = reader.GetObject(4);
  EXPECT_TRUE(loop == nullptr || loop->GetKind() == kPDFIndirect);
  TPDFObj* self = reader.GetObject(7);
  ASSERT_NE(self, nullptr);
  EXPECT_TRUE(static_cast<TPDFStream*>(self)->fData.empty());
}

TEST(PDFReaderTest, InheritedParentLoopEnds) {
  std::vector<std::string> objs = kOnePage;
  objs[1] = "<< /Type /Pages /Kids [3 0 R] /Count 1 /Parent 4 0 R >>";
  objs.push_back("<< /Parent 2 0 R >>");
  pdftest::TPDFFixture fx;
  TPDFFileReader reader(fx.Open(BuildPDF(objs)));
  ASSERT_EQ(reader.fError, kPDFNoError);
  // No box anywhere up a Parent chain that loops: the page fails.
  EXPECT_FALSE(reader.PreparePage(1, nullptr));
}

TEST(PDFReaderTest, ContentsArrayJoinsWithoutSeparator) {
  std::vector<std::string> objs = kOnePage;
  objs[2] = "<< /Type /Page /Parent 2 0 R /Contents [4 0 R 5 0 R] >>";
  objs.push_back(pdftest::Stream("", "BT"));
  objs.push_back(pdftest::FlateStream("", "ET"));
  pdftest::TPDFFixture fx;
  TPDFFileReader reader(fx.Open(BuildPDF(objs)));
  ASSERT_EQ(reader.fError, kPDFNoError);
  TPDFStream* a = nullptr;
  TPDFStream* b = nullptr;
  ASSERT_TRUE(reader.GetStreamObject(4, a));
  ASSERT_TRUE(reader.GetStreamObject(5, b));
  EXPECT_EQ(a->GetDecodedText() + b->GetDecodedText(), "BTET");
  int32_t code = 0;
  EXPECT_TRUE(reader.FindOperator("BT", code));
  EXPECT_EQ(code, 8);
  EXPECT_TRUE(reader.FindOperator("y", code));
  EXPECT_EQ(code, 73);
  EXPECT_FALSE(reader.FindOperator("BTET", code));
}

}  // namespace
