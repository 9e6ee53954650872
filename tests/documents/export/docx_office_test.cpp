// A written DOCX opens in an office suite: LibreOffice converts it to HTML,
// and the paragraphs, the numbered item and the endnote come back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "documents/export/docx_writer.h"
#include "documents/export/single_verse.h"
#include "support/temp_path_override.h"

namespace {

namespace fs = std::filesystem;

std::string OfficeProgram() {
  for (const char* p : {"/usr/bin/soffice", "/usr/lib/libreoffice/program/soffice"})
    if (fs::exists(p)) return p;
  return {};
}

void Line(TSingleVerse& v, const std::string& text) {
  v.Clear();
  v.fHasUTF8Chars = true;
  v.AppendString(text);
  v.ApplyStyle(0, v.fNumChars, "DejaVu Sans", 12, 0, false, false, RGBColor{0, 0, 0}, 0, 0,
               false, false, false);
}

TEST(DocXInOffice, LibreOfficeReadsTheParagraphsNumberingAndEndnote) {
  const std::string office = OfficeProgram();
  if (office.empty()) GTEST_SKIP() << "LibreOffice is not installed";
  TTempPathOverride paths;
  const fs::path folder = paths.Path();
  const fs::path target = folder / "paper.docx";
  {
    TDocX docx(target.string());
    docx.NewNumberingPart();
    for (int32_t level = 1; level <= 8; ++level) docx.AddNumberingLevel(level, 1);
    docx.AddNumberingInstance();
    docx.AddDocumentRelationship(2, 1);
    docx.AddContentTypeOverride(3);
    docx.WritePart(2);
    docx.NewEndnotesPart();
    TSingleVerse v;
    Line(v, "In the beginning was the Word");
    docx.AddLine(0, false, true, 0, v);
    Line(v, "\xD7\x91\xD6\xB0\xD6\xBC\xD7\xA8\xD7\x90\xD7\xA9\xD7\x81\xD6\xB4\xD7\x99\xD7\xAA");
    docx.AddLine(0, false, true, 0, v);
    Line(v, "A numbered item");
    docx.AddLine(1, true, true, 0, v);
    Line(v, "The endnote text");
    docx.AddEndnote(v);
    docx.AddSectionProperties();
    std::string error;
    ASSERT_TRUE(docx.Finish(error)) << error;
  }
  // A profile of its own, so the suite neither reads nor writes the user's.
  const fs::path profile = folder / "office-profile";
  const std::string command = "HOME='" + folder.string() + "' '" + office +
                              "' -env:UserInstallation=file://" + profile.string() +
                              " --headless --norestore --convert-to html --outdir '" +
                              folder.string() + "' '" + target.string() + "' >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::ifstream in(folder / "paper.html", std::ios::binary);
  ASSERT_TRUE(in) << "no text came back";
  std::stringstream text;
  text << in.rdbuf();
  // The suite wraps long lines: compare with every run of blanks as one space.
  std::string got;
  for (char c : text.str()) {
    const bool blank = c == ' ' || c == '\n' || c == '\r' || c == '\t';
    if (!blank) got += c;
    else if (got.empty() || got.back() != ' ') got += ' ';
  }
  EXPECT_NE(got.find("In the beginning was the Word"), std::string::npos) << got;
  EXPECT_NE(got.find("\xD7\x91\xD6\xB0\xD6\xBC\xD7\xA8\xD7\x90"), std::string::npos) << got;
  EXPECT_NE(got.find("A numbered item"), std::string::npos) << got;
  EXPECT_NE(got.find("The endnote text"), std::string::npos) << got;
}

}  // namespace
