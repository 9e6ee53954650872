#include "modules/imports/import_file.h"

#include "documents/dialog_kinds/progress_dialogs.h"
#include "foundation/text_convert.h"
#include "modules/imports/html_import.h"
#include "modules/imports/import_source.h"
#include "modules/imports/import_text.h"
#include "modules/imports/pdf_reference_marking.h"
#include "modules/imports/tlg_import.h"
#include "platform/files/file.h"
#include "platform/services/alert_utils.h"

TImportFinderHook gImportFinderHook = nullptr;

namespace {

constexpr int16_t kProgressList = 401;
constexpr int16_t kTLGMessage = 9;
constexpr int16_t kLargeTLGMessage = 10;
constexpr int32_t kLargeTLGBytes = 250000;
constexpr int32_t kPDFTextLimit = 5000000;

enum : int16_t {
  kAlertNotTLG = 1,
  kAlertTLGIndex = 2,
  kAlertPDFDetail = 21,
  kAlertPDFUnreadable = 22,
  kAlertPDFFailed = 23,
  kAlertPDFEncrypted = 24,
  kAlertPDFEncryptedDetail = 25,
  kAlertPDFTooLong = 26,
};
constexpr int32_t kPDFEncryptedError = 3;

bool ShowImportProgress(TProgressDlg* progress, int32_t percent, bool& error) {
  if (!error && progress != nullptr && !progress->ShowProgressOK(percent, 100, true)) error = true;
  return !error;
}

std::string BaseName(const std::u16string& name) {
  size_t dot = name.rfind(u'.');
  return UStrToMacRoman(dot == std::u16string::npos ? name : name.substr(0, dot));
}

}  // namespace

void ImportPlainText(TImportTarget& tool, std::string& text, bool& error, TFile*& toolFile,
                     TProgressDlg* progress, const std::string& title) {
  if (error) return;
  TImportText prepared;
  prepared.fKind = kImportPlainText;
  prepared.fUnicode = DetectTextEncoding(text);
  tool.SetUnicode(prepared.fUnicode);
  std::string firstTitle = title;
  // The name comes as MacRoman; a UTF-8 text wants it in its own form.
  if (prepared.fUnicode) firstTitle = MacRomanToUTF8(firstTitle);
  std::string fallback = tool.GetFileBaseName();
  if (prepared.fUnicode) fallback = MacRomanToUTF8(fallback);
  prepared.fHasReferences = MarkTextTitles(text, firstTitle, fallback, prepared.fUnicode, error, &tool);
  if (!error) ForceImportArticleBreaks(text);
  ShowImportProgress(progress, 5, error);
  if (error) return;
  prepared.fText = std::move(text);
  tool.BuildFromImportText(prepared, progress, toolFile, error);
}

void ImportHTML(TImportTarget& tool, std::string& text, bool& error, TFile*& toolFile,
                TProgressDlg* progress) {
  if (error) return;
  TImportText prepared;
  prepared.fKind = kImportHTML;
  prepared.fUnicode = true;
  tool.SetUnicode(true);
  NormalizeImportLineEnds(text, false, false);
  ShowImportProgress(progress, 3, error);
  prepared.fHasReferences = PrepareHTMLText(text, error, progress, &tool);
  if (error) return;
  prepared.fText = std::move(text);
  tool.BuildFromImportText(prepared, progress, toolFile, error);
}

