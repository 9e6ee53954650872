#pragma once
// The rows of the info pane's sections. Each row knows its text, level, style,
// whether it is a link, what it opens when clicked and how it fills the
// hover details. The worker makes them; the pane holds clones.

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/record.h"
#include "foundation/rect_record.h"

class TGraphicPane;
struct QuorvaEvent;

inline constexpr int16_t kInfoCrossRefSection = 7;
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
  virtual int16_t GetFontStyle() const { return 0; }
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

class TWordListRec : public TInfoDataRec {
 public:
  using TInfoDataRec::TInfoDataRec;
  std::string ClassName() const override { return "TWordListRec"; }
  TRecord* Clone() const override;
  bool ShowsDetails() const override { return false; }

  int32_t fValues[4] = {0, 0, 0, 0};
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
  // The verses first .. first+count-1 of a text module, as plain text with
  // tabs and returns as blanks; false when the module does not open.
  bool (*readVerses)(const std::string& moduleName, int32_t first, int32_t count,
                     std::vector<std::u16string>& verses) = nullptr;
};
extern TInfoRowServices gInfoRowServices;
