#include "panes/export/pane_export.h"

#include <string>
#include <vector>

#include "documents/core/text_documents.h"
#include "documents/dialog_kinds/progress_dialogs.h"
#include "documents/export/rtf_writer.h"
#include "documents/export/selection_verses.h"
#include "documents/export/single_verse.h"
#include "foundation/string_arrays.h"
#include "panes/core/proto_pane.h"
#include "platform/files/file_fields.h"
#include "platform/fonts/system_font.h"
#include "platform/windows/cursors.h"
#include "text/scripts/script_codes.h"
#include "text/user/text_group.h"
#include "text/user/text_rows.h"

namespace {

class TDialogExportProgress : public TExportProgress {
 public:
  explicit TDialogExportProgress(TProgressDlg* dialog) : fDialog(dialog) {}
  ~TDialogExportProgress() override {
    if (fDialog != nullptr) fDialog->CloseDialog(false);
  }
  bool ShowOK(int32_t done, int32_t total) override {
    return fDialog == nullptr || fDialog->ShowProgressOK(done, total, true);
  }

 private:
  TProgressDlg* fDialog;
};

std::unique_ptr<TExportProgress> MakeDialogProgress(int16_t messageIndex) {
  return std::make_unique<TDialogExportProgress>(
      TProgressDlg::CreateWithList(kProgressStringList, messageIndex, "", false, false, false));
}

constexpr int32_t kProgressEvery = 20;

// With Unicode export (the setting, or a text that is Unicode) the whole
// verse goes out as Unicode; otherwise the legacy runs of the languages the
// document takes go out in their export form.
void PrepareVerseForOutput(TSingleVerse& verse, TTextDoc* document, bool& unicode) {
  verse.ReadExportSettings();
  unicode = verse.fUseUnicode || verse.fHasUTF8Chars || verse.HasForceUnicodeRun();
  if (unicode) {
    verse.ConvertToUnicode(true);
  } else if (document != nullptr) {
    for (int16_t language : {kScriptGreek, kScriptHebrew, kScriptUncial, kScriptSyriac})
      if (document->AcceptsLanguage(language)) verse.ConvertScriptForExport(language);
  }
  if (verse.fIsRightToLeft && document != nullptr) verse.fIsRightToLeft = !document->IsLeftToRight(false);
}

}  // namespace

TExportProgressMaker gPaneExportProgressMaker = MakeDialogProgress;

void GetPaneUnitRange(const TUserTextGrp* paneText, bool selection, int32_t& first, int32_t& last) {
  first = last = 0;
  if (paneText == nullptr) return;
  if (selection) {
    first = paneText->fSelStartVerse;
    last = paneText->fSelEndVerse;
  } else {
    first = 1;
    last = paneText->fVerseCount;
  }
}

void ExportPaneText(TFile* file, bool rtf, TTextDoc* document, bool& error, bool selection,
                    TUserTextGrp* paneText, TProtoPane* pane) {
  if (error) return;
  if (paneText == nullptr && pane != nullptr) paneText = pane->GetPaneText();
  if (paneText == nullptr || file == nullptr) {
    error = true;
    return;
  }
  TMultiText* row = nullptr;
  paneText->CreateTextElement(row);
  std::unique_ptr<TMultiText> element(row);
  auto* builder = dynamic_cast<TMultiFillText*>(row);
  if (builder == nullptr) {
    error = true;
    return;
  }
  int32_t first = 0, last = 0;
  GetPaneUnitRange(paneText, selection, first, last);

  std::unique_ptr<TExportProgress> progress;
  if (last - first < kExportProgressSpan)
    SetCursorByID(kWaitCursor);
  else if (gPaneExportProgressMaker != nullptr)
    progress = gPaneExportProgressMaker(kPaneExportProgressMessage);

  TSingleVerse whole;
  bool stop = false;
  for (int32_t unit = first; unit <= last && !stop && !error; ++unit) {
    if (progress != nullptr && unit % kProgressEvery == 0 && !progress->ShowOK(unit - first, last - first + 1)) {
      error = true;
      break;
    }
    builder->BuildVerse(unit, whole, stop, error, 0, false, 0);
  }
  if (!error) {
    bool unicode = false;
    PrepareVerseForOutput(whole, document, unicode);
    if (rtf)
      WriteVerseAsRTF(file, pane, whole, error);
    else if (unicode)
      WriteUTF16ToFile(whole, file, error);
    else
      WriteCharArrayToFile(whole, file, error);
  }
  progress.reset();
  SetCursorByID(kArrowCursor);
}

void AddDefaultExportFonts(TStrArray* names) {
  if (names == nullptr) return;
  std::string spec;
  GetSystemFontName(spec);
  names->Add(spec);
  GetArialFontSpec(spec);
  names->Add(spec);
  names->Add("QuorvandelPS-400/FMT");
  names->Add("ZuvevEV-400/UZE");
  for (const char* family : {"Olvanis", "Scrivel", "Corvessa", "Tamberin", "Orthane", "Qubrith", "Fennari", "Tobrenn"})
    names->Add(family);
}

void WriteVerseAsRTF(TFile* file, TProtoPane* pane, TSingleVerse& verse, bool& error) {
  if (error) return;
  TStrArray names;
  if (pane != nullptr)
    pane->AddFontNames(&names);
  else
    AddDefaultExportFonts(&names);
  const std::unique_ptr<TExportFontArray> map = BuildExportFontTable(verse);
  std::vector<std::string> fonts;
  for (int32_t i = 1; i <= names.Count(); ++i) {
    std::string name = names.Get(i);
    std::string legacy, output;
    for (int32_t k = 1; map != nullptr && map->GetPair(k, legacy, output); ++k) {
      if (legacy == name) {
        name = output;
        break;
      }
    }
    fonts.push_back(name);
  }
  std::string systemFont;
  GetSystemFontName(systemFont);
  bool empty = false;
  std::unique_ptr<TSingleVerse> out;
  BuildRTF(verse, nullptr, true, empty, out, &fonts, systemFont, false);
  if (empty || out == nullptr) return;
  WriteCharArrayToFile(*out, file, error);
}

void WriteCharArrayToFile(const TSingleVerse& verse, TFile* file, bool& error) {
  if (error) return;
  if (file == nullptr) {
    error = true;
    return;
  }
  WriteTFileStr(file, verse.Text(), -1, true, error);
}

void WriteUTF16ToFile(const TSingleVerse& verse, TFile* file, bool& error) {
  if (error) return;
  if (file == nullptr) {
    error = true;
    return;
  }
  const std::u16string& text = verse.fUnicode;
  const size_t units = std::min(text.size(), static_cast<size_t>(std::max(verse.fNumUnicode, 0)));
  std::string bytes;
  bytes.reserve(2 * (units + 1));
  auto put = [&bytes](char16_t unit) {
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
  };
  put(u'\uFEFF');
  for (size_t i = 0; i < units; ++i) put(text[i]);
  WriteTFileStr(file, bytes, -1, true, error);
}
