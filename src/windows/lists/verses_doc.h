#pragma once
// TVersesDoc: a window of collected verses in a text (the verses a note or a
// tool entry refers to, the verses selected in another window, a typed
// reference). The collection is kept as standard book/verse pairs in the
// order the verses were collected, so the window can change its text and
// still show the same verses. With show all (item 80) the panes show the
// whole text and the collected verses are its hits.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "modules/text/ref_list.h"
#include "panes/textwindow/pane_doc.h"

class TFile;
class THelpsVersion;
class TProtoPaneDoc;
class TProtoRefList;
struct TNoteTextInfoRec;
class TVersion;

inline constexpr int16_t kShowAllItem = 80;
inline constexpr int16_t kVersesLabelItem = 342;
inline constexpr int16_t kShowAllTitleList = 8316;
inline constexpr int16_t kShowAllTitleIndex = 2;
// At most this many selected verses are taken over (alert 7500/56).
inline constexpr int32_t kMaxSelectedVerses = 100;
inline constexpr int16_t kTooManyVersesAlertList = 7500;
inline constexpr int16_t kTooManySelectedVersesIndex = 56;
// The automatic window name (list 500, index 80, the text's title).
inline constexpr int16_t kVersesNameList = 500;
inline constexpr int16_t kVersesNameIndex = 80;

// Adds every pair from first to last inclusive that the collection does not
// hold yet, at its end; past the last verse of a book (in the text's
// numbering) the walk goes on at verse 1 of the next book. error: the text
// cannot place the span.
// Verses of a standard book in the text's numbering (0 when the text lacks it).
int32_t BookVerseCount(const TVersion* text, int32_t canonBook);
void AddVerseSpan(TAbsRefList& collection, const TVersion* text, const TRefListInfoRec& first,
                  const TRefListInfoRec& last, bool& added, bool& error);
// A linear search: the verse collection keeps its own order.
bool HasBookVersePair(const TAbsRefList& collection, const TRefListInfoRec& pair);
// Fills a reference list of the text from the pairs. Without show all the
// list holds the pairs the text has (in collection order with append, else
// ascending without duplicates); with show all it stands for the whole text
// and hits (when given) receive the pairs as ascending absolute verses.
void FillRefListFromCollection(const TAbsRefList& collection, const TVersion* text, TRefList& list,
                               std::vector<int64_t>* hits, bool showAll, bool append);
// The tool's Scripture list of a field (loaded); nil when the field is not
// one.
class TScriptureList;
TScriptureList* ToolScriptureList(THelpsVersion* tool, int32_t field);
// A reference that leans on the one before it: only digits, ":" and ".".
bool IsPartialReference(const std::string& text);

class TVersesDoc : public TPaneDoc {
 public:
  TVersesDoc(TProtoVersion* text, TDocument* source, int32_t entryOrField, const std::string& firstName,
             const std::string& secondName, bool showAll, bool recycling, bool restoring, bool hidden,
             TQuorvaModel* owner = nullptr);
  // A new window in the front workspace (or a new one); nil when none could
  // be made.
  static TVersesDoc* Open(TProtoVersion* text, TDocument* source, int32_t entryOrField, const std::string& firstName,
                          const std::string& secondName, bool showAll, bool recycling, bool restoring, bool hidden);
  // A new window on the same text with the same verses, panes' display and
  // show all.
  void Duplicate() override;
  bool CanDuplicate() override { return true; }
  ~TVersesDoc() override;
  std::string ClassName() const override { return "TVersesDoc"; }
  int16_t GetDocKind() override { return kEntryVerseList; }
  int32_t GetSaveVersion() override { return 4; }

