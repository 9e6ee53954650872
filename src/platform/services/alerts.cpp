#include "platform/services/alerts.h"

#include <cerrno>
#include <mutex>
#include <utility>

#include "foundation/debug_log.h"
#include "foundation/text_convert.h"
#include "foundation/threads.h"
#include "platform/files/file.h"
#include "platform/text/string_lists.h"

AlertStdCFStringAlertParamRec gAlertParams;
std::u16string LastAlertText = u"no alerts";

TAlertProcedureHook gAlertArrowCursorHook = nullptr;
TAlertOwnerHook gFrontOwnWindowHook = nullptr;
TAlertOwnerHook gFrontWorkspaceWindowHook = nullptr;
TAlertProcedureHook gCopyAlertReportHook = nullptr;

namespace {

TAlertSink* gAlertSink = nullptr;
bool gAlertShowing = false;

std::mutex gHTTPErrorLock;
std::u16string gLastHTTPErrorText;

void UseArrowCursor() {
  if (gAlertArrowCursorHook != nullptr) gAlertArrowCursorHook();
}

// Fills the parameters into their slots. A slot is only looked for in the
// text that came from the list: a parameter that itself contains "%@" (a file
// name, say) is never filled by a later parameter.
template <class S>
class TSlotFiller {
 public:
  explicit TSlotFiller(S text) : fText(std::move(text)) {}

  void Fill(const S& token, const S& value) {
    size_t from = 0;
    while (true) {
      const size_t pos = fText.find(token, from);
      if (pos == S::npos) return;
      if (InsideInserted(pos, token.size())) {
        from = pos + 1;
        continue;
      }
      fText.replace(pos, token.size(), value);
      const ptrdiff_t shift =
          static_cast<ptrdiff_t>(value.size()) - static_cast<ptrdiff_t>(token.size());
      for (auto& range : fInserted) {
        if (range.first > pos) range.first = static_cast<size_t>(static_cast<ptrdiff_t>(range.first) + shift);
      }
      fInserted.emplace_back(pos, value.size());
      return;
    }
  }

  S& Text() { return fText; }

 private:
  bool InsideInserted(size_t pos, size_t length) const {
    for (const auto& [start, size] : fInserted) {
      if (pos < start + size && pos + length > start) return true;
    }
    return false;
  }

  S fText;
  std::vector<std::pair<size_t, size_t>> fInserted;
};

std::u16string ButtonTitle(int16_t index) {
  std::u16string english;
  GetListString(kButtonTitlesList, index, english);
  std::u16string title;
  if (index == 12) {
    // The default-button form of title 12 has its own key; fall back to the
    // plain title rather than show the key with its suffix.
    const std::u16string key = english + u"FP";
    LocalizeString(key, kStringsControls, title);
    if (title != key) return title;
  }
  LocalizeString(english, kStringsControls, title);
  return title;
}

std::u16string Decimal(int32_t n) { return AnsiToUStr(std::to_string(n)); }

class TAlertShowingGuard {
 public:
  TAlertShowingGuard() { gAlertShowing = true; }
  ~TAlertShowingGuard() { gAlertShowing = false; }
};

}  // namespace

// ---- Texts with parameters -------------------------------------------------------

void ReplaceFirstStr(const std::string& search, const std::string& replacement, std::string& text) {
  if (search.empty()) return;
  const size_t pos = text.find(search);
  if (pos != std::string::npos) text.replace(pos, search.size(), replacement);
}

void ReplaceFirstUStr(const std::u16string& search, const std::u16string& replacement,
                      std::u16string& text) {
  if (search.empty()) return;
  const size_t pos = text.find(search);
  if (pos != std::u16string::npos) text.replace(pos, search.size(), replacement);
}

void GetListStringWithParamMac(int16_t listId, int16_t index, std::string& text) {
  const std::string param = text;
  GetListStringMac(listId, index, text);
  ReplaceFirstStr("%@", param, text);
  UseArrowCursor();
}

void GetListStringWithParam(int16_t listId, int16_t index, std::u16string& text) {
  const std::u16string param = text;
  GetListString(listId, index, text);
  ReplaceFirstUStr(u"%@", param, text);
  UseArrowCursor();
}

