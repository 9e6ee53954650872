#pragma once
// The rows of the info pane's sections. Each row knows its text, level, style,
// whether it is a link, what it opens when clicked and how it fills the
// hover details. The worker makes them; the pane holds clones.

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/record.h"
#include "foundation/rgb_color.h"
#include "foundation/rect_record.h"

class TDocument;
class TGraphicPane;
class TObj;
struct QuorvaEvent;

inline constexpr int16_t kInfoCrossRefSection = 7;
inline constexpr int16_t kInfoTopicSection = 8;
// Kinds of topic rows.
inline constexpr int16_t kInfoTopicPlace = 3;
inline constexpr int16_t kInfoTopicEvent = 4;
// Texts of the searches the rows start.
inline constexpr int16_t kInfoSearchTextsList = 10800;
inline constexpr int16_t kInfoWordTypeSearchEntry = 17;
inline constexpr int16_t kInfoTopicSearchEntry = 19;
// At most this many verses after the first are listed in the details.
inline constexpr int32_t kInfoDetailsMoreVerses = 50;

class TInfoDataRec : public TRecord {
 public:
  explicit TInfoDataRec(TGraphicPane* pane) : fPane(pane) {}
  std::string ClassName() const override { return "TInfoDataRec"; }

  virtual int16_t GetLevel() const { return 0; }
  virtual bool ShowsDetails() const { return true; }
  // Fills the hover details; ok false (and details empty) when nothing shows.
  virtual void FillRowDetails(std::u16string& details, bool& ok, bool expanded, bool force) {
    details.clear();
    ok = false;
  }
  virtual bool IsLink() const { return true; }
  virtual void Click(const QuorvaEvent& event) {}
  // Drawn rows of the word-study report: their height for a width, and
  // opening one of their items; plain rows do neither.
  virtual void GetRowHeight(int32_t& height, int32_t width) {}
  virtual void OpenItem(int32_t item, bool modifier) {}
  virtual int16_t GetFontStyle() const { return 0; }
  // The row text's colour: the theme's row colour.
  virtual void GetColor(RGBColor& color) const;
  virtual std::u16string GetText() const { return {}; }
  // The module the row comes from (empty for labels and word rows).
  virtual std::string GetModuleName() const { return {}; }

  TGraphicPane* fPane = nullptr;  // not owned
  Rect fRect{};
};

class TCrossRefRec : public TInfoDataRec {
 public:
  using TInfoDataRec::TInfoDataRec;
  std::string ClassName() const override { return "TCrossRefRec"; }
  TRecord* Clone() const override;

  int16_t GetLevel() const override { return fLevel; }
  bool ShowsDetails() const override { return fLevel == 1; }
  bool IsLink() const override { return fLevel == 1; }
  int16_t GetFontStyle() const override { return fLevel == 1 ? 4 : 1; }
  // References take the pane's link colour.
  void GetColor(RGBColor& color) const override;
  std::u16string GetText() const override { return fDisplayText; }
  std::string GetModuleName() const override { return fModuleName; }
  // Without Ctrl the reference opens in its text; with Ctrl every reference
  // of the section is shown together.
  void Click(const QuorvaEvent& event) override;
  void FillRowDetails(std::u16string& details, bool& ok, bool expanded, bool force) override;

  int16_t fLevel = 2;
  int32_t fVerse = 0;
  int32_t fFurtherVerses = 0;
  std::string fModuleName;
  std::string fRefText;
  std::u16string fDisplayText;
  bool fSelected = false;
};

// One module of a tool or text list (sections 1..6 and 11).
class TRefsRec : public TInfoDataRec {
 public:
  TRefsRec(TGraphicPane* pane, int16_t section) : TInfoDataRec(pane), fSection(section) {}
  std::string ClassName() const override { return "TRefsRec"; }
  TRecord* Clone() const override;
  void FillRowDetails(std::u16string& details, bool& ok, bool expanded, bool force) override;
  // Opens the module as its section says (see the .cpp).
  void Click(const QuorvaEvent& event) override;
  std::u16string GetText() const override { return fDisplayName; }
  std::string GetModuleName() const override { return fModuleName; }
  virtual void CopyFrom(const TRefsRec& other);

  TObj* fLink = nullptr;  // not owned; set by word-study rows
  int16_t fSection = 0;
  std::string fModuleName;
  std::u16string fDisplayName;
  std::u16string fSecondText;
  // Picture rows (section 6): the tool's picture number.
  int32_t fPictureNumber = 0;
  bool fHasPicture = false;

 private:
  void OpenInPane(const QuorvaEvent& event);
  void OpenInLinkedWindow();
};

// A topic, place or event (level 2), or a heading (level 1), of section 8.
class TTopicRec : public TInfoDataRec {
 public:
  using TInfoDataRec::TInfoDataRec;
  std::string ClassName() const override { return "TTopicRec"; }
  TRecord* Clone() const override;
  int16_t GetLevel() const override { return fLevel; }
  bool ShowsDetails() const override { return fLevel == 2 && fKind == 2; }
  void FillRowDetails(std::u16string& details, bool& ok, bool expanded, bool force) override;
  bool IsLink() const override { return fLevel == 2; }
  void Click(const QuorvaEvent& event) override;
  int16_t GetFontStyle() const override { return fLevel == 2 ? 4 : 2; }
  std::u16string GetText() const override { return fLevel == 2 ? fUnicodeTitle : fDisplayText; }
  // The title, then "; " and the first (else the second) parsed text when
  // the row has one.
  std::string SearchText() const;