  // ---- collecting ----
  // Parses the text in the window's text and adds every range; false when
  // the text did not parse (the error record has it).
  bool AddReferenceText(const std::string& referenceText);
  // The links of a note, in order: each text is parsed; a text that parses to
  // nothing and only holds digits, ":" and "." is read after the texts of
  // the links before it (", " between), and only its last range counts.
  // The collection is replaced; when nothing was added it stays as it was.
  void AddNoteLinkTexts(const std::vector<std::string>& linkTexts, bool& changed);
  // The links of a note that meet the selection start..end (characters):
  // a web link (998) gives its address, any other link its linked
  // characters (at most 255); then as AddNoteLinkTexts.
  void AddNoteReferences(const TNoteTextInfoRec& note, int32_t selStart, int32_t selEnd, bool& changed);
  // The units first..last of a list (positions), at most 100 (alert 7500/56):
  // each unit's verse is added in the list's text.
  void AddListUnits(const TProtoRefList& list, const TVersion* listText, int32_t first, int32_t last);
  // The verses a tool's Scripture links of field `field` point at: those of
  // article `entry` (above 0), else those in the selection of the source's
  // current pane (a tool pane beside a text, or the tool window itself;
  // with Control every link of the selected entries). The collection is
  // replaced. With a first text name the window tries the second name,
  // then the first, and collects again in the text that holds the verses.
  void AddToolReferences(TProtoPaneDoc* source, int32_t field, int32_t entry, const std::string& firstName,
                         const std::string& secondName, const std::string& fieldText);
  struct TToolLinkRange {
    int32_t firstUnit = 0;
    int32_t lastUnit = 0;
    int32_t startOffset = 0;
    int32_t endOffset = 0;
    bool allLinks = false;
    // When not empty, only entries whose text holds it (any case) count.
    std::string fieldText;
  };
  // One pass over units first..last (positions in units, or display entries
  // when units is nil or stands for the whole tool); true when a verse was
  // added.
  bool AddToolLinks(THelpsVersion* tool, const TProtoRefList* units, int32_t field, const TToolLinkRange& range);
  // The verses selected in the current pane of another window.
  void AddSelectedVerses(TPaneDoc* source);
  // Adds text and notes panes of the source beside this window's.
  void CopyPanesFrom(TPaneDoc* source);

  // ---- showing ----
  void Refresh(bool scrollToFirstHit, TProtoVersion* previousModule);
  void SetShowAll(bool on);
  bool ShowsVerseReference() override { return fShowAll; }
  void SetMainModule(TProtoVersion* newModule, TProtoVersion* oldModule) override;
  // After the switch, text panes left on the old text or another corpus
  // follow the new one.
  void SetModuleByName(const std::string& name) override;
  // The collected verses in the module's numbering.
  std::unique_ptr<TRefList> MakeRefList(TProtoVersion* module) override;
  TControlItemInfo* GetItemInfo(int16_t item) override;
  void DoItemHit(int16_t item, const QuorvaEvent& event) override;
  bool ShowsEntry() override { return false; }
  // The entry is hidden, so Tab never takes the focus there: from the go-to
  // box it leaves the current text inactive; with several panes the current
  // one is redrawn. Always handled.
  bool DoTabKey(bool forward) override;
  int16_t GetEntryHeight() override { return 3; }
  bool RunEntry(bool linked) override { return true; }
  void DoOKButton(bool linked, bool interactive, bool& done) override { done = true; }
  // Links name the current pane's text and its verse in that text's numbering.
  void GetLinkInfo(bool flag, int16_t& kind, bool& usesEntry, std::string& reference,
                   std::string& moduleName) override;

  // ---- saved state ----
  void WriteDocState(TFile* file, bool& error) override;
  // After the entry records: the save version, the record, the collection
  // and the panes. False (nothing shown) for a version this program cannot
  // read or a damaged record.
  bool ReadDocState(TFile* file, bool& error);

  std::unique_ptr<TAbsRefList> fCollection;
  bool fShowAll = false;

 protected:
  // The base of windows built on the verse list (the text browser): the
  // pane document of that kind with an empty collection, nothing collected
  // and no items of the verse list's own.
  TVersesDoc(int16_t kind, TProtoVersion* text, bool recycling, TQuorvaModel* owner);

 public:
  bool fRecycling = false;
  bool fPaneFlag = false;
  std::string fWindowName;
  // The verse shown before the last refresh, for tests and the go-to bar.
  bool fVisible = false;

 private:
  void AddRanges(const TVersion* text, const TVsGroupArray& ranges, int32_t fromRange, bool& added);
  // The list position of a verse of the window's text (0 when absent).
  int32_t PositionOfVerse(int32_t verse) const;
};

// Shows the verses of a list in a verse-list window instead of its own.
void ReplaceShownVerses(TProtoRefList* refList, TVersesDoc* versesDocument);
