#pragma once
// TTagParseManager: the one program-wide object that turns the word under the
// mouse in a pane into the instant details, remembers what it showed last so
// that repeated moves over one word cost nothing, and keeps the cache of the
// verse under the mouse (word codes, display bytes, style runs and syntax
// entries) that the details writers and the cross highlighting read.
//
// The details writers, the cross highlighting and the tool-entry writer are
// reached through gTagParseOps, which their own files install; without them
// those steps show nothing.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/rect_record.h"
#include "panes/document/proto_tag_parse_manager.h"
#include "panes/tagparse/watched_ref.h"

class TCharArray;
class TDocument;
class THelpStyleArray;
class TIndexInfo;
class TIntArray;
class TLongIntArray;
class TProtoPane;
class TProtoPaneDoc;
class TProtoVersion;
class TSingleVerse;
class TSyntaxArray;
class TUserTextGrp;

// Output keys of the details.
inline constexpr const char16_t* kDetailsDidUpdateKey = u"instantDetails.didUpdate BOOLEAN";
inline constexpr const char16_t* kDetailsExpandedKey = u"instantDetails.expanded BOOLEAN";
inline constexpr const char16_t* kDetailsAlternateKey = u"instantDetails.alternate BOOLEAN";
inline constexpr const char16_t* kDetailsForceKey = u"instantDetails.forceUpdate BOOLEAN";
inline constexpr const char16_t* kDetailsTypeKey = u"com.brackwyn.iQuorva.IDDetailsType";
inline constexpr const char16_t* kDetailsModuleNameKey = u"com.brackwyn.iQuorva.IDModuleName";
inline constexpr const char16_t* kDetailsAbsIndexKey = u"com.brackwyn.iQuorva.IDModuleAbsIndex";
inline constexpr const char16_t* kDetailsAbsIndexArrayKey = u"com.brackwyn.iQuorva.IDModuleAbsIndexArray";
inline constexpr const char16_t* kDetailsRefListVersionKey = u"com.brackwyn.iQuorva.IDModuleRefListVersion";
inline constexpr const char16_t* kDetailsNotesListKey = u"instantDetails.notesListArray TStrArray";

// Details types the application reads.
enum : int32_t {
  kDetailsUntaggedWord = 0,
  kDetailsKeyNumbers = 2,
  kDetailsTaggedWord = 3,
  kDetailsMarkedWord = 4,
  kDetailsInfoPaneRow = 6,
  kDetailsMarginMarkers = 9,
};

// The mouse point travels to UpdateInstantDetails packed as in a mouse
// message (horizontal low, vertical high 16 bits).
intptr_t PackDetailsPoint(Point p);
Point UnpackDetailsPoint(intptr_t where);

// The word number that stands for the verse itself (the verse-number area).
inline constexpr int32_t kVerseItselfWord = 32767;
// Document kind of a parallel document: no cross highlighting there, and the
// verse cache is always read again.
inline constexpr int16_t kParallelDocKind = 7;
inline constexpr int32_t kModuleWordCacheCount = 11;

// Word data of one module for the Hebrew-Greek parallel database; an empty
// name marks a free slot.
struct TModuleWordCache {
  TProtoVersion* module = nullptr;
  std::string name;
  std::string word;
  std::vector<int32_t> words;
  std::vector<int32_t> lemmas;
};

// Word-correspondence state of the parallel database for one language.
struct TParallelCorrespondence {
  int16_t language = 0;
  int32_t wordCount = 0;
  int32_t entryCount = 0;
  std::vector<int32_t> words;
  std::vector<int32_t> entries;
  void Clear() { *this = TParallelCorrespondence(); }
};

class TTagParseManager : public TProtoTagParseManager {
 public:
  TTagParseManager();
  ~TTagParseManager() override;
  std::string ClassName() const override { return "TTagParseManager"; }

  void UpdateInstantDetails(TProtoPaneDoc* doc, TDictionary* params, intptr_t where, TObj* details,
                            TDictionary* results) override;
  // The per-pane step: true when the pane answered (the details may be
  // unchanged when the same thing is still under the mouse).
  void UpdatePaneDetails(TProtoPaneDoc* doc, TProtoPane* pane, Point point, PointF local, TUserTextGrp* group,
                         TDictionary* params, TSingleVerse* details, TDictionary* results, bool& updated);
  // Details (detailsMode) or cross highlighting for the word at (verse,
  // offset) of a text pane; offset < 0 is the verse-number area.
  bool UpdateWordDetails(TProtoPaneDoc* doc, TProtoPane* pane, Point point, bool expanded, bool alternate,
                         bool detailsMode, bool force, int32_t verse, int32_t offset, TSingleVerse* details,
                         TDictionary* results);

  // ---- verse cache ----
  bool IsVerseCacheStale(TProtoPane* pane, int32_t verse) const;
  void LoadVerseCache(TProtoPane* pane, int32_t& verse, bool& ok);
  // The module of the cached verse as a text, nil when it is none.
  class TVersion* CachedText() const;

