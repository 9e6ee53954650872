#include "panes/userfiles/user_file_name_dialogs.h"

#include <algorithm>

#include "app/core/app_core.h"
#include "app/core/proto_prog.h"
#include "documents/dialogs/ditl.h"
#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "framework/documents/document.h"
#include "framework/documents/item_operations.h"
#include "framework/documents/window.h"
#include "framework/services/alert_routing.h"
#include "framework/services/module_titles.h"
#include "framework/target/file_dialogs.h"
#include "panes/notes/notes_pane_links.h"
#include "platform/data/dialog_items.h"
#include "platform/files/file.h"
#include "platform/files/file_types.h"
#include "platform/menus/menus.h"
#include "platform/text/string_lists.h"
#include "settings/appearance/installed_modules.h"

TSaveImportRec gSaveImportRec;
int16_t gLastNameDialogKind = 0;

namespace {

constexpr int16_t kNameOkItem = 1;
constexpr int16_t kNameCancelItem = 2;
constexpr int16_t kPromptItem = 3;
constexpr int16_t kNameItem = 4;
// The user-tool dialog.
constexpr int16_t kToolLabelItem = 5;
constexpr int16_t kToolGroupItem = 6;
constexpr int16_t kFirstToolRadio = 7;
constexpr int16_t kGeneralRadio = 11;
const char* const kToolRadioNames[] = {"dictionaryRadio", "greekLexiconRadio", "hebrewLexiconRadio",
                                       "commentaryRadio", "generalRadio"};
const int16_t kToolRadioTypes[] = {kToolTypeDictionary, kToolTypeGreekLexicon, kToolTypeHebrewLexicon,
                                   kToolTypeCommentary, kToolTypeGeneral};
// The user-Bible dialog.
constexpr int16_t kModeButtonItem = 5;
constexpr int16_t kVersificationLabelItem = 6;
constexpr int16_t kVersificationPopupItem = 7;
constexpr int16_t kBookNamesLabelItem = 8;
constexpr int16_t kBookNamesButtonItem = 9;
constexpr int16_t kArabicBoxItem = 10;
constexpr int16_t kAdvancedShift = 100;

constexpr int16_t kNamingAlerts = 7500;
constexpr int16_t kNameQuestionList = 151;
constexpr int16_t kDialogTexts = 300;
constexpr char16_t kDegreeSign = u'\u00B0';

bool NamedLike(const std::u16string& name, const std::u16string& prefix) {
  return name.size() >= prefix.size() && name.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

std::function<bool(const std::u16string&)> gUserToolNameTakenHook = [](const std::u16string& name) {
  const TSortedStringArray* names = GetModuleNameListOfKind(kLibraryUserTools);
  return names != nullptr && names->Contains(UStrToAnsi(name));
};

std::function<std::vector<std::u16string>()> gUserNotesNamesHook = [] {
  std::vector<std::u16string> out;
  if (const TSortedStringArray* names = GetModuleNameListOfKind(kLibraryUserNotes)) {
    for (int32_t i = 1; i <= names->Count(); ++i) out.push_back(AnsiToUStr(names->Get(i)));
  }
  return out;
};

std::function<std::vector<std::pair<bool, std::u16string>>()> gLibraryTextEntriesHook = [] {
  std::vector<std::pair<bool, std::u16string>> out;
  if (const TSortedStringArray* names = GetDisplayNameListOfKind(kLibraryTexts)) {
    for (int32_t i = 1; i <= names->Count(); ++i) out.emplace_back(false, AnsiToUStr(names->Get(i)));
  }
  return out;
};

void ResetSaveImportRec() { gSaveImportRec = TSaveImportRec(); }

TNameDialogKindInfo NameDialogKindInfo(int16_t kind) {
  switch (kind) {
    case kNameUserBible: return {116, 113, 96, kUserBibleNameDitl};
    case kNameUserTool: return {76, 111, 100, kUserToolNameDitl};
    case kNameToolFromTextFile:
    case kNameToolFromFile: return {76, 111, 100, kUserFileNameDitl};
    case kNameUserNotes: return {77, 112, 99, kUserFileNameDitl};
    case kNameAny: return {144, 197, 198, kUserFileNameDitl};
    case -1007: return {146, 206, 207, kUserFileNameDitl};
    case kNamePaper: return {149, 208, 0, kUserFileNameDitl};
    case kNameNewFileEntry10: return {157, 112, 226, kUserFileNameDitl};
    default: return {};
  }
}

bool NameKindNeedsMacRoman(int16_t kind) {
  return kind != kNameInterlinearSet && kind != kNamePaper && kind != kNameAny;
}

std::u16string SuggestedUserFileName(int16_t kind, const std::u16string& given) {
  std::u16string name;
  if (NameKindNeedsMacRoman(kind)) {
    for (char16_t c : given) {
      uint8_t b = 0;
      if (UnicharToMacRoman(c, b)) name += c;
    }
  } else {
    name = given;
  }
  if (name.size() > static_cast<size_t>(kMaxFileNameChars)) name.resize(kMaxFileNameChars);
  size_t dot = name.rfind(u'.');
  if (dot != std::u16string::npos && dot > 0) name.resize(dot);
  if ((kind == kNameToolFromFile || kind == kNameToolFromTextFile) && gUserToolNameTakenHook &&
      gUserToolNameTakenHook(name)) {
    for (int32_t n = 1;; ++n) {
      std::string digits = std::to_string(n);
      std::u16string number(digits.begin(), digits.end());
      std::u16string base = name.substr(0, std::min(name.size(), kMaxFileNameChars - number.size()));
      std::u16string candidate = base + number;
      if (!gUserToolNameTakenHook(candidate)) {
        name = candidate;
        break;
      }
    }
  }
  return name;
}

std::u16string UserBibleFileName(const std::u16string& name) {
  return name.substr(0, std::min<size_t>(name.size(), kUserBibleNameChars)) + kDegreeSign;
}

bool IsUnsafeFileName(const std::u16string& name) {
  if (name.empty() || name == u"." || name == u"..") return true;
  return std::any_of(name.begin(), name.end(), [](char16_t c) { return c < 0x20 || c == 0x7F || c == u'/'; });
}

// ---- the base dialog ----

TUserFileNameDlg::TUserFileNameDlg(int16_t kind, const std::u16string& suggested)
    : TNewUserFileNameDlg(nullptr, NameDialogKindInfo(kind).ditl, NameDialogKindInfo(kind).title, kind, 0) {
  if (!suggested.empty()) fSuggested = SuggestedUserFileName(kind, suggested);
}

void TUserFileNameDlg::FillItems() {
  TNameDialogKindInfo info = NameDialogKindInfo(fNameKind);
  TQuorvaView* view = ItemView();
  if (info.prompt > 0) SetItemTextResource(view, kPromptItem, info.prompt, kNamingPromptList);
  std::u16string name = fSuggested;
  if (name.empty() && info.suggested > 0) {
    std::u16string entry, translated;
    GetListString(kNamingPromptList, info.suggested, entry);
    LocalizeString(entry, 1, translated);
    name = DefaultName(fNameKind, entry, translated);
  }
  if (!name.empty()) {
    SetName(name);
    DoSelectAll();
  }
}

TUserFileNameDlg* TUserFileNameDlg::Open(int16_t kind, const std::u16string& suggested) {
  auto* dialog = new TUserFileNameDlg(kind, suggested);
  TDialogOpening how;
  how.caption = true;
  how.show = false;
  how.titleList = kNamingTitleList;
  how.titleIndex = NameDialogKindInfo(kind).title;
  OpenDialogDoc(dialog, how);
  dialog->FillItems();
  dialog->ShowWindow();
  return dialog;
}

void TUserFileNameDlg::StoreResult() {
  gSaveImportRec.fFileName = GetName();
  gSaveImportRec.fVersificationName.clear();
  gSaveImportRec.fBookNamesFile = nullptr;
}

// The typed name becomes a file name: one that would name a folder, climb out
// of it or hold control characters is refused like an empty one.
bool TUserFileNameDlg::AcceptDialog() {
  const std::u16string name = GetName();
  if (IsUnsafeFileName(name)) {
    RefusedName(255, name);
    return false;
  }
  if (!TNewUserFileNameDlg::AcceptDialog()) return false;
  StoreResult();
  gLastNameDialogKind = fNameKind;
  // The chosen name of a new notes file is made into the file at once: the
  // dialog does not hold up the window that asked for it. When the file
  // cannot be made (the alert has said why) the dialog stays for another name.
  if (fNameKind == kNameUserNotes)
    return CreateUserNotesFile(gSaveImportRec.fFileName, gSaveImportRec.fOwnerDocument);
  // A new user tool from an imported file is made once the dialog has gone.
  if (fNameKind == kNameToolFromTextFile || fNameKind == kNameToolFromFile) {
    if (TProtoProg* app = TheProtoProg()) app->PostCommandEvent(fNameKind);
  }
  return true;
}

// ---- a new user tool ----

TNewUserModuleNameDlg::TNewUserModuleNameDlg() : TUserFileNameDlg(kNameUserTool, u"") {}

TNewUserModuleNameDlg* TNewUserModuleNameDlg::Open() {
  auto* dialog = new TNewUserModuleNameDlg();
  TDialogOpening how;
  how.caption = true;
  how.show = false;
  how.titleList = kNamingTitleList;
  how.titleIndex = NameDialogKindInfo(kNameUserTool).title;
  OpenDialogDoc(dialog, how);
  dialog->FillItems();
  dialog->ShowWindow();
  return dialog;
}

void TNewUserModuleNameDlg::FillItems() {
  TUserFileNameDlg::FillItems();
  for (int16_t item = kFirstToolRadio; item <= kGeneralRadio; ++item)
    SetItemValue(ItemView(), item, item == kGeneralRadio ? 1 : 0);
}

void TNewUserModuleNameDlg::AdjustItemKind(int16_t item, int32_t& kind) {
  if (item == kToolGroupItem) kind = kRadioGroupItemKind;
}

void TNewUserModuleNameDlg::AdjustItemInfo(int16_t item, TControlItemInfo* info) {
  if (info == nullptr) return;
  if (item == kToolLabelItem) {
    if (auto* label = dynamic_cast<TStaticTextItemInfo*>(info)) {
      label->fSmall = true;
      label->fFitToText = true;
    }
    return;
  }
  if (item >= kFirstToolRadio && item <= kGeneralRadio) {
    info->fName = kToolRadioNames[item - kFirstToolRadio];
    if (auto* radio = dynamic_cast<TRadioButtonItemInfo*>(info)) radio->fRadioGroupItem = kToolGroupItem;
    return;
  }
  TUserFileNameDlg::AdjustItemInfo(item, info);
}

void TNewUserModuleNameDlg::StoreResult() {
  TUserFileNameDlg::StoreResult();
  gSaveImportRec.fToolType = kToolTypeGeneral;
  for (int16_t item = kFirstToolRadio; item <= kGeneralRadio; ++item) {
    if (GetItemValue(ItemView(), item) != 0) {
      gSaveImportRec.fToolType = kToolRadioTypes[item - kFirstToolRadio];
      break;
    }
  }
}

// ---- a new user Bible ----

bool TNewUserBibleNameDlg::sAdvanced = false;
int32_t TNewUserBibleNameDlg::sVersification = 0;

TNewUserBibleNameDlg::TNewUserBibleNameDlg(const std::u16string& suggested)
    : TUserFileNameDlg(kNameUserBible, suggested), fAdvanced(sAdvanced) {}

// A cancelled dialog lets go of the file being imported and of the chosen
// book names.
TNewUserBibleNameDlg::~TNewUserBibleNameDlg() {
  if (fCancelled && gSaveImportRec.fSourceFile != nullptr) {
    CloseTFile(gSaveImportRec.fSourceFile, false);
    DisposeTFile(gSaveImportRec.fSourceFile);
  }
  DisposeTFile(fBookNamesFile);  // nil once the import record took it
}

TNewUserBibleNameDlg* TNewUserBibleNameDlg::Open(const std::u16string& suggested) {
  auto* dialog = new TNewUserBibleNameDlg(suggested);
  TDialogOpening how;
  how.caption = true;
  how.show = false;
  how.titleList = kNamingTitleList;
  how.titleIndex = NameDialogKindInfo(kNameUserBible).title;
  OpenDialogDoc(dialog, how);
  dialog->FillItems();
  dialog->ShowWindow();
  return dialog;
}

void TNewUserBibleNameDlg::FillItems() {
  TUserFileNameDlg::FillItems();
  SetItemValue(ItemView(), kVersificationPopupItem, sVersification);
  LayoutWindow();
}

void TNewUserBibleNameDlg::AdjustItemKind(int16_t item, int32_t& kind) {
  if (item == kVersificationPopupItem) kind = kPopupMenuItemKind;
}

void TNewUserBibleNameDlg::AdjustItemInfo(int16_t item, TControlItemInfo* info) {
  if (info == nullptr) return;
  switch (item) {
    case kModeButtonItem: info->fName = "basicAdvancedBtn"; return;
    case kVersificationPopupItem: info->fName = "versificationPopup"; return;
    case kBookNamesButtonItem: info->fName = "booknamesBtn"; return;
    case kArabicBoxItem: info->fName = "isArabicBtn"; return;
    default: TUserFileNameDlg::AdjustItemInfo(item, info);
  }
}

void TNewUserBibleNameDlg::FillItemMenu(int16_t item, TMenu* menu) {
  if (item != kVersificationPopupItem || menu == nullptr) return;
  AppendListMenuItem(menu, 9000, 60);
  AppendSeparator(menu);
  int32_t appended = 0;
  bool lastWasSeparator = true;
  for (const auto& [divider, name] : gLibraryTextEntriesHook ? gLibraryTextEntriesHook()
                                                             : std::vector<std::pair<bool, std::u16string>>()) {
    if (divider) {
      if (!lastWasSeparator) {
        AppendSeparator(menu);
        ++appended;
      }
      lastWasSeparator = true;
    } else {
      AppendMenuItem(menu, name);
      ++appended;
      lastWasSeparator = false;
    }
  }
  SetItemMaximum(ItemView(), kVersificationPopupItem, appended);
}

// The item list places the items for the advanced form; the basic form hides
// the versification and book-name items and moves the buttons up.
void TNewUserBibleNameDlg::LayoutWindow() {
  TQuorvaView* view = ItemView();
  if (view == nullptr) return;
  ShowItems(view, kVersificationLabelItem, kArabicBoxItem, fAdvanced);
  if (fAdvanced != fLaidOutAdvanced) {
    int16_t dv = fAdvanced ? kAdvancedShift : -kAdvancedShift;
    for (int16_t item : {kNameOkItem, kNameCancelItem, kModeButtonItem}) MoveItemBy(view, item, 0, dv);
    fLaidOutAdvanced = fAdvanced;
  }
  SetItemTextResource(view, kModeButtonItem, fAdvanced ? 110 : 111, kDialogTexts);
  fPageWidth = 378;
  fPageHeight = static_cast<int16_t>(fAdvanced ? 220 : 120);
  if (TWindow* window = GetWindow()) window->SetSize(fPageWidth, fPageHeight, true, false);
  sAdvanced = fAdvanced;
}

void TNewUserBibleNameDlg::DoItemHit(int16_t item, const QuorvaEvent& event) {
  if (item == kModeButtonItem) {
    fAdvanced = !fAdvanced;
    LayoutWindow();
    return;
  }
  if (item == kBookNamesButtonItem) {
    TGetFileInfoMgr chooser(1);
    chooser.AddFileType(3);
    TFile* chosen = nullptr;
    if (chooser.AskForFiles(1, 23, 7, "") && chooser.GetFile(1, chosen) && chosen != nullptr) {
      DisposeTFile(fBookNamesFile);
      fBookNamesFile = chosen;
      SetItemTextW(ItemView(), kBookNamesButtonItem, chosen->fName);
    } else {
      SetItemTextResource(ItemView(), kBookNamesButtonItem, 144, kDialogTexts);
    }
    return;
  }
  TUserFileNameDlg::DoItemHit(item, event);
}

bool TNewUserBibleNameDlg::AcceptDialog() {
  if (!TUserFileNameDlg::AcceptDialog()) return false;
  if (TProtoProg* app = TheProtoProg()) app->PostCommandEvent(kNameUserBible);
  return true;
}

void TNewUserBibleNameDlg::StoreResult() {
  TUserFileNameDlg::StoreResult();
  TQuorvaView* view = ItemView();
  sVersification = GetItemValue(view, kVersificationPopupItem);
  if (sVersification > 1) {
    std::string display, abbreviation;
    GetItemTextWAsMac(view, kVersificationPopupItem, display);
    if (GetModuleDisplayName(display, 1, abbreviation)) gSaveImportRec.fVersificationName = abbreviation;
  }
  gSaveImportRec.fFileName = UserBibleFileName(gSaveImportRec.fFileName);
  gSaveImportRec.fBookNamesFile = fBookNamesFile;
  fBookNamesFile = nullptr;  // the import record holds it now
  if (GetItemValue(view, kArabicBoxItem) != 0) gSaveImportRec.fLanguage = 7;
}

// ---- a new notes file ----

bool BeginNewUserNotesFile(TDocument* owner, bool quiet) {
  std::vector<std::u16string> names = gUserNotesNamesHook ? gUserNotesNamesHook() : std::vector<std::u16string>();
  if (static_cast<int32_t>(names.size()) >= kMaxUserNotesFiles) {
    ShowAlertDetailW(kNamingAlerts, 89, 90, u"100");
    return false;
  }
  const bool firstTime = names.empty() || (names.size() == 1 && NamedLike(names[0], u"Sample notes"));
  if (!firstTime && !quiet && !ConfirmW(kNameQuestionList, 12, u"")) return false;
  ResetSaveImportRec();
  gSaveImportRec.fOwnerDocument = owner;
  gSaveImportRec.fOwnerIsToolSearch = owner != nullptr && owner->GetDocKind() == 6;
  if (firstTime && owner != nullptr) {
    std::u16string entry, translated;
    GetListString(kNamingPromptList, 99, entry);
    LocalizeString(entry, 1, translated);
    gSaveImportRec.fFileName = translated;
    gLastNameDialogKind = kNameUserNotes;
    CreateUserNotesFile(translated, owner);
    return true;
  }
  TUserFileNameDlg::Open(kNameUserNotes, u"");
  return true;
}
