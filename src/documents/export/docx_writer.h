#pragma once
// TDocX: a Word document (Office Open XML) written from styled verse
// fragments one line at a time, with list numbering and endnotes. The parts
// are kept as XML trees, written into a package folder of this export alone
// and zipped over the target when the writer finishes.

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/obj.h"

class TQuorvaPic;
class TSingleVerse;
namespace pugi {
class xml_document;
class xml_node;
}  // namespace pugi

class TDocX : public TObj {
 public:
  // An empty target makes a writer that writes nothing.
  explicit TDocX(const std::string& targetPath);
  // Finishes when Finish was not called (the result is then only logged).
  ~TDocX() override;
  std::string ClassName() const override { return "TDocX"; }

  void NewNumberingPart();
  // Level 1..8; format is a list format code (1 decimal, 2 upper Roman,
  // 3 upper letter, 4 lower Roman, 5 lower letter, 6 lower letter with ")").
  void AddNumberingLevel(int32_t level, int32_t format);
  void AddNumberingInstance();
  void NewEndnotesPart();
  // Kind: 2 numbering, 3 endnotes, 4 image, 5 settings; target index into the
  // relationship targets. Answers the new id ("rId" + number).
  std::string AddDocumentRelationship(int32_t kind, int32_t targetIndex);
  // Part kind: 1 document, 2 relationships, 3 numbering, 4 endnotes, 5 settings.
  void AddContentTypeOverride(int32_t kind);
  // Write kind: 1 document, 2 numbering, 3 endnotes, 5 package relationships,
  // 6 document relationships, 7 settings, 11 content types.
  void WritePart(int32_t kind);
  // Alignment -1 right, 1 centre, else left; level 1..8 numbers the paragraph.
  void AddLine(int32_t level, bool withEndnote, bool newParagraph, int32_t alignment,
               const TSingleVerse& fragment);
  // The same with a floating picture: placement 1 right, 2 left, 3 centred
  // above the text, 4 centred on a line of its own (with an empty fragment).
  void AddLine(int32_t level, int32_t placement, bool withEndnote, bool newParagraph, int32_t alignment,
               TQuorvaPic* picture, const TSingleVerse& fragment);
  // The size of the next picture, in points.
  void SetPictureExtent(int32_t width, int32_t height);
  int16_t PictureCount() const { return fPictureCount; }
  void AddEndnote(const TSingleVerse& fragment);
  void AddSectionProperties();
  // Writes the remaining parts, zips the package over the target and removes
  // the package folder. False with a reason when any step failed; the target
  // is then left as it was.
  bool Finish(std::string& error);

  const std::string& PackageFolder() const { return fPackageFolder; }
  bool Failed() const { return fFailed; }
  const std::string& Error() const { return fError; }

 private:
  pugi::xml_node NewParagraph(pugi::xml_node parent, int32_t alignment, int32_t level);
  pugi::xml_node AddRuns(const TSingleVerse& fragment, pugi::xml_node paragraph);
  void Fail(const std::string& why);
  // Saves the picture into the package and anchors it in the paragraph; a
  // picture that cannot be saved is left out.
  void AddPicture(pugi::xml_node paragraph, TQuorvaPic* picture, int32_t placement);

  std::string fTargetPath;
  std::string fPackageFolder;
  std::unique_ptr<pugi::xml_document> fPackageRels;
  std::unique_ptr<pugi::xml_document> fDocumentRels;
  std::unique_ptr<pugi::xml_document> fContentTypes;
  std::unique_ptr<pugi::xml_document> fDocument;
  std::unique_ptr<pugi::xml_document> fNumbering;
  std::unique_ptr<pugi::xml_document> fEndnotes;
  std::unique_ptr<pugi::xml_document> fSettings;
  int16_t fNextRelId = 1;
  int16_t fPictureCount = 0;
  int16_t fEndnoteCount = 0;
  std::string fPictureCX = "0";
  std::string fPictureCY = "0";
  bool fFailed = false;
  bool fFinished = false;
  std::string fError;
};

// UTF-8 text with what XML 1.0 cannot hold taken out: control characters
// other than tab, line feed and return, U+FFFE, U+FFFF and broken sequences.
std::string StripXMLInvalidChars(const std::string& utf8);