  // ---- details by module kind ----
  void ShowUntaggedWordDetails(TUserTextGrp* group, int32_t row, int32_t position, TProtoVersion* module,
                               bool& updated, TDictionary* results, TSingleVerse* details);
  void ShowUntaggedWordText(int16_t language, const std::string& word, TSingleVerse* details,
                            TDictionary* results);
  void ShowMarkedWordDetails(int32_t offset, int32_t verse, const std::string& word, TDictionary* results,
                             TSingleVerse* details, TProtoPane* pane);
  void ShowVerseReferenceDetails(int32_t verse, TProtoPane* pane, TSingleVerse* details, TDictionary* results);
  bool ShowMarginMarkerDetails(class TProtoPaneView* view, bool expanded, bool force, TDictionary* results,
                               TSingleVerse* details, Point point);

  // One note a margin marker may show.
  struct TMarginNote {
    TObj* notes = nullptr;
    int32_t note = 0;
    bool unicode = false;
  };
  // Of the notes at one verse, those not shown last (all when forced); each
  // recorded note becomes the last shown. Then all when every recorded one is
  // a Unicode note, else those whose Unicode flag differs from expanded.
  std::vector<TMarginNote> ChooseMarginNotes(const std::vector<TMarginNote>& atVerse, bool expanded, bool force);

  // Forgets everything shown and cached (a text was edited or reloaded).
  void ForgetCachedVerse();

  // ---- fields (other views read and write some of them directly) ----
  int32_t fLastMarkedWord = -1;  // 32-bit: pane texts are longer than 32767 characters
  int16_t fAtlasWordState = 0;
  int32_t fAbsVerse = 0;
  int32_t fWordCount = 0;
  int32_t fDisplayCount = 0;
  int32_t fCharCount = 0;
  int32_t fVerse = 0;
  int32_t fStyleCount = 0;
  int32_t fSyntaxCount = 0;
  int32_t fOtherWordCount = 0;
  int32_t fSourceWordCount = 0;
  int32_t fSourceDisplayCount = 0;
  int32_t fSourceCharCount = 0;
  int32_t fSourceStyleCount = 0;
  int32_t fSourceSyntaxCount = 0;
  int32_t fLastWord = 0;  // -1: the verse-number area was shown last
  int32_t fAtlasState1 = 0;
  int32_t fTextWindowState = 0;
  int32_t fAtlasState2 = 1;
  int32_t fLastEntry = 0;
  int32_t fLastEntry2 = 0;
  int32_t fLastObjectIndex = 0;
  Point fLastPoint{};
  int32_t fPosMapStart = 0;
  int32_t fPosMapEnd = 0;
  TIndexInfo* fPosMap = nullptr;  // fPosMapInfo when the pane changes the verse's positions, else nil
  TParallelCorrespondence fParallelState;
  std::array<TModuleWordCache, kModuleWordCacheCount> fModuleWordCaches;
  std::unique_ptr<TIntArray> fSourceDisplayBytes;  // made when first needed
  std::unique_ptr<TIntArray> fOtherDisplayBytes;
  std::unique_ptr<TIntArray> fOtherWordEnds;
  std::unique_ptr<TIntArray> fAtlasArray;
  std::unique_ptr<TIntArray> fParallelDisplayBytes;  // made when first needed
  std::unique_ptr<TIntArray> fDisplayIndex;
  std::unique_ptr<TLongIntArray> fOtherKeyCodes;
  std::unique_ptr<TLongIntArray> fOtherCodes;
  std::unique_ptr<TLongIntArray> fOtherLemmaCodes;
  std::unique_ptr<TLongIntArray> fKeyCodes;
  std::unique_ptr<TLongIntArray> fTagCodes;
  std::unique_ptr<TLongIntArray> fLemmaCodes;
  std::unique_ptr<TLongIntArray> fWordCodes;
  std::unique_ptr<TObj> fAtlasObject;  // made by the atlas
  std::unique_ptr<TLongIntArray> fSourceLemmaCodes;  // made when first needed
  std::unique_ptr<TLongIntArray> fSourceTagCodes;    // made when first needed
  std::unique_ptr<TCharArray> fVerseChars;
  std::unique_ptr<TCharArray> fSourceChars;  // made when first needed
  std::unique_ptr<THelpStyleArray> fVerseStyles;
  std::unique_ptr<THelpStyleArray> fSourceStyles;  // made when first needed
  std::unique_ptr<TSyntaxArray> fVerseSyntax;
  std::unique_ptr<TSyntaxArray> fSourceSyntax;  // made when first needed
  std::unique_ptr<TIndexInfo> fPosMapInfo;
  // Borrowed; each turns nil when its object is freed, so a reused address
  // never passes for the object shown or cached before.
  TWatchedRef<TDocument> fLastDocument;
  TWatchedRef<TProtoPaneDoc> fCachedDoc;
  TWatchedRef<TProtoPane> fCachedPane;
  TWatchedRef<TProtoVersion> fCachedModule;
  TWatchedRef<TProtoVersion> fParallelModule;
  TWatchedRef<TObj> fLastDiagramObject;
  TWatchedRef<TObj> fLastDiagramWord;
  TWatchedRef<TObj> fLastObject;
  std::string fLastWordText;
  std::string fFontOverride;
  bool fLastWasDetails = false;
  bool fLastExpanded = false;
  bool fLastAlternate = false;
  bool fHasSyntax = false;
  bool fAtlasFlag = false;
  bool fSourceHasSyntax = false;
  bool fDirty = false;
  bool fForceCrossUpdate = false;

