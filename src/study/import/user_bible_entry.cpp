#include "study/import/user_bible_entry.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "foundation/text_convert.h"
#include "modules/entry/module_entry.h"
#include "modules/text/proto_version.h"
#include "modules/text/version.h"
#include "platform/files/file.h"
#include "platform/services/alerts.h"
#include "study/import/followed_text.h"
#include "study/import/import_sample.h"
#include "study/import/user_bible_file.h"

TNewUserFileRequest gNewUserFileRequest;
std::string gUserBibleTitle;
std::string gUserBibleAbout;

void SaveImportRec(const std::string& name, const std::string& followedText, const std::string& bookNamesPath,
                   bool arabic) {
  gNewUserFileRequest.newName = name;
  gNewUserFileRequest.followedText = followedText;
  gNewUserFileRequest.bookNamesPath = bookNamesPath;
  gNewUserFileRequest.language = arabic ? 7 : 1;
}

void ResetImportRec() { gNewUserFileRequest = TNewUserFileRequest(); }

void ShowImportAlert(const TImportAlert& alert) {
  // Entries of list 7001 whose explanation stands in the entry after a gap.
  int16_t detail = 0;
  if (alert.list == kSampleAlertList) detail = alert.entry == kSampleRefusedEntry ? kSampleRefusedEntry + 1 : 0;
  else switch (alert.entry) {
    case 23: detail = 49; break;
    case 26: detail = 27; break;
    case 28: detail = 29; break;
    case 37: detail = 38; break;
    case 43: detail = 44; break;
    case 50: detail = 51; break;
    case 52: detail = 53; break;
    default: break;
  }
  const bool caution = alert.list == kImportAlertList && (alert.entry == 26 || alert.entry == 52);
  ListAlertMac(caution ? kAlertCaution : kAlertPlain, alert.list, alert.entry, detail, 1, 0, 0, alert.first,
               alert.second);
}

namespace {

// Read in pieces into a string sized once from the file's size: growing it
// a character at a time held the text up to three times over.
bool ReadWholeFile(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  bytes.clear();
  if (!ec) bytes.reserve(static_cast<size_t>(size));
  char piece[1 << 16];
  while (in.read(piece, sizeof piece) || in.gcount() > 0) bytes.append(piece, static_cast<size_t>(in.gcount()));
  return !in.bad();
}

}  // namespace

TPendingUserBible::TPendingUserBible() = default;
TPendingUserBible::~TPendingUserBible() = default;

void TPendingUserBible::Undo() {
  std::error_code ec;
  if (fRegistered && fHooks.unregisterText) fHooks.unregisterText(fRequest.newName);
  fRegistered = false;
  if (!fExisted) std::filesystem::remove(fPath, ec);
}

TUserBibleImportResult& TPendingUserBible::Done(bool ok) {
  fResult.ok = ok;
  fResult.alerts = std::move(fContext.alerts);
  fContext.alerts.clear();
  if (fHooks.showAlert)
    for (const TImportAlert& alert : fResult.alerts)
      if (alert.list == kImportAlertList || alert.list == kSampleAlertList) fHooks.showAlert(alert);
  return fResult;
}

std::unique_ptr<TPendingUserBible> StartUserBibleImport(const TNewUserFileRequest& request, const std::string& folder,
                                                        const TImportBase& builtInBase, const TUserBibleHooks& hooks,
                                                        TUserBibleImportResult& result) {
  namespace fs = std::filesystem;
  auto pending = std::make_unique<TPendingUserBible>();
  TPendingUserBible& p = *pending;
  TImportContext& ctx = p.fContext;
  p.fRequest = request;
  p.fHooks = hooks;
  auto stop = [&]() -> std::unique_ptr<TPendingUserBible> {
    result = p.Done(false);
    return nullptr;
  };
  // A followed text gives the books, names and chapters read against.
  p.fBase = builtInBase;
  if (!request.followedText.empty()) {
    p.fFollowed = hooks.openText ? hooks.openText(request.followedText) : GetTextModule(request.followedText, 0);
    // The opener reports a text it cannot open; the import just stops.
    if (p.fFollowed == nullptr || !MakeImportBaseFromText(*p.fFollowed, p.fBase)) return stop();
    p.fCorpus = p.fFollowed->fCorpus;
  }
  ctx.base = &p.fBase;
  ctx.language = request.language;
  ctx.unicode = request.language != 1;
  // The typed name becomes a file name: refuse what could leave the folder.
  if (!IsSafeModuleName(request.newName)) {
    ctx.Fail(kUnsafeNameEntry, request.newName);
    return stop();
  }
  // Module names are MacRoman; the file's name is the same name in the file system's form.
  p.fPath = (fs::path(folder) / (NativePath(MacRomanToUStr(request.newName)) + kUserBibleExtension)).string();
  p.fResult.modulePath = p.fPath;
  std::string source;
  if (!ReadWholeFile(request.sourcePath, source)) {
    ctx.Fail(kImportFileEntry, request.sourcePath);
    return stop();
  }
  TImportAlert refusal;
  if (!ExamineImportSample(source, request.language, ctx.unicode, ctx.language, refusal)) {
    ctx.alerts.push_back(refusal);
    return stop();
  }
  // A byte-order mark marks UTF-8 text even when no letter beyond ASCII shows it.
  const bool byteOrderMark = source.size() >= 3 && source.compare(0, 3, "\xEF\xBB\xBF") == 0;
  if (byteOrderMark) ctx.unicode = true;

  std::error_code ec;
  p.fExisted = fs::exists(p.fPath, ec);
  // Nothing is written before the user agreed to replace a text of that name.
  if (hooks.checkName && !hooks.checkName(request.newName, p.fExisted)) {
    p.fResult.cancelled = true;
    result = p.Done(false);
    return nullptr;
  }
  TVersionInfoRec info;
  MakeUserBibleVersionInfo(request.newName, ctx.unicode, ctx.language, p.fCorpus, !request.bookNamesPath.empty(),
                           false, info);
  if (!p.fExisted) {
    fs::create_directories(folder, ec);
    if (!WriteUserBibleStartHeader(p.fPath, info)) {
      ctx.Fail(kImportFileEntry, p.fPath);
      p.Undo();
      return stop();
    }
    if (hooks.registerText) {
      if (!hooks.registerText(info, p.fPath)) {
        p.Undo();
        return stop();
      }
      p.fRegistered = true;
    }
  }
  // Greek, Hebrew, Arabic, Syriac and Coptic go into their 8-bit fonts.
  if (ctx.unicode && ctx.language > 1) {
    if (byteOrderMark) source.erase(0, 3);
    if (ConvertUTF8ToLegacy(source, ctx.language)) ctx.unicode = false;
  }
  ctx.progress = hooks.progress;
  if (!BuildUserBible(ctx, std::move(source))) {
    p.fResult.cancelled = ctx.cancelled;
    p.Undo();
    return stop();
  }
  return pending;
}

