#pragma once
// Small PDF files made by the tests: objects, a classic cross-reference table
// and a trailer, written into a fresh temporary folder.

#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "modules/pdf/pdf_fonts.h"
#include "platform/files/file.h"
#include "support/temp_path_override.h"

namespace pdftest {

inline std::string Deflate(const std::string& data) {
  uLongf size = compressBound(static_cast<uLong>(data.size()));
  std::string out(size, '\0');
  compress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
           static_cast<uLong>(data.size()));
  out.resize(size);
  return out;
}

// A stream object body with its Length filled in.
inline std::string Stream(const std::string& dictEntries, const std::string& data) {
  return "<< /Length " + std::to_string(data.size()) + " " + dictEntries + " >>\nstream\n" + data + "\nendstream";
}

inline std::string FlateStream(const std::string& dictEntries, const std::string& data) {
  return Stream("/Filter /FlateDecode " + dictEntries, Deflate(data));
}

// Objects 1..n in order; the trailer gets /Size and /Root 1 0 R plus extra.
inline std::string BuildPDF(const std::vector<std::string>& objects, const std::string& header = "%PDF-1.4",
                            const std::string& trailerExtra = "") {
  std::string pdf = header + "\n%\xE2\xE3\xCF\xD3\n";
  std::vector<size_t> offsets;
  for (size_t i = 0; i < objects.size(); ++i) {
    offsets.push_back(pdf.size());
    pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const size_t xref = pdf.size();
  pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f\r\n";
  for (size_t off : offsets) {
    char entry[24];
    std::snprintf(entry, sizeof(entry), "%010zu 00000 n\r\n", off);
    pdf += entry;
  }
  pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R " + trailerExtra +
         " >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
  return pdf;
}

// Catalog, page tree, one page per content text, and a Helvetica font with
// WinAnsi encoding and widths of 500 for every code.
inline std::string TextPDF(const std::vector<std::string>& pageContents, const std::string& fontExtra = "") {
  const size_t n = pageContents.size();
  std::vector<std::string> objs;
  objs.push_back("<< /Type /Catalog /Pages 2 0 R >>");
  std::string kids;
  for (size_t i = 0; i < n; ++i) kids += std::to_string(4 + 2 * i) + " 0 R ";
  objs.push_back("<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(n) +
                 " /MediaBox [0 0 612 792] /Resources << /Font << /F1 3 0 R >> >> >>");
  std::string widths;
  for (int c = 32; c < 256; ++c) widths += "500 ";
  objs.push_back("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /FirstChar 32 /Widths [" + widths +
                 "] /Encoding /WinAnsiEncoding " + fontExtra + " >>");
  for (size_t i = 0; i < n; ++i) {
    objs.push_back("<< /Type /Page /Parent 2 0 R /Contents " + std::to_string(5 + 2 * i) + " 0 R >>");
    objs.push_back(FlateStream("", pageContents[i]));
  }
  return BuildPDF(objs);
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// An open file object for the bytes, written under the folder.
class TPDFFixture {
 public:
  // Starts with the glyph-name table that ships with the program.
  TPDFFixture() { SetGlyphNameTablePath(std::string(QVN_RESOURCES_DIR) + "/pdfDB.bin"); }
  TFile* Open(const std::string& bytes, const std::string& name = "test.pdf") {
    const std::string path = fFolder.Path() + name;
    WriteBytes(path, bytes);
    auto* file = new TFile();
    file->fFolderPath = UStrFromNativePath(fFolder.Path());
    file->fName = UStrFromNativePath(name);
    bool error = false;
    OpenTFileReadOnly(file, error);
    fFiles.emplace_back(file);
    return file;
  }
  // A glyph-name table of the tests' own, used until the fixture ends.
  void UseGlyphTable(const std::string& text) {
    const std::string path = fFolder.Path() + "glyphs.bin";
    WriteBytes(path, text);
    SetGlyphNameTablePath(path);
  }
  ~TPDFFixture() {
    SetGlyphNameTablePath("");
    for (TFile* f : fFiles) {
      CloseTFile(f, false);
      delete f;
    }
  }
  const std::string& Folder() const { return fFolder.Path(); }

 private:
  TTempFolder fFolder;
  std::vector<TFile*> fFiles;
};

}  // namespace pdftest
