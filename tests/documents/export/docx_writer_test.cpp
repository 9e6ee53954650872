#include "documents/export/docx_writer.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <map>
#include <pugixml.hpp>

#include "documents/export/single_verse.h"
#include "platform/images/pictures.h"
#include "support/temp_path_override.h"

namespace {

namespace fs = std::filesystem;

// Entry name -> contents of every entry of a zip archive.
std::map<std::string, std::string> ReadZip(const std::string& path) {
  std::map<std::string, std::string> entries;
  int err = 0;
  zip_t* za = zip_open(path.c_str(), ZIP_RDONLY, &err);
  if (za == nullptr) return entries;
  for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i) {
    zip_stat_t st;
    zip_stat_index(za, i, 0, &st);
    std::string data(st.size, '\0');
    zip_file_t* f = zip_fopen_index(za, i, 0);
    if (f != nullptr) {
      zip_fread(f, data.data(), st.size);
      zip_fclose(f);
    }
    entries[st.name] = data;
  }
  zip_close(za);
  return entries;
}

void AddStyledLine(TSingleVerse& v, const std::string& text, uint8_t face = 0) {
  v.Clear();
  v.fHasUTF8Chars = true;
  v.AppendString(text);
  v.ApplyStyle(0, v.fNumChars, "Arial", 12, face, false, false, RGBColor{0xFFFF, 0x8080, 0},
               0, 0, false, false, false);
}

class DocXTest : public testing::Test {
 protected:
  std::string Target() const { return fPaths.Path() + "paper.docx"; }
  TTempPathOverride fPaths;
};

TEST_F(DocXTest, PaperWithoutNotesHasTheRequiredPartsAndWellFormedXML) {
  {
    TDocX docx(Target());
    TSingleVerse v;
    AddStyledLine(v, "In the beginning", 1);
    docx.AddLine(0, false, true, 1, v);
    AddStyledLine(v, " was the Word");
    docx.AddLine(0, false, false, 0, v);  // continues the paragraph
    std::string error;
    ASSERT_TRUE(docx.Finish(error)) << error;
    EXPECT_FALSE(fs::exists(docx.PackageFolder()));
  }
  const auto entries = ReadZip(Target());
  for (const char* part : {"[Content_Types].xml", "_rels/.rels", "word/document.xml",
                           "word/_rels/document.xml.rels", "word/settings.xml"}) {
    ASSERT_TRUE(entries.count(part)) << part;
  }
  EXPECT_EQ(entries.size(), 5u);
  for (const auto& [name, text] : entries) {
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_string(text.c_str())) << name;
    // Exactly one declaration, at the very start.
    EXPECT_EQ(text.rfind("<?xml", 0), 0u) << name;
    EXPECT_EQ(text.find("<?xml", 1), std::string::npos) << name;
  }
  pugi::xml_document doc;
  doc.load_string(entries.at("word/document.xml").c_str());
  pugi::xml_node body = doc.child("w:document").child("w:body");
  ASSERT_EQ(std::distance(body.children("w:p").begin(), body.children("w:p").end()), 1);
  pugi::xml_node p = body.child("w:p");
  EXPECT_STREQ(p.child("w:pPr").child("w:jc").attribute("w:val").value(), "center");
  pugi::xml_node r = p.child("w:r");
  EXPECT_TRUE(r.child("w:rPr").child("w:b"));
  EXPECT_STREQ(r.child("w:rPr").child("w:color").attribute("w:val").value(), "FF8000");
  EXPECT_STREQ(r.child("w:rPr").child("w:sz").attribute("w:val").value(), "24");
  EXPECT_STREQ(r.child("w:t").text().get(), "In the beginning");
  EXPECT_TRUE(r.child("w:br"));

  pugi::xml_document rels;
  rels.load_string(entries.at("_rels/.rels").c_str());
  EXPECT_STREQ(rels.child("Relationships").child("Relationship").attribute("Id").value(), "rId1");
  EXPECT_STREQ(rels.child("Relationships").child("Relationship").attribute("Target").value(),
               "word/document.xml");
}

