// Text extraction from a generated 200-page PDF: open, interpret every page's
// content, gather lines and paragraphs, and write the styled text.

#include <benchmark/benchmark.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "modules/pdf/pdf_fonts.h"
#include "modules/pdf/pdf_manager.h"
#include "platform/files/file.h"

namespace {

constexpr int kPages = 200;
constexpr int kLinesPerPage = 45;

std::string Deflate(const std::string& data) {
  uLongf size = compressBound(static_cast<uLong>(data.size()));
  std::string out(size, '\0');
  compress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
           static_cast<uLong>(data.size()));
  out.resize(size);
  return out;
}

std::string PageContent(int page) {
  static const char* kWords[] = {"In", "the", "beginning", "was", "the", "Word,", "and", "light", "shone", "upon",
                                 "darkness;", "grace", "and", "truth", "came", "through", "him."};
  std::string c = "BT /F1 10 Tf 14 TL 72 740 Td (Chapter Heading) Tj T* ";
  for (int line = 0; line < kLinesPerPage; ++line) {
    c += "(";
    for (int w = 0; w < 11; ++w) {
      c += kWords[(page * 7 + line * 3 + w) % 17];
      c += ' ';
    }
    c += ") Tj T* ";
  }
  c += "ET BT /F1 10 Tf 300 30 Td (" + std::to_string(page + 10) + ") Tj ET";
  return c;
}

// Pointed Hebrew as LibreOffice writes it: hexadecimal strings in a simple
// font with a ToUnicode map, letters shown left to right in visual order, a
// letter's points just before it with no advance, no blank glyphs.
std::string HebrewPageContent(int page) {
  std::string c = "BT /F1 10 Tf 14 TL 72 740 Td ";
  char hex[8];
  for (int line = 0; line < kLinesPerPage; ++line) {
    c += "[<";
    for (int g = 0; g < 60; ++g) {
      const int k = page * 13 + line * 7 + g;
      if (k % 3 == 0) {
        std::snprintf(hex, sizeof(hex), "%02X", 0x40 + k % 8);  // a point
        c += hex;
      }
      std::snprintf(hex, sizeof(hex), "%02X", 1 + k % 27);  // a letter
      c += hex;
      if (g % 6 == 5) c += "> -250 <";  // the word gap
    }
    c += ">] TJ T* ";
  }
  return c + "ET";
}

std::string HebrewFont() {
  std::string widths;
  for (int code = 1; code <= 0x47; ++code) widths += code >= 0x40 ? "0 " : "600 ";
  return "<< /Type /Font /Subtype /TrueType /BaseFont /BAAAAA+DejaVuSans /FirstChar 1 /Widths [" + widths +
         "] /Encoding /WinAnsiEncoding /ToUnicode 4 0 R >>";
}

std::string HebrewMap() {
  std::string map = "begincmap 1 begincodespacerange <00> <FF> endcodespacerange 2 beginbfrange "
                    "<01> <1B> <05D0> <40> <47> <05B0> endbfrange endcmap";
  return "<< /Length " + std::to_string(map.size()) + " >>\nstream\n" + map + "\nendstream";
}

std::string BuildBook(bool hebrew) {
  std::vector<std::string> objs;
  objs.push_back("<< /Type /Catalog /Pages 2 0 R >>");
  std::string kids;
  const int first = hebrew ? 5 : 4;  // the Hebrew book's map is object 4
  for (int i = 0; i < kPages; ++i) kids += std::to_string(first + 2 * i) + " 0 R ";
  objs.push_back("<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(kPages) +
                 " /MediaBox [0 0 612 792] /Resources << /Font << /F1 3 0 R >> >> >>");
  if (hebrew) {
    objs.push_back(HebrewFont());
    objs.push_back(HebrewMap());
  } else {
    objs.push_back("<< /Type /Font /Subtype /Type1 /BaseFont /Times-Roman /Encoding /WinAnsiEncoding >>");
  }
  for (int i = 0; i < kPages; ++i) {
    objs.push_back("<< /Type /Page /Parent 2 0 R /Contents " + std::to_string(first + 1 + 2 * i) + " 0 R >>");
    const std::string data = Deflate(hebrew ? HebrewPageContent(i) : PageContent(i));
    objs.push_back("<< /Length " + std::to_string(data.size()) + " /Filter /FlateDecode >>\nstream\n" + data +
                   "\nendstream");
  }
  std::string pdf = "%PDF-1.4\n";
  std::vector<size_t> offsets;
  for (size_t i = 0; i < objs.size(); ++i) {
    offsets.push_back(pdf.size());
    pdf += std::to_string(i + 1) + " 0 obj\n" + objs[i] + "\nendobj\n";
  }
  const size_t xref = pdf.size();
  pdf += "xref\n0 " + std::to_string(objs.size() + 1) + "\n0000000000 65535 f\r\n";
  for (size_t off : offsets) {
    char entry[24];
    std::snprintf(entry, sizeof(entry), "%010zu 00000 n\r\n", off);
    pdf += entry;
  }
  pdf += "trailer\n<< /Size " + std::to_string(objs.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
         std::to_string(xref) + "\n%%EOF\n";
  return pdf;
}

std::string WriteBook(bool hebrew) {
  const std::string p = (std::filesystem::temp_directory_path() /
                         ("qvn-pdf-bench-" + std::to_string(::getpid()) + (hebrew ? "-hebrew" : "") + ".pdf"))
                            .string();
  std::ofstream(p, std::ios::binary) << BuildBook(hebrew);
  return p;
}

const std::string& BookPath(bool hebrew) {
  static const std::string paths[2] = {WriteBook(false), WriteBook(true)};
  return paths[hebrew ? 1 : 0];
}

void ExtractBook(benchmark::State& state, bool hebrew) {
  const std::filesystem::path p(BookPath(hebrew));
  // The glyph table as it ships, from the source tree beside this file.
  SetGlyphNameTablePath((std::filesystem::path(__FILE__).parent_path() / "../../../resources/pdfDB.bin").string());
  for (auto _ : state) {
    TFile file;
    file.fFolderPath = UStrFromNativePath(p.parent_path().string() + "/");
    file.fName = UStrFromNativePath(p.filename().string());
    bool error = false;
    OpenTFileReadOnly(&file, error);
    TProtoPDFManager mgr(&file);
    for (int page = 1; page <= mgr.fNumPages; ++page) mgr.ExtractPageText(page, page == mgr.fNumPages);
    benchmark::DoNotOptimize(mgr.fTextLen);
    CloseTFile(&file, false);
  }
  state.SetItemsProcessed(state.iterations() * kPages);
}

void BM_ExtractBook(benchmark::State& state) { ExtractBook(state, false); }
void BM_ExtractHebrewBook(benchmark::State& state) { ExtractBook(state, true); }
BENCHMARK(BM_ExtractHebrewBook)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExtractBook)->Unit(benchmark::kMillisecond);

}  // namespace