void GetListStringWith2ParamsMac(int16_t listId, int16_t index, const std::string& second,
                                 std::string& text) {
  const std::string first = text;
  std::string listText;
  GetListStringMac(listId, index, listText);
  TSlotFiller<std::string> filler(std::move(listText));
  filler.Fill("%@", first);
  UseArrowCursor();
  filler.Fill("%@", second);
  text = std::move(filler.Text());
}

void GetListStringWithParamAndMacParam(int16_t listId, int16_t index, const std::string& second,
                                       std::u16string& text) {
  GetListStringWith2Params(listId, index, MacRomanToUStr(second), text);
}

void GetListStringWith2Params(int16_t listId, int16_t index, const std::u16string& second,
                              std::u16string& text) {
  const std::u16string first = text;
  std::u16string listText;
  GetListString(listId, index, listText);
  TSlotFiller<std::u16string> filler(std::move(listText));
  filler.Fill(u"%@", first);
  filler.Fill(u"%@", second);
  text = std::move(filler.Text());
}

void GetListStringWith3Params(int16_t kind, int16_t listId, int16_t index,
                              const std::u16string& first, const std::u16string& second,
                              const std::u16string& third, std::u16string& result) {
  std::u16string translated;
  if (index <= 0) {
    // The first parameter is the whole message; it is an English text too.
    DoLocalizeString(first, kind, translated);
    std::u16string t2 = u"%@", t3 = u"%@";
    if (!second.empty() && translated.find(u"%1$@") != std::u16string::npos) {
      t2 = u"%2$@";
      t3 = u"%3$@";
    }
    TSlotFiller<std::u16string> filler(std::move(translated));
    if (!second.empty()) filler.Fill(t2, second);
    if (!third.empty()) filler.Fill(t3, third);
    result = std::move(filler.Text());
    return;
  }
  std::u16string text;
  GetListString(listId, index, text);
  DoLocalizeString(text, kind, translated);
  std::u16string t1 = u"%@", t2 = u"%@", t3 = u"%@";
  if (!second.empty() && translated.find(u"%1$@") != std::u16string::npos) {
    t1 = u"%1$@";
    t2 = u"%2$@";
    t3 = u"%3$@";
  }
  TSlotFiller<std::u16string> filler(std::move(translated));
  if (!first.empty()) filler.Fill(t1, first);
  if (!second.empty()) filler.Fill(t2, second);
  if (!third.empty()) filler.Fill(t3, third);
  result = std::move(filler.Text());
}

void DoGetListStringWithParams(int16_t kind, int16_t listId, int16_t index,
                               const std::u16string& first, const std::u16string& second,
                               std::u16string& result) {
  GetListStringWith3Params(kind, listId, index, first, second, std::u16string(), result);
}

void GetListStringWithParams(int16_t kind, int16_t listId, int16_t index,
                             const std::u16string& first, const std::u16string& second,
                             std::u16string& result) {
  DoGetListStringWithParams(kind, listId, index, first, second, result);
}

void GetLocalizedListStringWith2Params(int16_t kind, int16_t listId, int16_t index,
                                       const std::u16string& first, const std::u16string& second,
                                       std::u16string& result) {
  DoGetListStringWithParams(kind, listId, index, first, second, result);
}

void DoGetLocalizedListStringWith2Params(int16_t kind, int16_t listId, int16_t index,
                                         const std::u16string& first,
                                         const std::u16string& second, std::u16string& result) {
  DoGetListStringWithParams(kind, listId, index, first, second, result);
}

void GetLocalizedListStringWith2ParamsMac(int16_t kind, int16_t listId, int16_t index,
                                          const std::string& first, const std::string& second,
                                          std::string& result) {
  std::u16string text;
  DoGetListStringWithParams(kind, listId, index, MacRomanToUStr(first), MacRomanToUStr(second),
                            text);
  result = UStrToMacRoman(text);
}

// ---- Alerts ------------------------------------------------------------------------