TEST_F(DocXTest, NumberingAndEndnotesTakeTheFollowingRelationshipIds) {
  {
    TDocX docx(Target());
    docx.NewNumberingPart();
    for (int32_t level = 1; level <= 8; ++level) docx.AddNumberingLevel(level, level == 5 ? 5 : 1);
    docx.AddNumberingInstance();
    EXPECT_EQ(docx.AddDocumentRelationship(2, 1), "rId2");
    docx.AddContentTypeOverride(3);
    docx.WritePart(2);
    docx.NewEndnotesPart();
    TSingleVerse v;
    AddStyledLine(v, "Item");
    docx.AddLine(3, true, true, 0, v);
    AddStyledLine(v, "A note");
    docx.AddEndnote(v);
    docx.AddSectionProperties();
    std::string error;
    ASSERT_TRUE(docx.Finish(error)) << error;
  }
  const auto entries = ReadZip(Target());
  ASSERT_TRUE(entries.count("word/numbering.xml"));
  ASSERT_TRUE(entries.count("word/endnotes.xml"));
  pugi::xml_document num;
  ASSERT_TRUE(num.load_string(entries.at("word/numbering.xml").c_str()));
  pugi::xml_node lvl3 =
      num.child("w:numbering").child("w:abstractNum").find_child_by_attribute("w:lvl", "w:ilvl", "2");
  ASSERT_TRUE(lvl3);
  EXPECT_STREQ(lvl3.child("w:pPr").child("w:ind").attribute("w:left").value(), "1440");
  EXPECT_STREQ(lvl3.child("w:pPr").child("w:ind").attribute("w:hanging").value(), "360");
  EXPECT_STREQ(num.child("w:numbering").child("w:abstractNum").find_child_by_attribute("w:lvl", "w:ilvl", "4")
                   .child("w:lvlText").attribute("w:val").value(), "%5)");

  pugi::xml_document rels;
  ASSERT_TRUE(rels.load_string(entries.at("word/_rels/document.xml.rels").c_str()));
  std::vector<std::string> ids;
  for (pugi::xml_node r : rels.child("Relationships").children("Relationship"))
    ids.push_back(std::string(r.attribute("Id").value()) + " " + r.attribute("Target").value());
  EXPECT_EQ(ids, (std::vector<std::string>{"rId1 settings.xml", "rId2 numbering.xml",
                                            "rId3 endnotes.xml"}));

  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(entries.at("word/document.xml").c_str()));
  pugi::xml_node p = doc.child("w:document").child("w:body").child("w:p");
  EXPECT_STREQ(p.child("w:pPr").child("w:numPr").child("w:ilvl").attribute("w:val").value(), "2");
  EXPECT_STREQ(p.last_child().child("w:endnoteReference").attribute("w:id").value(), "2");
  pugi::xml_document notes;
  ASSERT_TRUE(notes.load_string(entries.at("word/endnotes.xml").c_str()));
  EXPECT_TRUE(notes.child("w:endnotes").find_child_by_attribute("w:endnote", "w:id", "2"));
}

TEST_F(DocXTest, TextThatXMLCannotHoldIsLeftOut) {
  {
    TDocX docx(Target());
    TSingleVerse v;
    AddStyledLine(v, std::string("a\x01" "b\x0B" "c\xEF\xBF\xBF" "d\xC3" "e\xE2\x82\xAC", 14));
    docx.AddLine(0, false, true, 0, v);
    TSingleVerse legacy;  // MacRoman: 0x80 is A-umlaut
    legacy.AppendString("\x80");
    legacy.ApplyStyle(0, 1, "Arial", 12, 0, false, false, RGBColor{}, 0, 0, false, false, false);
    docx.AddLine(0, false, true, 0, legacy);
    std::string error;
    ASSERT_TRUE(docx.Finish(error)) << error;
  }
  const auto entries = ReadZip(Target());
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(entries.at("word/document.xml").c_str()));
  pugi::xml_node body = doc.child("w:document").child("w:body");
  EXPECT_STREQ(body.child("w:p").child("w:r").child("w:t").text().get(), "abcde\xE2\x82\xAC");
  EXPECT_STREQ(body.last_child().child("w:r").child("w:t").text().get(), "\xC3\x84");
}

