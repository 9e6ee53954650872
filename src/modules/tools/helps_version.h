#pragma once
// A tool module: a reference work of articles made of display entries, with
// word fields whose indexes map words to positions in the articles. Opened
// only through the module-open entry and shared through the tool list.
//
// A tool position is article * positionsPerArticle + the word's offset in the
// article; display entries are numbered from 1, and where they share a number
// space with verses an entry is written as entry - 32767.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "modules/text/proto_version.h"

class THelpsDisplayList;
class THelpsDisplayRec;
class TIntArray;
class TLongIntArray;
class TStrArray;
class TToolBlanks;
class TToolsIndex;
class TWdListArray;
class TWordList;
class TProtoWordList;
class THelpsVersion;
struct TFieldReadOptions;

inline constexpr int32_t kRelativeEntryBase = 32767;

// The application's bibliography record text of a tool; installed by the
// application core. Without it every tool has the default level.
using TToolBibliographyProc = bool (*)(const TProtoVersion* tool, std::string& text);
void SetToolBibliographyProc(TToolBibliographyProc proc);
// The tool's bibliography record text; false without one (or without the proc).
bool GetToolBibliographyRecord(const TProtoVersion* tool, std::string& text);

// The number the module's info record holds for its companion (-1 when
// absent, and for user modules).
int16_t ToolCompanionValue(const THelpsVersion& tool);

// Link target n of a tool's display list split into tool, field and rest
// (a tool with Unicode words has its target turned into the 8-bit set first);
// false for nil or an empty target.
bool GetToolLinkTarget(int32_t n, THelpsVersion* tool, std::string& toolName, std::string& field,
                       std::string& rest);
void ReadToolLinkTarget(const std::string& target, bool unicode, std::string& toolName, std::string& field,
                        std::string& rest);

class THelpsVersion : public TProtoVersion {
 public:
  // Opens the tool from the file (taken over); nil with err set when it
  // cannot be used.
  static std::unique_ptr<THelpsVersion> Create(TFile* file, bool& err, bool warn, int16_t listIndex);
  ~THelpsVersion() override;

  bool IsToolModule() const override { return true; }
  bool AcceptsDocClass(int16_t docClass) const override;
  void ApplyVersionInfo(TVersionInfoRec* header, bool warn, bool& err) override;
  void LoadContents(bool& err) override;
  int32_t GetNumUnits() const override;
  bool UsesLanguage(int16_t language) const override;
  bool IsUnicode() const override { return fUnicodeTitles || fUnicodeWords; }
  bool HasTabTables() const override { return fHasTabTables; }
  bool HasExtendedDisplayList() const override { return fExtendedDisplayList; }
  virtual void LoadDisplaySettings();
  virtual void SaveDisplaySettings(const THelpsDisplayRec& record);

  std::string ClassName() const override { return "THelpsVersion"; }
  // knCreateJsonRep (first entry, count: a new JSON array) and
  // knGetParaNumForVerseFootnote (verse text, footnote text: a new TWrapInt);
  // nil for other argument shapes.
  TActionResult HandleActionResponse(EActionType kind, const TActionArgs& args) override;

  int32_t GetNumFields() const;
  // The article holding a display entry (1 before the first, the last after).
  int32_t FindArticle(int32_t entry) const;
  // The level from the tool's bibliography record; 3 when there is none.
  int32_t GetBibliographyLevel();
  // The fill-in answers, made on first use.
  TToolBlanks* GetAnswers();
  // Whether the answers store was made (GetAnswers makes it).
  bool HasAnswers() const { return fAnswers != nullptr; }
  // Builds the contents index once (not for lang-4 tools without article
  // levels); a failed build leaves none.
  TToolsIndex* EnsureContentsIndex(bool quiet);
  // Lang-3 tools: the article of the word's last reference in the first
  // field ("CNTTS Apparatus": the first); 1 without references, 0 on error.
  int32_t GetFirstApparatusArticle(int32_t word);
  // The first article whose title is title word w (0 when none).
  int32_t GetTitleFirstArticle(int32_t w) const;
  // How the fields of this tool are stored.
  TFieldReadOptions FieldOptions() const;
  // The field-number map of a display entry (absolute numbering): one byte
  // per word (from 1; byte 0 stands for the entry as a whole) holding the
  // last stored field whose index lists that word, 0 for none. Every map is
  // built on the first call; nil outside the display list.
  const std::vector<uint8_t>* GetFieldWordMap(int32_t entry);
  // The paragraph (absolute entry) that carries a verse's footnote: the
  // first entry of the verse's article whose raised marker or numbered start
  // matches the footnote text, else the article's first entry; -1 when the
  // verse is not in the tool.
  int32_t GetParaNumForVerseFootnote(const std::string& verseText, const std::string& footnoteText);
  // The name of the page field: the module's page label, else "Page".
  std::string GetPageFieldName() const;