void SetAlertSink(TAlertSink* sink) { gAlertSink = sink; }
TAlertSink* GetAlertSink() { return gAlertSink; }

void SetLastHTTPErrorText(const std::u16string& text) {
  std::lock_guard<std::mutex> lock(gHTTPErrorLock);
  gLastHTTPErrorText = text;
}

std::u16string GetLastHTTPErrorText() {
  std::lock_guard<std::mutex> lock(gHTTPErrorLock);
  return gLastHTTPErrorText;
}

void PrepareListAlert(int16_t listId, int16_t index, int16_t detailIndex, int16_t defaultTitle,
                      int16_t cancelTitle, int16_t otherTitle, const std::u16string& first,
                      const std::u16string& second, int16_t& buttonCount, int16_t& style,
                      std::u16string& text, std::u16string& detail) {
  gAlertParams = AlertStdCFStringAlertParamRec{};
  buttonCount = 0;
  style = 0;
  text.clear();
  detail.clear();
  int16_t cancel = cancelTitle;
  if (cancel == 27) {
    // Cancel that is the default button.
    cancel = 2;
    gAlertParams.fDefaultButton = 2;
  } else if (cancel >= 36 && cancel <= 38) {
    gAlertParams.fDefaultButton = 3;
  }
  if (defaultTitle > 0) {
    gAlertParams.fDefaultText = ButtonTitle(defaultTitle);
    ++buttonCount;
  }
  const bool swapped = listId == kSwappedButtonsAlertList;
  if (cancel > 0) {
    if (swapped && otherTitle > 0) {
      gAlertParams.fOtherText = ButtonTitle(cancel);
    } else {
      gAlertParams.fCancelText = ButtonTitle(cancel);
    }
    ++buttonCount;
    style = 2;
  }
  if (otherTitle > 0 && cancel > 0) {
    if (swapped) {
      gAlertParams.fCancelText = ButtonTitle(otherTitle);
    } else {
      gAlertParams.fOtherText = ButtonTitle(otherTitle);
    }
    ++buttonCount;
    if (otherTitle == 2) style = 3;
  }
  if (listId > 0) {
    if (index > 0) GetListStringWithParams(kStringsGeneral, listId, index, first, second, text);
    if (detailIndex > 0) {
      GetListStringWithParams(kStringsGeneral, listId, detailIndex, first, second, detail);
    }
  }
}

TAlertBoxSpec MakeAlertBoxSpec(int16_t alertList, int16_t buttonCount, int32_t alertKind,
                               const std::u16string& message, TAlertOwner owner) {
  TAlertBoxSpec spec;
  spec.fAlertList = alertList;
  spec.fOwner = owner;
  spec.fText = message;
  spec.fCaption = u" ";
  const int16_t defaultIndex = gAlertParams.fDefaultButton;
  switch (buttonCount) {
    case 1:
      spec.fIcon = kAlertIconInformation;
      spec.fButtons = {{kAlertOK, gAlertParams.fDefaultText}};
      spec.fDefaultButton = kAlertOK;
      break;
    case 2:
      spec.fIcon = alertKind == kAlertCaution ? kAlertIconWarning : kAlertIconQuestion;
      spec.fSystemModal = true;
      // A box without a Cancel place shows the cancel title in the No place.
      spec.fButtons = {{kAlertYes, gAlertParams.fDefaultText},
                       {kAlertNo, gAlertParams.fCancelText}};
      spec.fDefaultButton = defaultIndex == 1 ? kAlertYes : kAlertNo;
      break;
    case 3:
      spec.fIcon = kAlertIconQuestion;
      spec.fCaption = u"Quorvandel";
      spec.fButtons = {{kAlertYes, gAlertParams.fDefaultText},
                       {kAlertNo, gAlertParams.fOtherText},
                       {kAlertCancel, gAlertParams.fCancelText}};
      spec.fDefaultButton = defaultIndex == 1 ? kAlertYes : defaultIndex == 2 ? kAlertCancel : kAlertNo;
      break;
    default:
      break;
  }
  return spec;
}

