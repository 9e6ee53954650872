#pragma once
// A user tool as the importers fill it: the prepared import text goes through
// the build passes into the tool's build state (fields with their word lists
// and concordances, titles, articles, paragraphs, styles and links), which is
// then written in place of the tool's file.

#include <array>
#include <memory>
#include <string>

#include "modules/imports/import_file.h"
#include "modules/imports/import_passes.h"
#include "modules/usertools/user_tool_build.h"

class TProtoWordList;
class TUserVersion;
class TWdListArray;

class TUserToolImport : public TImportTarget, public TImportBuildSink {
 public:
  // tool is borrowed and must belong to the calling thread.
  explicit TUserToolImport(TUserVersion* tool);
  ~TUserToolImport() override;
  std::string ClassName() const override { return "TUserToolImport"; }

  // References as the tool's versification and book names read them.
  bool MarkScriptureRefs(std::string& text, bool unicode) override;
  std::string GetToolName() const override;
  std::string GetFileBaseName() const override;
  void SetUnicode(bool unicode) override;
  void BuildFromImportText(TImportText& prepared, TProgressDlg* progress, TFile*& toolFile,
                           bool& error) override;

  void EnterWord(int16_t field, int16_t language, const std::string& word) override;
  bool EnterReference(const std::string& reference) override;
  void EnterTitle(const std::string& title) override;
  void AddWordHit(int16_t field, const std::string& word, int32_t position, bool counting) override;
  bool AddReferenceHits(const std::string& reference, int32_t position, bool counting) override;
  void SetArticleTitle(int32_t article, const std::string& title) override;
  void EndCounting() override;
  void StartArticle(int16_t level) override;
  void AddText(const std::string& bytes, bool wordStart) override;
  void EndParagraph(int32_t crCount, int16_t alignment) override;
  void AddStyleRun(const TImportStyle& style) override;
  void AddAddressLink(const std::string& target, const std::string& linkText) override;
  bool AddReferenceLink(const std::string& reference) override;
  int32_t AddPicture(const std::string& jpeg, const std::string& thumbnail) override;
  void AddPictureLink(int32_t picture) override;

 private:
  // The field's word list, made on first use (nil for a field out of range).
  TProtoWordList* FieldList(int16_t field, int16_t language);
  THelpsConcordUnit* FieldUnit(int16_t field);
  // The word as its list keeps it; empty when the list drops it.
  std::string Normalized(TProtoWordList* list, const std::string& word) const;
  void OpenParagraph();

  TUserVersion* fTool;
  bool fUnicode = false;
  bool fError = false;
  bool fParagraphOpen = false;
  bool fParagraphHasWord = false;
  bool fUnitsMade = false;
  // A style that starts with the next paragraph.
  bool fStylePending = false;
  TImportStyle fPendingStyle;
  std::unique_ptr<TWdListArray> fFields;
  TConcordUnits fUnits{};
  FieldInfoRec fInfo;
  UserToolBuildRec fBuild;
};
