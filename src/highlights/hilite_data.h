#pragma once
// The per-module groups of a highlight file in memory: one per corpus of Bible
// texts, one per tool, one per module with pen strokes. Each keeps its units
// (verses, paragraphs, pen references) ascending, and per unit a contiguous
// run of records in one flat array, found through a first-record pointer.

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/obj.h"
#include "foundation/string_arrays.h"
#include "foundation/typed_arrays.h"
#include "modules/text/ref_list.h"
#include "settings/records/highlight_records.h"

class TColorHilite;

// Reference pairs of pen strokes: (book or article, verse or paragraph).
class TPenRefArray : public THiliteItemArray<2> {
 public:
  TUStrArray* GetFieldNames() const override;
  void GetPairAt(int32_t n, int32_t& first, int32_t& second) const {
    first = Field(n, 0);
    second = Field(n, 1);
  }
  void InsertPair(int32_t first, int32_t second, int32_t n) { InsertHiliteValues({first, second}, n); }
  // Ascending scan to the first pair not below (first, second); index is that
  // pair's or count + 1; true when it is equal.
  bool FindPair(int32_t first, int32_t second, int32_t& index) const;
};

// Remembers the records a drag has added, so that the drag replaces its own
// record in a unit instead of piling up new ones. Exists only during a drag.
class THiliteInsertCache : public TObj {
 public:
  // The 1-based place of the unit in the cache's unit list; 0 when absent.
  int32_t FindUnit(int32_t unit) const;
  // A new record at position pos of unit: later remembered positions move up.
  void CacheHilitePos(int32_t pos, int32_t unit);
  void DiscardCache();
  bool IsActive() const { return fCachedHiliteVerse != nullptr; }

  int32_t fCachedInitVerse = 0;
  std::unique_ptr<TLongIntArray> fCachedHilitePos;
  std::unique_ptr<TLongIntArray> fCachedHiliteVerse;
};

// The highlights of all Bible texts of one corpus.
class THiliteVerseInfoRec : public THiliteInsertCache {
 public:
  std::u16string ToUString(const std::u16string& prefix) const override;

  int32_t GetNumVerses() const { return fAbsRefList.fCount; }
  // Records first..last of verse entry n.
  void GetHiliteRange(int32_t n, int32_t& first, int32_t& last) const;
  // Place of the module in the text list (0 when absent and not added); the
  // alternative is the place of an equivalent edition's name (-1 when none),
  // looked up only when not adding.
  void FindTextIndex(const std::string& moduleName, bool add, int32_t& altIndex, int32_t& index);
  // Adds a record at the end of entry n, or replaces the entry's last record
  // when the cache already holds the verse.
  void AddHilite(int32_t style, const std::string& moduleName, bool cache, bool wholeVerse, int32_t stop,
                 int32_t start, int32_t verse, int32_t n);
  // Record r of entry n goes; the entry with its last record.
  void DeleteHilite(int32_t n, int32_t r);
  void DeleteVerseHilites(int32_t n);
  // First record of entry n after startRecord (0: from the entry's first)
  // that overlaps start..stop for the module's text, or in whole-verse mode
  // the first whole-verse record.
  void FindHiliteInRange(const std::string& moduleName, int32_t n, bool& found, int32_t& recordIndex, bool erase,
                         bool wholeVerse, int32_t startRecord, int32_t stop, int32_t start);
  // Puts one record back at record index r of entry n (undo).
  void InsertHiliteAt(int32_t n, int32_t r, int32_t style, int32_t textIndex, int32_t start, int32_t stop);
  // Copies entry n of other into this record; records whose style or text
  // index stands in an old list take the value at the same place of the new one.
  void MergeVerse(const THiliteVerseInfoRec& other, const TRefListInfoRec& verse, const TLongIntArray* oldStyles,
                  const TLongIntArray* newStyles, const TLongIntArray* oldTexts, const TLongIntArray* newTexts,
                  int32_t n);
  // Header counts follow the lists.
  void SyncCounts();