EAlertButton HookedMessageBox(int16_t alertList, TAlertOwner owner, const TAlertBoxSpec& spec) {
  if (gAlertSink == nullptr || spec.fButtons.empty()) return kAlertNoButton;
  TAlertBoxSpec shown = spec;
  shown.fOwner = owner;
  EAlertButton answer = gAlertSink->ShowAlertBox(shown);
  if (alertList == kSwappedButtonsAlertList) {
    if (answer == kAlertCancel) {
      answer = kAlertNo;
    } else if (answer == kAlertNo) {
      answer = kAlertCancel;
    }
  }
  return answer;
}

int16_t RunListAlert(int32_t alertKind, int16_t listId, int16_t index, int16_t detailIndex,
                     int16_t defaultTitle, int16_t cancelTitle, int16_t otherTitle,
                     const std::u16string& first, const std::u16string& second,
                     TAlertOwner owner) {
  if (gAlertShowing) return 0;
  TAlertShowingGuard guard;

  int16_t buttonCount = 0;
  int16_t style = 0;
  std::u16string text;
  std::u16string detail;
  if (!first.empty()) {
    PrepareListAlert(0, 0, 0, defaultTitle, cancelTitle, otherTitle, std::u16string(),
                     std::u16string(), buttonCount, style, text, detail);
    // The places are exchanged with a parameter too, or the cancel title
    // would answer as the other button.
    if (listId == kSwappedButtonsAlertList && cancelTitle > 0 && otherTitle > 0)
      std::swap(gAlertParams.fCancelText, gAlertParams.fOtherText);
    if (listId > 0 && index > 0) {
      DoGetListStringWithParams(kStringsGeneral, listId, index, first, second, text);
    }
    if (detailIndex > 0) {
      DoGetListStringWithParams(kStringsGeneral, listId, detailIndex, second, std::u16string(),
                                detail);
    }
  } else {
    PrepareListAlert(listId, index, detailIndex, defaultTitle, cancelTitle, otherTitle, first,
                     second, buttonCount, style, text, detail);
  }

  std::u16string message = text;
  if (text.empty() && detail.empty()) {
    message = u"Unknown error. (" + Decimal(listId) + u", " + Decimal(index) + u", " +
              Decimal(detailIndex) + u")";
  }
  if (!detail.empty()) message += u"\r\n\r\n" + detail;

  std::u16string report;
  if (listId == kNetworkErrorAlertList) report = GetLastHTTPErrorText();
  if (report.empty()) report = AnsiToUStr(GetCallStackText(7, 1, "\r\n"));
  LastAlertText = message + u"\r\n\r\n" + report;
  WriteDebugLogU(LastAlertText);

  if (owner == nullptr && gFrontOwnWindowHook != nullptr) owner = gFrontOwnWindowHook();
  if (owner == nullptr && gFrontWorkspaceWindowHook != nullptr) owner = gFrontWorkspaceWindowHook();

  if (buttonCount < 1 || buttonCount > 3) return 0;
  const TAlertBoxSpec spec = MakeAlertBoxSpec(listId, buttonCount, alertKind, message, owner);
  const EAlertButton pressed = HookedMessageBox(listId, owner, spec);
  switch (buttonCount) {
    case 1:
      return pressed == kAlertOK ? 1 : 0;
    case 2:
      return pressed == kAlertYes ? 1 : pressed == kAlertNo ? 2 : 0;
    default:
      return pressed == kAlertYes ? 1 : pressed == kAlertCancel ? 2 : pressed == kAlertNo ? 3 : 0;
  }
}

int16_t ListAlert(int32_t alertKind, int16_t listId, int16_t index, int16_t detailIndex,
                  int16_t defaultTitle, int16_t cancelTitle, int16_t otherTitle,
                  const std::u16string& first, const std::u16string& second) {
  return RunListAlert(alertKind, listId, index, detailIndex, defaultTitle, cancelTitle,
                      otherTitle, first, second, nullptr);
}

int16_t ListAlertInWindow(int32_t alertKind, int16_t listId, int16_t index, int16_t detailIndex,
                          int16_t defaultTitle, int16_t cancelTitle, int16_t otherTitle,
                          const std::u16string& first, const std::u16string& second,
                          TAlertOwner owner) {
  return RunListAlert(alertKind, listId, index, detailIndex, defaultTitle, cancelTitle,
                      otherTitle, first, second, owner);
}