  // ---- what the file says ----
  int16_t fExtraListMode = 0;
  int16_t fPageMarkerColor = 0;
  int16_t fCompanionValue = -1;
  int16_t fFormatFlagA = 0;
  int16_t fFormatFlagB = 0;
  int16_t fStoredFieldCount = 0;
  int16_t fSecondBookCount = 0;
  int16_t fScriptureLevel = 0;
  int32_t fPositionsPerArticle = 1;
  int32_t fArticleCount = 0;
  int32_t fSecondTitleMapCount = 0;
  int16_t fBibliographyLevel = -1;
  int16_t fSixFormatValues[6] = {};
  std::unique_ptr<TStrArray> fSecondBookNames;
  std::unique_ptr<TStrArray> fSecondBookAbbrevs;
  std::unique_ptr<TLongIntArray> fExtraListTable;
  std::unique_ptr<TLongIntArray> fArticleTitle;
  std::unique_ptr<TLongIntArray> fTitleFirstArticle;
  std::unique_ptr<TLongIntArray> fSecondTitleMap;
  std::unique_ptr<TLongIntArray> fArticleStart;
  std::unique_ptr<TIntArray> fArticleLevel;
  std::unique_ptr<TWordList> fExtraList;
  std::unique_ptr<TWdListArray> fFields;  // frees its fields
  std::unique_ptr<TProtoWordList> fTitleList;
  std::unique_ptr<THelpsDisplayList> fDisplayList;
  std::unique_ptr<THelpsDisplayRec> fDisplayRec;
  std::unique_ptr<TToolBlanks> fAnswers;
  std::unique_ptr<TToolsIndex> fContentsIndex;
  bool fHasTitleList = false;
  std::u16string fCompanionFolder;  // empty when the tool has none
  std::unique_ptr<std::vector<std::vector<uint8_t>>> fFieldWordMaps;

  // ---- header options ----
  bool fHasArticleLevels = false;
  bool fHasTabTables = false;
  bool fHasVerseMatch = false;
  bool fHasPictures = false;
  bool fIndexByTitle = false;
  bool fNewTitleList = false;
  bool fTitleLanguages = false;
  bool fHasSecondPictures = false;
  bool fNewTabTables = false;
  bool fLongBookNames = false;
  bool fHasSecondVerseMatch = false;
  bool fHasLinkTargets = false;
  bool fMappedKind10 = false;
  bool fHasDisplayWord = false;
  bool fLongIndexMaps = false;
  bool fUnicodeWords = false;
  bool fUnicodeTitles = false;
  bool fExtendedDisplayList = false;
  bool fHasCompanionFolder = false;

 protected:
  explicit THelpsVersion(TFile* file);
  // Makes this the stand-in of a tool that could not be opened.
  void BecomeErrorModule(const std::string& name);

 private:
  void ClearHeaderOptions();
  void ReadHeaderPart(int32_t& fieldCount, bool& err);
  void ReadVersification(bool& err);
  void AddCombinedFields();
  void ReadTitlePart(bool& err);
  void ReadArticlePart(bool& err);
  void BuildTitleFirstArticle();
  void OpenCompanionFolder(bool& err);
  void FindPageMarkerColor();
  void BuildFieldWordMaps();
};

// The stand-in for a tool that could not be opened: named, one empty field
// "ERROR", one article, one unit.
class THelpsVersionError : public THelpsVersion {
 public:
  explicit THelpsVersionError(const std::string& name);
  int32_t GetNumUnits() const override { return 1; }
  std::string ClassName() const override { return "THelpsVersionError"; }
};
