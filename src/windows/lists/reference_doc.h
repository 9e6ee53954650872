#pragma once
// TReferenceDoc: a list of verses the user gathers by hand (from the
// selection of another window, from bookmarks), shown in canonical order in
// the window's text. The entry holds a free description of the list. The
// verses are kept as standard book/verse pairs, so the list survives a
// change to another text of the same corpus.

#include <cstdint>
#include <memory>
#include <string>

#include "modules/text/ref_list.h"
#include "panes/textwindow/pane_doc.h"

class TFile;
class TProtoRefList;
class TVersion;

inline constexpr int32_t kMaxReferenceListVerses = 10000;
inline constexpr int16_t kTooManyListVersesIndex = 58;  // list 7500
// The question before another corpus empties the list (list 151).
inline constexpr int16_t kOtherCorpusQuestionList = 151;
inline constexpr int16_t kOtherCorpusQuestionIndex = 53;
inline constexpr int16_t kOtherCorpusDetailIndex = 54;
inline constexpr int16_t kReferenceNameList = 500;
inline constexpr int16_t kReferenceNameIndex = 33;

class TReferenceDoc : public TPaneDoc {
 public:
  TReferenceDoc(TProtoVersion* text, bool restoring, TQuorvaModel* owner = nullptr);
  // A new window in the front workspace (or a new one); nil when none could
  // be made.
  static TReferenceDoc* Open(TProtoVersion* text, bool restoring);
  void Duplicate() override;
  bool CanDuplicate() override { return true; }
  ~TReferenceDoc() override;
  std::string ClassName() const override { return "TReferenceDoc"; }
  int16_t GetDocKind() override { return kEntryReference; }
  int32_t GetSaveVersion() override { return 4; }

  // The units first..last of a list (positions); the last is left out when
  // the selection ends at its very start and spans more than one unit. At
  // most 10000 (alert 7500/58).
  void AddListUnits(const TProtoRefList& list, const TVersion* listText, int32_t first, int32_t last,
                    int32_t lastOffset);
  void AddSelectedVerses(TPaneDoc* source);
  // The verses bookmarked in the text of the source's current pane.
  void AddBookmarks(TPaneDoc* source);
  void AddModuleBookmarks(const TVersion* text);
  // Verses of the units first..last of this window's list.
  void RemoveListUnits(int32_t first, int32_t last);
  void RemoveSelectedVerses();
  void Refresh();

  // A text of another corpus empties a non-empty list, and only after the
  // user agreed; refused, the window keeps its text.
  void SetMainModule(TProtoVersion* newModule, TProtoVersion* oldModule) override;
  void SetModuleByName(const std::string& name) override;
  // Asks before a text of another corpus empties a non-empty list.
  bool AcceptTextChange(TProtoVersion* newModule, TProtoVersion* oldModule);
  std::unique_ptr<TRefList> MakeRefList(TProtoVersion* module) override;
  bool RunEntry(bool linked) override { return true; }
  // The entry holds a description: nothing to run.
  void DoOKButton(bool linked, bool interactive, bool& done) override { done = true; }
  bool ReturnIsDefault() override;
  bool UseSmartQuotes() override;
  void ContentChanged() override;
  // The description ends 16 units short of the window's right edge.
  void GetEntryRect(Rect& r) override;

  void WriteDocState(TFile* file, bool& error) override;
  bool ReadDocState(TFile* file, bool& error);
  // A session's or workspace's record: the entry, then the state above.
  bool ReadSavedState(TFile* file, const std::string& fileName, bool& error) override;

  std::unique_ptr<TAbsRefList> fCollection;
  bool fPaneFlag = false;
  bool fDescriptionFlag = false;
  std::string fWindowName;
  // The text the window had before a refused change.
  TProtoVersion* fRefusedText = nullptr;
  bool fConsentGiven = false;
};
