#pragma once
// The panes of a text window as written into a session: one TPaneInfoRec per
// pane, and the reader that rebuilds the panes from them, substituting or
// dropping modules that are no longer installed.
//
// The writer and reader work on the pane document base; what only the text
// window knows (opening modules, making each pane kind and restoring its own
// settings, combined texts) it supplies through TSavedPaneServices.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/record.h"

class TFile;
class THelpsDisplayRec;
class TInterlinearSaveRec;
class TNotesDisplayRec;
class TProtoPane;
class TProtoPaneDoc;
class TProtoVersion;
class TSyntaxStyleRec;
class TVerseDisplayRec;

inline constexpr int16_t kPaneInfoVersion = 4;
inline constexpr int32_t kPaneInfoNameField = 32;
inline constexpr int32_t kPaneInfoColumnCount = 32;
// Alert of a saved window written by a newer program: list, text and detail.
inline constexpr int16_t kPaneInfoAlertList = 7500;
inline constexpr int16_t kPaneInfoNewerAlert = 117;
inline constexpr int16_t kPaneInfoNewerDetail = 118;

class TPaneInfoRec : public TRecord {
 public:
  TPaneInfoRec();
  ~TPaneInfoRec() override;

  // Numbers 0, names empty, flags false, sub-records at their defaults.
  void Clear();
  TRecord* Clone() const override;
  // Layout 4.
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) override;
  void WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const override;
  // Versions 0..3 read the older layouts; any other version layout 4.
  void ReadFromBufferVersion(TByteBuffer* buffer, int32_t version, int32_t& pos, bool swap) override;

  int16_t version = 0;
  int16_t paneKind = 0;
  std::string moduleName;
  std::string name2;  // first extra version, or the combined text's name
  std::string name3;
  std::string name4;
  bool combinedText = false;
  bool unlinked = false;
  bool reuse = false;
  bool phrasingOff = false;
  int16_t syntaxDatabase = 0;
  int16_t zoomStep = 0;
  int16_t scrollOffset = 0;
  int16_t infoSecondValue = 0;
  bool saved = false;
  bool notesPane = false;
  bool secondGroup = false;
  bool toolPane = false;
  float firstShare = 0;
  float secondShare = 0;
  std::unique_ptr<TVerseDisplayRec> verseDisplay;
  std::unique_ptr<THelpsDisplayRec> toolDisplay;
  std::unique_ptr<TNotesDisplayRec> notesDisplay;
  std::unique_ptr<TInterlinearSaveRec> interlinear;
  int16_t openSections = 0;
  int16_t infoFirstValue = 0;
  int16_t item511Value = 0;
  int16_t item512Value = 0;
  uint8_t columnFlags[kPaneInfoColumnCount] = {};
  std::unique_ptr<TSyntaxStyleRec> syntaxStyle;

 private:
  void ReadLayout3(TByteBuffer* buffer, int32_t& pos, bool swap);
  void ReadLayout2(TByteBuffer* buffer, int32_t& pos, bool swap);
  void ReadLayout1(TByteBuffer* buffer, int32_t& pos, bool swap);
  void ReadLayout0(TByteBuffer* buffer, int32_t& pos, bool swap);
  void ReadLayout34(TByteBuffer* buffer, int32_t& pos, bool swap, bool layout3);
};

// What the text window supplies to the saved-pane writer and reader.
class TSavedPaneServices {
 public:
  virtual ~TSavedPaneServices() = default;

  // ---- writing ----
  // The kind's own values of a pane: zoom step, scroll offset, syntax
  // database number and style, info-pane values, alignment columns.
  virtual void CaptureState(TProtoPane* pane, TPaneInfoRec& rec) {}
  // The pane's extra versions (its combined-text list), in order.
  virtual std::vector<std::string> ExtraVersionNames(TProtoPane* pane) { return {}; }
  // The combined-text name the pane module's information dictionary holds
  // (empty: none).
  virtual std::string CombinedTextNameOf(TProtoPane* pane) { return {}; }

  // ---- reading ----
  // Opens a module by name: library kind 1 texts, 2 tools. found receives
  // the name of the module opened (an installed module may stand in).
  virtual bool OpenModule(const std::string& name, int32_t libraryKind, std::string& found, TProtoVersion*& module) = 0;
  virtual bool OpenNotesFile(const std::string& name) = 0;
  // The window's main module, the fallback of a text pane.
  virtual void GetMainModule(std::string& name, TProtoVersion*& module) = 0;
  // Legacy-font modules: their language and display-language codes.
  virtual bool UsesLegacyFonts(TProtoVersion* module, int16_t& language, int16_t& displayLanguage) { return false; }
  // Makes an empty pane of the kind the reader settled on (1 text, 3 tool,
  // 4 notes, 8, 9, 10, 12), through the window's pane factory; nil drops it.
  virtual TProtoPane* MakeSavedPane(int32_t kind) = 0;
  // Sets up a made pane once it stands in the window (its group flag set):
  // its module, shares and start position, the kind's display record taken
  // from the record, the kind's own values restored (zoom, scroll offset,
  // syntax database and style, info sections, alignment columns, the
  // interlinear record and the phrasing-off flag).
  virtual void RestorePane(TProtoPane* pane, const TPaneInfoRec& rec, TProtoVersion* module, double startPosition) = 0;
  // Adds a module to the pane's extra versions (as a text or a tool).
  virtual void AddExtraVersion(TProtoPane* pane, const std::string& name, bool asTool) {}
  // The versions of a combined text for the corpus of the pane's module.
  virtual std::vector<std::string> CombinedTextVersions(const std::string& name, TProtoPane* pane) { return {}; }
  // Whether the window lays every pane in one row.
  virtual bool IsAllHorizontal() { return false; }
};

// One record per pane, in pane order, at the file's position.
void WritePaneInfo(TProtoPaneDoc* doc, TSavedPaneServices& services, TFile* file, bool& error);

// Reads paneCount records and rebuilds the panes into the document (which
// should hold none). Versions 0, 1 and 2 select those layouts; any other
// value makes the reader take the version of the first record. A stored
// version above 4 shows the newer-window alert, clears keepGoing and reads
// nothing. The split index comes from the panes made.
void ReadPaneInfo(TProtoPaneDoc* doc, TSavedPaneServices& services, int32_t paneCount, int32_t secondGroupCount,
                  bool& error, bool& keepGoing, TFile* file, int32_t recordVersion);

// A legacy-font text's display font corrected by its language code: the
// script font set (with its size steps) or a script font replaced by the
// default one.
void CorrectLegacyDisplayFont(TVerseDisplayRec& display, int16_t language, int16_t displayLanguage);
