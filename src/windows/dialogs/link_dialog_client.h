#pragma once
// What the link and picture-size dialogs need of the editable text they
// serve. The editable text documents, the note editor and the paper
// documents answer it for their text, selection and link table; the dialogs
// never reach into a document's tables themselves.

#include <cstdint>
#include <string>
#include <vector>

class TDocument;
class TQuorvaPic;

class TLinkDialogClient {
 public:
  virtual ~TLinkDialogClient() = default;
  // The document the dialog's sheet hangs on; nil opens a window of its own.
  virtual TDocument* LinkDialogOwner() { return nullptr; }

  // ---- Links ---------------------------------------------------------------
  // The link at the selection: the last explicit link that overlaps it (its
  // table target and the run starting at it), else a run in the link style
  // (its characters are both). Selects the link's run. False without one.
  // Texts come as UTF-16 whatever the document stores.
  virtual bool FindSelectedLink(std::u16string& target, std::u16string& shown) = 0;
  virtual std::u16string SelectedText() = 0;
  // An undo step of the given kind ("K" for a link edit).
  virtual void RecordUndoStep(char kind) = 0;
  // Replaces the selection (the edit state kept, not as typing) and selects
  // the inserted text.
  virtual void ReplaceSelection(const std::u16string& text) = 0;
  // The selection becomes a link to itself (link style only).
  virtual void ApplyLinkStyle() = 0;
  // The selection becomes a link to target (kept as given).
  virtual void AddLinkTarget(const std::u16string& target) = 0;
  virtual void RemoveSelectedLink() = 0;
  // The format controls show the new state and the content counts as changed.
  virtual void LinksChanged() = 0;

  // ---- Pictures ------------------------------------------------------------
  // Puts the picture into the text with the given encoded bytes.
  virtual void StorePicture(TQuorvaPic* picture, const std::string& data) = 0;
  // Asks at which size a large picture goes in (the picture-size dialog,
  // which stores it, or nothing when cancelled, and frees it).
  virtual void AskPictureSize(TQuorvaPic* picture);
  // The document's last picture-size choice (0 before the first).
  int16_t fLastPictureSizeChoice = 0;
};

// What the link dialog knows of a module named in its module menu.
struct TLinkModuleInfo {
  bool tool = false;
  // UTF-8 display name for the target, and the title the menu shows.
  std::string displayName;
  std::u16string title;
  int16_t language = 1;
  bool unicode = true;
  // A tool's fields: name and language of each.
  std::vector<std::u16string> fieldNames;
  std::vector<int16_t> fieldLanguages;
};
// Looks a module up by display name or title (tools, then texts, then the
// user-made tools); installed by the module layer.
using TLinkModuleLookup = bool (*)(const std::u16string& name, TLinkModuleInfo& info);
extern TLinkModuleLookup gLinkModuleLookupHook;
// The modules the module menu offers (the shared module list); the first
// text of the user's list comes first.
using TLinkModuleNames = std::vector<std::u16string> (*)();
extern TLinkModuleNames gLinkModuleNamesHook;
