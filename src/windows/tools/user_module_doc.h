#pragma once
// TUserModuleDoc: the window of a user-made tool. It searches and reads the
// tool as any tool search window does, but it opens at a stored entry, looks
// tools up among the user tools, and typing into the tool's displayed text
// starts editing the tool. Beside it the routines that tie user-tool windows
// to the rest of the program: opening one by name, finding the open editor
// of a tool, finding the documents that use a user file, and pointing every
// window of a tool at its rewritten copy.

#include <cstdint>
#include <string>
#include <vector>

#include "windows/tools/helps_search_doc.h"

class TDocument;
class TProtoUserNotes;

// The refusal alert (list of refused actions) of a key no part of the window
// takes.
inline constexpr int16_t kUserToolTypingRefusedAlert = 44;
// Document kind of the module editing window.
inline constexpr int16_t kModuleEditorDocKind = 52;
// Memory a copy of the window asks for, in kilobytes.
inline constexpr int32_t kUserToolCopyMemoryKB = 100000;
// The user tool is opened by name with its warning flag.
inline constexpr int32_t kUserToolOpenFlags = 1;

class TUserModuleDoc : public THelpsSearchDoc {
 public:
  // restoring: a saved window's reader (or a copy) fills it; otherwise it
  // clears its entry, which shows the tool from its first entry.
  TUserModuleDoc(TQuorvaModel* owner, THelpsVersion* tool, bool restoring);
  std::string ClassName() const override { return "TUserModuleDoc"; }

  int16_t GetDefaultPercent() override { return 70; }
  // Among the user tools.
  THelpsVersion* GetToolByName(const std::string& name) override;
  // fStartEntry when set, else the first hit, else 1.
  void GetStartEntry(int32_t& entry) override;
  // Only a tool with entries has anything to show again.
  void ClearEntry() override;
  void Duplicate() override;
  void DoTyping(char16_t ch, const std::u16string& text, bool flag, bool smartQuotes) override;

  // Typing goes to one of the window's own editable fields: an entry row,
  // the go-to box, an open blank or a notes pane under the tool.
  bool IsTypingIntoField();
  // The active text is the tool's displayed text (a tool pane's text).
  bool DisplayedTextIsActive();

  // After the tool's file was rewritten and reopened: the window, its panes
  // and lists move to newTool. reset (the old tool had no entries) shows the
  // new tool's first entry; otherwise the window keeps its entry and its
  // searched field by name (oldFieldNames, 1-based by field), field 1 when
  // the new tool lacks it.
  void Retarget(THelpsVersion* newTool, const std::vector<std::string>& oldFieldNames, bool reset);

  // The entry shown first; 0: the base rule. Set only while a rewritten
  // tool is redisplayed.
  int32_t fStartEntry = 0;
};

// A new window on the user tool of that name in the front workspace, at the
// user's bookmark in it, selected. Nil with error set when the tool cannot
// be opened; an empty name does nothing.
TUserModuleDoc* NewUserToolWindow(const std::string& name, bool& error);
TUserModuleDoc* OpenUserToolByName(const std::string& name, bool& error);

// Typing (ch and text, or nothing for the edit command) at the selection of
// the window's displayed text goes to the tool's editor at the selected
// entry. Without an editor to take it the key is refused.
void StartEditingUserTool(TUserModuleDoc* window, char16_t ch, const std::u16string& text, bool flag,
                          bool smartQuotes);

// A new module editor on the user tool at the entry; nil when none could be made.
TDocument* OpenUserToolEditor(THelpsVersion* tool, int32_t entry);

// The open module editor of the tool (nil: none, and the caller may
// continue). A found editor comes to the front and saves its changes; when
// changes remain the caller may not continue, otherwise the editor goes to
// the entry.
TDocument* FindModuleEditor(THelpsVersion* tool, int32_t entry, bool& mayContinue);

// The first open document, not being closed, that uses one of the user
// files: a map window (10) showing mapFile, a stack or paper window (20, 21)
// on stackOrPaperFile, any other that uses the tool or the notes. Nil when
// none does.
TDocument* FindDocumentUsingUserFile(TObj* tool, TProtoUserNotes* notes, const std::u16string& mapFile,
                                     const std::u16string& stackOrPaperFile);
// The test for one document.
bool DocumentUsesUserFile(TDocument* document, TObj* tool, TProtoUserNotes* notes, const std::u16string& mapFile,
                          const std::u16string& stackOrPaperFile);
// Whether a map, stack or paper window shows the file (by its name); those
// windows install it. Nil: none shows any.
extern bool (*gDocumentShowsUserFileHook)(TDocument* document, const std::u16string& file);

// Every open user-tool window on oldTool moves to newTool (see Retarget).
void RetargetUserToolWindows(THelpsVersion* newTool, THelpsVersion* oldTool,
                             const std::vector<std::string>& oldFieldNames, bool reset);