void ImportByExtension(TImportTarget& tool, std::string& text, bool& error,
                       const std::string& leadingIDBytes, TProgressDlg* progress, bool continuation,
                       int32_t selector, const std::string& fileName, TFile*& toolFile) {
  tool.SetUnicode(false);
  if (error) return;
  ETLGFileKind kind = ClassifyTLGFile(fileName, text, continuation);
  if (kind == kTLGRefusedIndex || kind == kTLGRefusedOther) {
    error = true;
    ShowListAlertMac(kUserToolAlerts, kind == kTLGRefusedIndex ? kAlertTLGIndex : kAlertNotTLG,
                     AnsiToMacRoman(fileName));
    return;
  }
  TImportText prepared;
  prepared.fKind = kImportByExtension;
  prepared.fAuthorTable = kind == kTLGAuthorTable;
  prepared.fLargeTLG = text.size() > static_cast<size_t>(kLargeTLGBytes);
  if (progress != nullptr) {
    progress->SetMessage(kProgressList, prepared.fLargeTLG ? kLargeTLGMessage : kTLGMessage,
                         tool.GetToolName(), true);
  }
  if (prepared.fAuthorTable) ConvertTLGAuthorTable(text, error);
  else ConvertTLGText(text, leadingIDBytes, error);
  ShowImportProgress(progress, prepared.fLargeTLG ? 100 : 10, error);
  if (error) return;
  if (selector > 1) InsertTLGPartHeading(text, tool.GetToolName(), selector);
  prepared.fText = std::move(text);
  tool.BuildFromImportText(prepared, progress, toolFile, error);
}

void ImportPDF(TImportTarget& tool, TFile* source, TProgressDlg* progress, TFile*& toolFile,
               bool& error) {
  tool.SetUnicode(true);
  TImportText prepared;
  prepared.fKind = kImportPDF;
  prepared.fUnicode = true;
  TImportReferenceFinder* finder = gImportFinderHook != nullptr ? gImportFinderHook(tool) : nullptr;
  bool cancelled = false;
  bool stoppedEarly = false;
  int32_t readerError = 0;
  int32_t pages = 0;
  if (!error) {
    auto manager = std::make_unique<TPDFManager>(finder, source);
    pages = manager->fNumPages;
    readerError = manager->fError;
    if (readerError != 0) error = true;
    for (int32_t page = 1; page <= pages && !error; ++page) {
      bool last = page == pages;
      if (manager->fTextLen > kPDFTextLimit) {
        last = true;
        stoppedEarly = page < pages;
      }
      manager->ExtractPageText(page, last);
      prepared.fPagesRead = page;
      if (manager->fError != 0) {
        readerError = manager->fError;
        error = true;
      } else if (progress != nullptr && !progress->ShowProgressOK(18 * page / pages, 100, false)) {
        error = true;
        cancelled = true;
      }
      if (last) break;
    }
    prepared.fHasReferences = !manager->fRefRanges.empty();
    prepared.fPDF = std::move(manager);
  }
  if (!error) tool.BuildFromImportText(prepared, progress, toolFile, error);
  prepared.fPDF.reset();
  if (!error || (cancelled && stoppedEarly)) {
    if (stoppedEarly) {
      ShowListAlert(kUserToolAlerts, kAlertPDFTooLong, AnsiToUStr(std::to_string(prepared.fPagesRead)));
    }
  } else if (!cancelled) {
    int16_t item = kAlertPDFFailed;
    int16_t detail = kAlertPDFDetail;
    if (readerError == kPDFEncryptedError) {
      item = kAlertPDFEncrypted;
      detail = kAlertPDFEncryptedDetail;
    } else if (readerError >= 1 && readerError <= 6) {
      item = kAlertPDFUnreadable;
    }
    ShowListAlertDetail(kUserToolAlerts, item, detail, std::u16string());
  }
}

void ImportFileToUserTool(TImportTarget& tool, int16_t kind, TFile* source, TFile*& toolFile,
                          int32_t selector, int64_t fileSize, TProgressDlg* progress, bool& error) {
  if (error || source == nullptr) {
    error = true;
    return;
  }
  std::string bytes;
  std::string leading;
  ReadImportBytes(source, kind, selector, fileSize, bytes, leading, error);
  if (error) return;
  switch (kind) {
    case kImportPDF:
      ImportPDF(tool, source, progress, toolFile, error);
      break;
    case kImportHTML:
      ImportHTML(tool, bytes, error, toolFile, progress);
      break;
    case kImportPlainText:
      ImportPlainText(tool, bytes, error, toolFile, progress, BaseName(source->fName));
      break;
    case kImportByExtension:
      ImportByExtension(tool, bytes, error, leading, progress, selector < 0, selector,
                        UStrToAnsi(source->fName), toolFile);
      break;
    default:
      break;
  }
}
