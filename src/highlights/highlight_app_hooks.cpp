#include "highlights/highlight_app_hooks.h"

#include <string>

#include "app/core/app_core.h"
#include "app/commands/document_menu_items.h"
#include "app/core/proto_prog.h"
#include "controls/control_pictures.h"
#include "foundation/typed_arrays.h"
#include "framework/target/file_dialogs.h"
#include "highlights/dialogs/hilite_dialog.h"
#include "highlights/hilite_drawing.h"
#include "highlights/hilite_files.h"
#include "highlights/new_hilite_file_dialog.h"
#include "highlights/marks/hilite_menus.h"
#include "highlights/pen/pen_overlay_strokes.h"
#include "platform/files/file.h"

namespace {

constexpr int32_t kHighlightFilesDialogMode = 6;
constexpr int16_t kLocateTitleList = 400;
constexpr int16_t kLocateTitleIndex = 117;
// Symbol highlights are the program's PNG pictures of this kind.
constexpr int16_t kSymbolPictureKind = 29;

TPenSettings CurrentPen() {
  TPenSettings pen;
  if (TProtoProg* app = TheProtoProg()) {
    pen.size = app->fPenWidth;
    pen.colorCode = app->fHighlightRow;
    pen.color = app->fPenColor;
  }
  return pen;
}

bool FreshHighlightStart() { return gSafeModeOptions.emptyHighlightsFolder; }

std::u16string LocateHighlightFile(const std::u16string& missingName) {
  TObjectArray files;
  std::u16string path;
  if (AskForOpenFiles(1, kHighlightFilesDialogMode, nullptr, kLocateTitleList, kLocateTitleIndex, missingName,
                      files) &&
      files.Count() >= 1) {
    path = TFileFullPath(static_cast<const TFile*>(files.Get(1)));
  }
  for (int32_t n = 1; n <= files.Count(); ++n) {
    TFile* file = static_cast<TFile*>(files.Get(n));
    DisposeTFile(file);
  }
  return path;
}

void DrawSymbol(TRender& render, int16_t picture, const Rect& box) {
  DrawControlPicture(&render, picture, box, kSymbolPictureKind);
}

void PendingPopup(const TPendingPopupCommand& command) {
  TProtoProg* app = TheProtoProg();
  if (app == nullptr || command.command == 0) return;
  app->PostCommandEvent(command.command, command.item);
}

}  // namespace

void InstallHighlightAppHooks() {
  SetCurrentPenHook(&CurrentPen);
  SetFreshHiliteStartHook(&FreshHighlightStart);
  SetLocateHiliteFileHook(&LocateHighlightFile);
  SetPendingPopupHook(&PendingPopup);
  SetDrawHiliteSymbolHook(&DrawSymbol);
  InstallHiliteDialog();
  gDocumentItemHooks.showHiliteStylesDialog = [] { THiliteDialog::Open(); };
  gDocumentItemHooks.newHiliteFileDialog = [] { TNewHiliteFileDlg::Open(nullptr, nullptr, 0); };
}

void RemoveHighlightAppHooks() {
  SetCurrentPenHook(nullptr);
  SetFreshHiliteStartHook(nullptr);
  SetLocateHiliteFileHook(nullptr);
  SetPendingPopupHook(nullptr);
  SetNewHiliteFileAcceptedHook(nullptr);
  SetDrawHiliteSymbolHook(nullptr);
  gDocumentItemHooks.showHiliteStylesDialog = nullptr;
  gDocumentItemHooks.newHiliteFileDialog = nullptr;
}