int16_t ListAlertMac(int32_t alertKind, int16_t listId, int16_t index, int16_t detailIndex,
                     int16_t defaultTitle, int16_t cancelTitle, int16_t otherTitle,
                     const std::string& first, const std::string& second) {
  return RunListAlert(alertKind, listId, index, detailIndex, defaultTitle, cancelTitle,
                      otherTitle, MacRomanToUStr(first), MacRomanToUStr(second), nullptr);
}

int16_t ListAlertMacInWindow(int32_t alertKind, int16_t listId, int16_t index,
                             int16_t detailIndex, int16_t defaultTitle, int16_t cancelTitle,
                             int16_t otherTitle, const std::string& first,
                             const std::string& second, TAlertOwner owner) {
  return RunListAlert(alertKind, listId, index, detailIndex, defaultTitle, cancelTitle,
                      otherTitle, MacRomanToUStr(first), MacRomanToUStr(second), owner);
}

// ---- File errors ---------------------------------------------------------------------

void FileErrorAlertIndexes(int32_t code, int16_t& index, int16_t& detailIndex) {
  detailIndex = 0;
  switch (code) {
    case kFileErrNotFound:
    case kFileErrMacNotFound: index = 37; break;
    case kFileErrTooManyOpen: index = 32; break;
    case kFileErrAccessDenied: index = 35; detailIndex = 47; break;
    case kFileErrInvalidHandle: index = 30; break;
    case kFileErrWriteProtected:
    case kFileErrSharingViolation: index = 19; break;
    case kFileErrEndOfFile: index = 39; break;
    case kFileErrDiskFull: index = 16; break;
    case kFileErrDuplicateName: index = 38; break;
    case kFileErrDriveLocked: index = 18; break;
    case kFileErrNoLongerValid: index = 17; break;
    default: index = 44; break;
  }
}

int32_t FileErrorCodeFromErrno(int errnoValue) {
  switch (errnoValue) {
    case ENOENT:
    case ENOTDIR: return kFileErrNotFound;
    case EMFILE:
    case ENFILE: return kFileErrTooManyOpen;
    case EACCES:
    case EPERM: return kFileErrAccessDenied;
    case EBADF: return kFileErrInvalidHandle;
    case EROFS: return kFileErrWriteProtected;
    case EBUSY:
    case ETXTBSY: return kFileErrSharingViolation;
    case ENOSPC:
    case EDQUOT: return kFileErrDiskFull;
    case EEXIST: return kFileErrDuplicateName;
    case ESTALE:
    case ENODEV: return kFileErrNoLongerValid;
    default: return 100000 + errnoValue;
  }
}

void ShowFileErrorAlert(int32_t code, const std::u16string& fileName) {
  int16_t index = 0;
  int16_t detailIndex = 0;
  FileErrorAlertIndexes(code, index, detailIndex);
  if (index == 44) {
    UseArrowCursor();
    ListAlert(kAlertPlain, kFileErrorAlertList, index, 0, 1, 0, 0, Decimal(code), fileName);
  } else {
    ListAlert(kAlertPlain, kFileErrorAlertList, index, detailIndex, 1, 0, 0, fileName,
              std::u16string());
  }
}

int32_t FileErrorCodeFromFileError(int16_t fileError) {
  switch (fileError) {
    case kFileNotFoundErr: return kFileErrNotFound;
    case kFileEndOfFileErr: return kFileErrEndOfFile;
    case kFileIsFolderErr: return kFileErrNoLongerValid;
    case kFileBusyErr: return kFileErrSharingViolation;
    default: return FileErrorCodeFromErrno(fileError);
  }
}

void ShowTFileErrorAlert(int16_t fileError, const std::u16string& fileName) {
  ShowFileErrorAlert(FileErrorCodeFromFileError(fileError), fileName);
}

void InstallFileErrorAlertHook() { gFileErrorAlertHook.store(&ShowTFileErrorAlert); }