  TColorHiliteDataRec fHiliteInfo;
  TAbsRefList fAbsRefList;
  TStrArray fTheTexts;
  TLongIntArray fVersePtrs;
  TDoubleArray fVerseTimeStamps;
  TVerseHiliteArray fVerseHiliteInfo;
};

// The highlights of one tool.
class THiliteToolInfoRec : public THiliteInsertCache {
 public:
  std::u16string ToUString(const std::u16string& prefix) const override;

  int32_t GetNumParagraphs() const { return fParagraphs.Count(); }
  void GetHiliteRange(int32_t n, int32_t& first, int32_t& last) const;
  // True when the paragraph has an entry; index is the entry or where it goes.
  bool FindParagraph(int32_t paragraph, int32_t& index) const;
  // Adds (or, for a cached paragraph, replaces) the entry's last record.
  void AddHilite(int32_t style, int32_t n, int32_t paragraph, int32_t start, int32_t stop, int32_t articleNum,
                 int32_t relParagraph, bool cache);
  void DeleteHilite(int32_t n, int32_t r);
  void DeleteParagraphHilites(int32_t n);
  void FindHiliteInRange(int32_t n, int32_t start, int32_t stop, int32_t startRecord, int32_t& recordIndex,
                         bool& found) const;
  // A new entry at index n with its first record.
  void InsertParagraph(int32_t n, int32_t paragraph);
  void InsertHiliteAt(int32_t n, int32_t r, int32_t paragraph, int32_t start, int32_t stop, int32_t style,
                      int32_t articleNum, int32_t relParagraph);
  void MergeParagraph(const THiliteToolInfoRec& other, int32_t n);
  void SyncCounts();

  TColorHiliteToolDataRec fHiliteInfo;
  TLongIntArray fParagraphs;
  TLongIntArray fToolPtrs;
  TDoubleArray fTimeStamps;
  TToolHiliteArray fToolHiliteInfo;
};

// The pen strokes of one module.
class THilitePenInfoRec : public TObj {
 public:
  static std::unique_ptr<THilitePenInfoRec> CreateFor(const std::string& moduleName, bool isTool);

  int32_t GetNumRefs() const { return fPenRefs.GetHiliteCount(); }
  void GetHiliteRange(int32_t n, int32_t& first, int32_t& last) const;
  void DeleteHilite(int32_t n, int32_t r);
  void SyncCounts();

  TPenHiliteHeaderRec fPenHeader;
  TPenRefArray fPenRefs;
  TLongIntArray fPenPtrs;
  TDoubleArray fPenTimeStamps;
  TPenHiliteArray fPenHiliteInfo;
};

// The value at value's place in oldValues, taken from newValues; the value
// itself when either list is nil or it is not listed.
int32_t MapHiliteValue(int32_t value, const TLongIntArray* oldValues, const TLongIntArray* newValues);
// Sets textIndex newIndex in every record among the first count whose index is oldIndex.
void RenumberTextIndex(TVerseHiliteArray& records, int32_t count, int32_t oldIndex, int32_t newIndex);
// Deletes every verse and tool record of the style; pen strokes stay.
void RemoveStyleHilites(TColorHilite& hilite, int32_t absStyleNum);
// True when no verse or tool record uses the style, or the user agrees to lose them.
bool StyleCanBeRemoved(TColorHilite& hilite, int32_t absStyleNum, const std::u16string& styleName);
// "*" is any style (32767); otherwise a style name or a symbol name (list
// 8100) that is the text or begins with it, when only one does.
void FindHiliteStyleByText(const TColorHilite& hilite, const std::u16string& text, int32_t& styleNum,
                           int32_t& symbolNum);
// The first style with the number; when none has it, the last style of the list.
const THiliteStyle* FindStyleByAbsNum(int32_t absStyleNum, int32_t numStyles, const THiliteStyleArray& styles);

// Any highlight, as the search language asks for it.
inline constexpr int32_t kAnyHiliteStyle = 32767;
// The list of symbol names.
inline constexpr int16_t kHiliteSymbolNamesList = 8100;
// At most this many corpus groups in one file.
inline constexpr int32_t kMaxHiliteCorpora = 16;