TEST_F(DocXTest, FailureIsReportedAndTheTargetKept) {
  const std::string target = fPaths.Path() + "missing-folder/paper.docx";
  TDocX docx(target);
  TSingleVerse v;
  AddStyledLine(v, "x");
  docx.AddLine(0, false, true, 0, v);
  std::string error;
  EXPECT_FALSE(docx.Finish(error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(fs::exists(target));
}

TEST_F(DocXTest, EachExportHasAPackageFolderOfItsOwn) {
  TDocX first(Target());
  TDocX second(Target());
  EXPECT_FALSE(first.PackageFolder().empty());
  EXPECT_NE(first.PackageFolder(), second.PackageFolder());
  std::string error;
  EXPECT_TRUE(first.Finish(error)) << error;
  EXPECT_TRUE(second.Finish(error)) << error;
  EXPECT_FALSE(ReadZip(Target()).empty());
}

TEST(DocXText, StripKeepsWhatXMLAllows) {
  struct Case {
    std::string in, want;
  };
  const Case cases[] = {
      {"tab\tlf\ncr\r", "tab\tlf\ncr\r"},
      {std::string("nul\0x", 5), "nulx"},
      {"\xC0\xAF", ""},                    // overlong "/"
      {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},  // outside the BMP
      {"\xEF\xBF\xBE", ""},                // U+FFFE
  };
  for (const Case& c : cases) EXPECT_EQ(StripXMLInvalidChars(c.in), c.want);
}

// Pictures that encode to a fixed JPEG byte string.
class TFakeBitmap : public TBitmapSource {
 public:
  int32_t Width() const override { return 4; }
  int32_t Height() const override { return 2; }
};

class TFakePictureToolkit : public TPictureToolkit {
 public:
  std::shared_ptr<TBitmapSource> Decode(const uint8_t*, size_t) override { return nullptr; }
  std::shared_ptr<TBitmapSource> DecodeFile(const std::string&) override { return nullptr; }
  std::shared_ptr<TBitmapSource> FromPixels(int32_t, int32_t, int32_t, const uint8_t*) override { return nullptr; }
  std::shared_ptr<TBitmapSource> Copy(const TBitmapSource&) override { return nullptr; }
  std::shared_ptr<TBitmapSource> FromIcon(const TIconImage&) override { return nullptr; }
  std::shared_ptr<TBitmapSource> FromRender(TRender&) override { return nullptr; }
  bool Encode(const TBitmapSource&, EPictureFormat format, int32_t, int32_t, std::string& bytes) override {
    bytes = format == EPictureFormat::kJPEG ? "\xFF\xD8jpeg\xFF\xD9" : "";
    return !bytes.empty();
  }
  bool LockPixels(TBitmapSource&, uint8_t*&, int32_t&) override { return false; }
  bool SetClipboardBitmap(const std::string&, const TBitmapSource&) override { return false; }
  bool GetClipboardDIB(std::string&) override { return false; }
  std::shared_ptr<TBitmapSource> GetClipboardImage() override { return nullptr; }
};

TEST_F(DocXTest, PicturesAreStoredRelatedAndAnchored) {
  TFakePictureToolkit toolkit;
  TPictureToolkit* saved = GetPictureToolkit();
  SetPictureToolkit(&toolkit);
  TQuorvaPic picture;
  picture.fBitmap = std::make_shared<TFakeBitmap>();
  picture.fWidth = 4;
  picture.fHeight = 2;
  TQuorvaPic empty;
  {
    TDocX docx(Target());
    TSingleVerse v;
    AddStyledLine(v, "Beside the picture");
    docx.SetPictureExtent(40, 20);
    docx.AddLine(0, 1, false, true, 0, &picture, v);
    docx.AddLine(0, 2, false, true, 0, &empty, v);  // cannot be saved: left out
    TSingleVerse none;
    docx.SetPictureExtent(10, 10);
    docx.AddLine(0, 4, false, true, 0, &picture, none);
    EXPECT_EQ(docx.PictureCount(), 2);
    std::string error;
    ASSERT_TRUE(docx.Finish(error)) << error;
  }
  SetPictureToolkit(saved);
  const auto entries = ReadZip(Target());
  ASSERT_TRUE(entries.count("word/media/image1.jpeg"));
  EXPECT_EQ(entries.at("word/media/image1.jpeg"), "\xFF\xD8jpeg\xFF\xD9");
  EXPECT_TRUE(entries.count("word/media/image2.jpeg"));
  EXPECT_FALSE(entries.count("word/media/image3.jpeg"));

  pugi::xml_document rels, types, doc;
  ASSERT_TRUE(rels.load_string(entries.at("word/_rels/document.xml.rels").c_str()));
  ASSERT_TRUE(types.load_string(entries.at("[Content_Types].xml").c_str()));
  ASSERT_TRUE(doc.load_string(entries.at("word/document.xml").c_str()));
  // Settings took rId1; the pictures follow.
  pugi::xml_node rel = rels.first_child().find_child_by_attribute("Id", "rId2");
  EXPECT_STREQ(rel.attribute("Target").value(), "media/image1.jpeg");
  EXPECT_NE(std::string(rel.attribute("Type").value()).find("/image"), std::string::npos);
  EXPECT_STREQ(rels.first_child().find_child_by_attribute("Id", "rId3").attribute("Target").value(),
               "media/image2.jpeg");
  pugi::xml_node override1 = types.first_child().find_child_by_attribute("PartName", "/word/media/image1.jpeg");
  EXPECT_STREQ(override1.attribute("ContentType").value(), "image/jpeg");

  pugi::xpath_node_set anchors = doc.select_nodes("//wp:anchor");
  ASSERT_EQ(anchors.size(), 2u);
  pugi::xml_node first = anchors[0].node();
  EXPECT_STREQ(first.child("wp:positionH").child_value("wp:align"), "right");
  EXPECT_STREQ(first.child("wp:extent").attribute("cx").value(), "381000");
  EXPECT_STREQ(first.child("wp:extent").attribute("cy").value(), "190500");
  EXPECT_TRUE(first.child("wp:wrapSquare"));
  EXPECT_STREQ(first.child("a:graphic").child("a:graphicData").child("pic:pic").child("pic:blipFill")
                   .child("a:blip").attribute("r:embed").value(),
               "rId2");
  pugi::xml_node second = anchors[1].node();
  EXPECT_STREQ(second.child("wp:positionV").child_value("wp:align"), "bottom");
  EXPECT_TRUE(second.child("wp:wrapTopAndBottom"));
  EXPECT_STREQ(second.child("wp:docPr").attribute("name").value(), "image2");
}

}  // namespace
