#pragma once
// Two small dialogs of the analysis windows' unit: choosing which open notes
// file to open for a window when more than one fits it, and finishing a field
// search command (its beginning or its end) before it goes into an entry.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "documents/dialogs/dialog_doc.h"

class TDocument;
class TProtoUserNotes;
class TWindow;

inline constexpr int16_t kUserNotesDialogDitl = 760;
inline constexpr int16_t kFieldDialogDitl = 1110;

// What the notes choice reads: the program's sorted notes files, a file's
// open module (nil when the file is not open) and whether the library
// leaves it out.
struct TNotesChoiceSource {
  std::function<std::vector<std::string>()> sortedFiles;
  std::function<TProtoUserNotes*(const std::string& fileName)> openModule;
  std::function<bool(const std::string& fileName)> excluded;
};

// The notes files, in the order given, that fit an owner: an open module
// marked always-listed, or (not for tool windows) one that takes the owner's
// corpus; files the library excludes and files without an open module are
// left out.
std::vector<std::string> NotesFilesFittingOwner(const TNotesChoiceSource& source, bool forTools, int16_t corpus);
// The program's own source: the open user-notes modules and the sample-notes
// exclusion.
TNotesChoiceSource ProgramNotesChoiceSource();
// The program's sorted list of notes files.
std::vector<std::string> ProgramNotesFiles();

class TUserNotesDialog : public TDialogDoc {
 public:
  TUserNotesDialog(TDocument* ownerDoc, bool forTools, int16_t corpus);
  // Builds the dialog from its layout over the owner and shows it.
  static TUserNotesDialog* Create(TDocument* ownerDoc, bool forTools, int16_t corpus);

  void AdjustItemInfo(int16_t item, TControlItemInfo* info) override;
  void FillListItem(int16_t item, TPropertyIDGroup* cells) override;
  void DoItemHit(int16_t item, const QuorvaEvent& event) override;
  bool AcceptDialog() override;
  std::string ClassName() const override { return "TUserNotesDialog"; }

  // The selected row's file name; empty without a selection.
  std::u16string SelectedFileName();

  TDocument* fOwnerDoc = nullptr;
  int16_t fCorpus = -1;
  bool fForTools = false;
  // Tests replace the source of the listed files.
  TNotesChoiceSource fSource;
  std::vector<std::string> fFiles;
};

// The finished command: the word of the chosen end (list 10400 entry 5 for
// the beginning, 6 for the end) and a blank put before the command's last
// character, its closing bracket; a blank goes first when the command's name
// would otherwise run into the word.
std::u16string FinishFieldCommand(const std::u16string& command, bool beginning);

// How the finished command goes into the entry: the insert menu's plain
// insertion passes no flags, a dialog's finished command this one.
inline constexpr int32_t kInsertFinishedCommand = 2;

class TFieldDialog : public TDialogDoc {
 public:
  TFieldDialog(TDocument* ownerDoc, const std::u16string& command, TWindow* targetWindow);
  // Builds the dialog over the owner (or the target window's document) with
  // the beginning chosen.
  static TFieldDialog* Create(TDocument* ownerDoc, const std::u16string& command, TWindow* targetWindow);

  void AdjustItemInfo(int16_t item, TControlItemInfo* info) override;
  void DoItemHit(int16_t item, const QuorvaEvent& event) override;
  bool AcceptDialog() override;
  std::string ClassName() const override { return "TFieldDialog"; }

  TDocument* fOwnerDoc = nullptr;
  TWindow* fTargetWindow = nullptr;
  std::u16string fCommand;
};

// Opens the notes file for a document: the file of its current notes pane, or
// the one open notes file that fits it, or the choice among several.
void ChooseUserNotesForDocument(TDocument* document);

// The insert menu's field command and the annotation menu's notes command
// reach the dialogs through the application's hooks.
void InstallAnalysisDialogs();
