#pragma once
// The search history of an entry window: the entries it ran, newest first,
// each a styled fragment with the search settings it ran with. It fills the
// history popup, recalls entries, and is saved with the window.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/record.h"

class TEntryDoc;
class TFile;
class TMenu;
class TSingleVerse;
class TText;

inline constexpr int32_t kMaxHistoryEntries = 50;
inline constexpr int32_t kHistoryInfoRecSize = 32;
inline constexpr int32_t kHistoryStyleRecSize = 8;
inline constexpr int16_t kHistoryStringList = 9000;
inline constexpr int16_t kHistoryHeadingIndex = 50;
inline constexpr int16_t kHistoryEmptyEntryIndex = 30;
inline constexpr int16_t kHistoryClearIndex = 25;

// What an entry ran with. Stored in 32 bytes.
class TSearchHistoryInfoRec : public TRecord {
 public:
  TRecord* Clone() const override;
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) override;
  void WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const override;

  int32_t fTextLength = 0;
  int32_t fStyleCount = 0;
  int16_t fSetting1 = 1;
  int16_t fSetting2 = 0;
  // Bytes of the font-name block that follows the entry's style runs (kept
  // in the first reserved word; 0 in files that have no such block).
  int32_t fFontNameBytes = 0;
  bool fModuleLanguage = false;
  bool fAlternative = false;
  bool fUTF8 = false;
};

// One style run of a saved entry. Stored in 8 bytes.
class TSaveTextHistoryStyleInfoRec : public TRecord {
 public:
  TRecord* Clone() const override;
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) override;
  void WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const override;

  int16_t fRunStart = 0;
  int16_t fFontNumber = 0;
  int16_t fSize = 0;
  bool fRev = false;
  bool fForceUnicode = false;
};

// One item of the history popup.
struct THistoryMenuItem {
  std::u16string text;
  bool enabled = true;
  bool separator = false;
};

class THistory : public TObj {
 public:
  explicit THistory(TEntryDoc* document);
  ~THistory() override;
  std::string ClassName() const override { return "THistory"; }

  int32_t Count() const { return fCount; }
  // Adds the text as the newest entry; an equal entry (same bytes) moves to
  // the front instead. plain keeps the characters without their runs.
  void Add(const TText& text, bool plain);
  void MoveToFront(int32_t n, const TText& text, bool plain);
  // Entry n's bytes and settings; outside 1..count an empty entry.
  void GetEntry(int32_t n, std::string& bytes, bool& alternative, bool& moduleLanguage, int16_t& setting2,
                int16_t& setting1, int32_t& length) const;
  void Clear();
  void Save(TFile* file, bool& error);
  void Load(int32_t count, TFile* file, bool& error, bool newLayout);
  void CopyFrom(const THistory& other);

  TSingleVerse* Entry(int32_t n) const;
  TSearchHistoryInfoRec* Info(int32_t n) const;
  // The popup: heading, one item per entry, separator, "clear"; empty
  // without entries. maximum is count + 3 (0 without entries).
  void BuildMenuItems(std::vector<THistoryMenuItem>& items, int32_t& maximum) const;
  void FillMenu(TMenu* menu) const;

  TEntryDoc* fDocument = nullptr;
  int32_t fCount = 0;
  std::vector<std::unique_ptr<TSingleVerse>> fTexts;
  std::vector<std::unique_ptr<TSearchHistoryInfoRec>> fInfos;

 private:
  void Changed();
  void StoreSettings(TSearchHistoryInfoRec& info);
  static void CopyTextInto(TSingleVerse& verse, const TText& text, bool plain);
  void LoadNewLayout(TFile* file, bool& error);
  void LoadOldLayout(TFile* file, bool& error);
};