  int16_t fLevel = 2;
  int16_t fKind = 1;
  int32_t fEntryValue = 0;
  // The two texts parsed from the topic's entry.
  std::string fFirstText;
  std::string fSecondText;
  std::string fTitle;
  std::string fSecondName;
  std::string fThirdName;
  std::u16string fUnicodeTitle;
  std::u16string fUnicodeSecondName;
  std::u16string fDisplayText;
  bool fEntryFlag = false;
};

// A parallel passage (level 1), a group (2) or a heading (3) of section 9;
// the level follows from which texts are set.
class TParallelRec : public TInfoDataRec {
 public:
  using TInfoDataRec::TInfoDataRec;
  std::string ClassName() const override { return "TParallelRec"; }
  TRecord* Clone() const override;
  int16_t GetLevel() const override { return !fRefText.empty() ? 1 : !fDisplayText.empty() ? 2 : 3; }
  bool ShowsDetails() const override { return GetLevel() == 1; }
  void FillRowDetails(std::u16string& details, bool& ok, bool expanded, bool force) override;
  void Click(const QuorvaEvent& event) override;
  int16_t GetFontStyle() const override;
  std::u16string GetText() const override;
  std::string GetModuleName() const override { return fModuleName; }

  int32_t fGroup = 0;
  std::string fModuleName;
  std::string fParallelModule;
  std::string fRefText;
  std::u16string fModuleTitle;
  std::u16string fReference;
  std::u16string fDisplayText;
};

class TWordListRec : public TInfoDataRec {
 public:
  using TInfoDataRec::TInfoDataRec;
  std::string ClassName() const override { return "TWordListRec"; }
  TRecord* Clone() const override;
  bool ShowsDetails() const override { return false; }
  // Searches the word in the document's text (by word type when the text
  // has word types and the pane's type popup is at 2).
  void Click(const QuorvaEvent& event) override;

  int32_t fValues[4] = {0, 0, 0, 0};
  // How near the verse the word's other verses lie, in how many verses it
  // stands, and its number in the word list.
  double fScore = 0.0;
  int32_t fVerseCount = 0;
  int32_t fWordNumber = 0;
  // A word found in no verse says so.
  std::u16string fNote;
  std::string fWord;
  std::string fLemma;
  std::string fThirdText;
  std::u16string fUnicodeWord;
};

// Reference texts joined for a combined display: each after a blank, or
// after "; " when the text so far ends in a digit.
std::string JoinInfoReferences(const std::vector<std::string>& refs);

// The details of a reference: "[", module, "] ", reference, then each verse
// after a blank, at most the first and 50 further ones, " ..." when it has
// more than 50 further verses.
std::u16string FormatInfoVerseDetails(const std::u16string& moduleName, const std::u16string& reference,
                                      const std::vector<std::u16string>& verses, int32_t furtherVerses);

// The row records of one of an info pane's displayed sections, in order
// (none for another pane or a bad section).
std::vector<TInfoDataRec*> InfoSectionRows(TGraphicPane* pane, int16_t section);

// What the rows need from the modules; the module layer installs them.
// Without them details show nothing.
struct TInfoRowServices {
  // Tool rows of sections 3, 6 and 11: find the tool's entry for the verse
  // in its Scripture field and search or show it. Nil: such a click does
  // nothing.
  void (*openToolForVerse)(TDocument* document, const std::string& toolName, int16_t section, int32_t verse,
                           bool search) = nullptr;
  // The details of a module row (a text's verse or a tool's paragraphs for
  // the document's verse at a place of its list; for topics, section 8, the
  // tool's paragraph in the whole-module form); false when the module does
  // not open.
  bool (*moduleDetails)(TDocument* document, const std::string& moduleName, int16_t section, int32_t verse,
                        bool expanded, std::u16string& details) = nullptr;
  // The document's topic tool (the first choice, else the second); empty
  // without one.
  std::string (*topicTool)(TDocument* document) = nullptr;
  // The parallel module, opened (nil when it does not open), and the
  // document's current verse as a reference of it.
  TObj* (*openParallel)(const std::string& moduleName) = nullptr;
  bool (*parallelReference)(TObj* parallel, TDocument* document, int32_t verse, std::string& reference) = nullptr;
  // The groups of a parallel module for a reference: per group its reference
  // and verses; false when it does not open.
  bool (*parallelGroups)(const std::string& moduleName, const std::string& reference,
                         std::vector<std::pair<std::u16string, std::vector<std::u16string>>>& groups) = nullptr;
  // The verses first .. first+count-1 of a text module, as plain text with
  // tabs and returns as blanks; false when the module does not open.
  bool (*readVerses)(const std::string& moduleName, int32_t first, int32_t count,
                     std::vector<std::u16string>& verses) = nullptr;
};
extern TInfoRowServices gInfoRowServices;