  // Module reads of the verse cache since creation (the hover test counts them).
  int64_t fVerseLoads = 0;
};

// Borrowed; nil until the application core made the manager. The pane layer
// reaches the same object through gProtoTagParseManager.
extern TTagParseManager* gTagParseManager;

// The steps other files supply. Each may stay nil: the step then shows
// nothing (and a details step answers false).
struct TTagParseOps {
  // Details of word n of the cached verse; the caller has emptied details.
  bool (*showTaggedWordDetails)(TTagParseManager& manager, int32_t word, TSingleVerse* details,
                                TDictionary* results) = nullptr;
  // Expanded details (lexicon article); word is kVerseItselfWord in reference mode.
  bool (*showLexiconArticle)(TTagParseManager& manager, int32_t word, int32_t verse, bool keyNumbered,
                             bool referenceMode, bool alternate, TSingleVerse* details, TDictionary* results) = nullptr;
  void (*showKeyNumberDetails)(TTagParseManager& manager, int32_t word, TSingleVerse* details,
                               TDictionary* results) = nullptr;
  // One cross-highlight pass from word n of the source pane.
  void (*crossHighlightFromPane)(TTagParseManager& manager, int32_t word, TProtoPane* source, Point point,
                                 bool repeat) = nullptr;
  void (*clearCrossHighlights)(TTagParseManager& manager) = nullptr;
  // The graphic pane's own cross highlight (the application core's hook).
  void (*crossHighlightGraphicPane)(TTagParseManager& manager, TProtoPane* pane, Point point) = nullptr;
  // Appends paragraphs first..last of a tool.
  void (*appendToolEntry)(TProtoVersion* tool, int32_t first, int32_t last, bool& ok, TDictionary* results,
                          TSingleVerse* details, bool skipKind1, bool blankLine, bool noTitle,
                          const std::string& filter) = nullptr;
  // Point sizes of the details (text, small, word) for a size step.
  void (*getTextPointSizes)(int16_t step, bool sameSize, int16_t& textSize, int16_t& smallSize,
                            int16_t& wordSize) = nullptr;
  // The outline tool of a text module and the direction of its entries (0,
  // 1 or 2); word is the marked run's text, empty for the verse-number area.
  TProtoVersion* (*getOutlineTool)(TProtoVersion* text, const std::string& word, int16_t& direction) = nullptr;
  // Looks an outline tool's entry up: by a word of the tool's first field
  // (reference empty) or by a Scripture reference; 0 when absent.
  int32_t (*findOutlineEntry)(TProtoVersion* tool, const std::string& word, const std::string& reference) = nullptr;
  // The tool's paragraph range of an entry found by findOutlineEntry (first
  // entry when first is set, else the last); false when there is none.
  bool (*outlineParagraphs)(TProtoVersion* tool, int32_t index, bool first, int32_t& start, int32_t& end) = nullptr;
  // The text of word n of the cached verse (inflected form).
  void (*extractWordText)(TTagParseManager& manager, int32_t word, std::string& text) = nullptr;
  // The user-notes files of the library, in order (file names). Nil: the
  // library's list of user notes.
  void (*userNotesNames)(std::vector<std::string>& names) = nullptr;
  // The note at a verse of the first open user-notes module of that name
  // (nil when none is open or it has no note there); unicode is its
  // Unicode flag. Nil: the open notes modules are asked.
  TObj* (*findVerseNote)(const std::string& name, TProtoVersion* reference, int32_t verse, int32_t& note,
                         bool& unicode) = nullptr;
  // Shows one note of a margin marker: empties the details and says so
  // before the first (started), then appends the note. Nil: the note is read
  // from the notes module and written under its file's bracketed name.
  void (*showNoteForVerse)(TTagParseManager& manager, class TProtoPaneView* view, TObj* notes, int32_t note,
                           int32_t verse, bool& started, TDictionary* results, TSingleVerse* details,
                           Point point) = nullptr;
};
extern TTagParseOps gTagParseOps;

// Makes the manager (both global references) and frees it; the application
// core's Init and Terminate call them through its hooks.
void MakeTagParseManager();
void ReleaseTagParseManager();
// Sets the application core's hooks to the manager (creation and freeing, the
// instant-details, cross-highlight and clear passes). Called at start-up.
void InstallTagParseHooks();
