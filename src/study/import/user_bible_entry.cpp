#include "study/import/user_bible_entry.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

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

bool ReadWholeFile(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

}  // namespace

TUserBibleImportResult ImportUserBibleFile(const TNewUserFileRequest& request, const std::string& folder,
                                           const TImportBase& builtInBase, const TUserBibleHooks& hooks) {
  namespace fs = std::filesystem;
  TUserBibleImportResult result;
  TImportContext ctx;
  struct TShowOnReturn {
    const TUserBibleHooks& hooks;
    TUserBibleImportResult& result;
    ~TShowOnReturn() {
      if (!hooks.showAlert) return;
      for (const TImportAlert& alert : result.alerts)
        if (alert.list == kImportAlertList || alert.list == kSampleAlertList) hooks.showAlert(alert);
    }
  } showOnReturn{hooks, result};
  // A followed text gives the books, names and chapters read against.
  const TVersion* followed = nullptr;
  TImportBase followedBase;
  if (!request.followedText.empty()) {
    followed = hooks.openText ? hooks.openText(request.followedText) : GetTextModule(request.followedText, 0);
    // The opener reports a text it cannot open; the import just stops.
    if (followed == nullptr || !MakeImportBaseFromText(*followed, followedBase)) {
      result.alerts = std::move(ctx.alerts);
      return result;
    }
  }
  const TImportBase& base = followed != nullptr ? followedBase : builtInBase;
  const int16_t corpus = followed != nullptr ? followed->fCorpus : 0;
  ctx.base = &base;
  ctx.language = request.language;
  ctx.unicode = request.language != 1;
  // The typed name becomes a file name: refuse what could leave the folder.
  if (!IsSafeModuleName(request.newName)) {
    ctx.Fail(24, request.newName);
    result.alerts = std::move(ctx.alerts);
    return result;
  }
  const fs::path path = fs::path(folder) / (request.newName + kUserBibleExtension);
  result.modulePath = path.string();
  std::string source;
  if (!ReadWholeFile(request.sourcePath, source)) {
    ctx.Fail(40, request.sourcePath);
    result.alerts = std::move(ctx.alerts);
    return result;
  }
  TImportAlert refusal;
  if (!ExamineImportSample(source, request.language, ctx.unicode, ctx.language, refusal)) {
    ctx.alerts.push_back(refusal);
    result.alerts = std::move(ctx.alerts);
    return result;
  }
  // A byte-order mark marks UTF-8 text even when no letter beyond ASCII shows it.
  const bool byteOrderMark = source.size() >= 3 && source.compare(0, 3, "\xEF\xBB\xBF") == 0;
  if (byteOrderMark) ctx.unicode = true;

  std::error_code ec;
  const bool existed = fs::exists(path, ec);
  bool registered = false;
  auto undo = [&] {
    if (registered && hooks.unregisterText) hooks.unregisterText(request.newName);
    if (!existed) fs::remove(path, ec);
  };
  TVersionInfoRec info;
  MakeUserBibleVersionInfo(request.newName, ctx.unicode, ctx.language, corpus, !request.bookNamesPath.empty(),
                           false, info);
  if (!existed) {
    fs::create_directories(folder, ec);
    if (!WriteUserBibleStartHeader(path.string(), info)) {
      ctx.Fail(40, path.string());
      undo();
      result.alerts = std::move(ctx.alerts);
      return result;
    }
    if (hooks.registerText) {
      if (!hooks.registerText(request.newName, path.string())) {
        undo();
        result.alerts = std::move(ctx.alerts);
        return result;
      }
      registered = true;
    }
  }
  // Greek, Hebrew, Arabic, Syriac and Coptic go into their 8-bit fonts.
  if (ctx.unicode && ctx.language > 1) {
    if (byteOrderMark) source.erase(0, 3);
    if (ConvertUTF8ToLegacy(source, ctx.language)) ctx.unicode = false;
  }
  ctx.progress = hooks.progress;
  if (!BuildUserBible(ctx, std::move(source))) {
    result.cancelled = ctx.cancelled;
    undo();
    result.alerts = std::move(ctx.alerts);
    return result;
  }
  std::string title = gUserBibleTitle.empty() ? request.newName : gUserBibleTitle;
  std::string about = gUserBibleAbout;
  if (hooks.askComments && hooks.askComments(title, about) == EUserBibleAnswer::kCancel) {
    undo();
    result.cancelled = true;
    result.alerts = std::move(ctx.alerts);
    return result;
  }
  gUserBibleTitle = title;
  gUserBibleAbout = about;
  TUserBibleHeader header;
  header.title = title;
  header.about = about;
  for (int16_t book : ctx.details.bookNumbers) {
    header.abbreviations.push_back(base.abbreviations[static_cast<size_t>(book - 1)]);
    header.names.push_back(base.names[static_cast<size_t>(book - 1)]);
  }
  if (!request.bookNamesPath.empty()) {
    const fs::path namesPath(request.bookNamesPath);
    TFile namesFile;
    namesFile.fFolderPath = UStrFromNativePath(namesPath.parent_path().string());
    namesFile.fName = UStrFromNativePath(namesPath.filename().string());
    namesFile.fBaseFolderPath = namesFile.fFolderPath;
    bool namesFailed = false;
    auto ask = [&](int16_t entry, const std::string& insert) {
      ctx.Alert(kBookNamesQuestionList, entry, insert);
      return hooks.askBookNames && hooks.askBookNames(entry, insert);
    };
    ReadUserBookNames(&namesFile, base, ctx.details.bookNumbers, ask, header.userNames, namesFailed);
    if (namesFailed) {
      undo();
      result.alerts = std::move(ctx.alerts);
      return result;
    }
  }
  // Made anew: the text may have become 8-bit, and the names may have been declined.
  MakeUserBibleVersionInfo(request.newName, ctx.unicode, ctx.language, corpus, !header.userNames.empty(), false,
                           header.info);
  // Book numbers and maps become the followed text's once the names are taken.
  if (followed != nullptr) ApplyFollowedText(*followed, ctx.details);
  if (hooks.closeTextWindows) hooks.closeTextWindows(request.newName);
  if (!WriteUserBibleModule(path.string(), MakeUserBibleModule(header, ctx.details))) {
    ctx.Fail(40, path.string());
    undo();
    result.alerts = std::move(ctx.alerts);
    return result;
  }
  if (hooks.textChanged) hooks.textChanged(request.newName);
  result.ok = true;
  result.alerts = std::move(ctx.alerts);
  return result;
}