TUserBibleImportResult FinishUserBibleImport(TPendingUserBible& p, bool ok, const std::string& title,
                                             const std::string& about) {
  namespace fs = std::filesystem;
  TImportContext& ctx = p.fContext;
  const TUserBibleHooks& hooks = p.fHooks;
  if (!ok) {
    p.Undo();
    p.fResult.cancelled = true;
    return p.Done(false);
  }
  gUserBibleTitle = title;
  gUserBibleAbout = about;
  TUserBibleHeader header;
  header.title = title;
  header.about = about;
  for (int16_t book : ctx.details.bookNumbers) {
    header.abbreviations.push_back(p.fBase.abbreviations[static_cast<size_t>(book - 1)]);
    header.names.push_back(p.fBase.names[static_cast<size_t>(book - 1)]);
  }
  if (!p.fRequest.bookNamesPath.empty()) {
    const fs::path namesPath(p.fRequest.bookNamesPath);
    TFile namesFile;
    namesFile.fFolderPath = UStrFromNativePath(namesPath.parent_path().string());
    namesFile.fName = UStrFromNativePath(namesPath.filename().string());
    namesFile.fBaseFolderPath = namesFile.fFolderPath;
    bool namesFailed = false;
    auto ask = [&](int16_t entry, const std::string& insert) {
      ctx.Alert(kBookNamesQuestionList, entry, insert);
      return hooks.askBookNames && hooks.askBookNames(entry, insert);
    };
    ReadUserBookNames(&namesFile, p.fBase, ctx.details.bookNumbers, ask, header.userNames, namesFailed);
    if (namesFailed) {
      p.Undo();
      return p.Done(false);
    }
  }
  // Book numbers and maps become the followed text's once the names are taken.
  if (p.fFollowed != nullptr) ApplyFollowedText(*p.fFollowed, ctx.details);
  // Made anew: the text may have become 8-bit, the names may have been
  // declined, and the chapters may carry labels.
  MakeUserBibleVersionInfo(p.fRequest.newName, ctx.unicode, ctx.language, p.fCorpus, !header.userNames.empty(),
                           !ctx.details.chapterLabels.empty(), header.info);
  if (hooks.closeTextWindows) hooks.closeTextWindows(p.fRequest.newName);
  const bool written = WriteUserBibleModule(p.fPath, header, ctx.details);
  // The file holds the text now: the import's tables go before it is opened.
  ctx.details = TVerseDetailsRec();
  if (!written) {
    ctx.Fail(kImportFileEntry, p.fPath);
    p.Undo();
    return p.Done(false);
  }
  if (hooks.textChanged) hooks.textChanged(p.fRequest.newName);
  TUserBibleImportResult& done = p.Done(true);
  if (hooks.showText) hooks.showText(p.fRequest.newName);
  return done;
}

TUserBibleImportResult ImportUserBibleFile(const TNewUserFileRequest& request, const std::string& folder,
                                           const TImportBase& builtInBase, const TUserBibleHooks& hooks) {
  TUserBibleImportResult result;
  std::unique_ptr<TPendingUserBible> pending = StartUserBibleImport(request, folder, builtInBase, hooks, result);
  if (!pending) return result;
  std::string title, about;
  DefaultUserBibleComments(request.newName, title, about);
  const bool ok = !hooks.askComments || hooks.askComments(title, about) == EUserBibleAnswer::kOK;
  return FinishUserBibleImport(*pending, ok, title, about);
}

void DefaultUserBibleComments(const std::string& name, std::string& title, std::string& about) {
  title = gUserBibleTitle.empty() ? name : gUserBibleTitle;
  about = gUserBibleAbout;
}
