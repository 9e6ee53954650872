#include "panes/graphic/info_rows.h"

#include <algorithm>

#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "foundation/text_sizes_colours.h"
#include "framework/application/application.h"
#include "framework/modules/module_icons.h"
#include "framework/target/proto_pane_application.h"
#include "panes/core/proto_pane.h"
#include "panes/core/proto_pane_doc.h"
#include "platform/data/dictionary.h"
#include "platform/text/string_lists.h"
#include "platform/windows/view.h"
#include "modules/text/version.h"
#include "text/user/text_chars.h"
#include "panes/graphic/info_pane.h"
#include "panes/graphic/info_worker.h"

TInfoRowServices gInfoRowServices;

std::vector<TInfoDataRec*> InfoSectionRows(TGraphicPane* pane, int16_t section) {
  std::vector<TInfoDataRec*> rows;
  auto* info = dynamic_cast<TInfoPane*>(pane);
  if (info == nullptr || section < 1 || section > kInfoSectionCount) return rows;
  for (const TInfoRowBox& box : info->Sections()[section - 1].rows)
    if (box.rec != nullptr) rows.push_back(box.rec.get());
  return rows;
}

std::string JoinInfoReferences(const std::vector<std::string>& refs) {
  std::string out;
  for (const std::string& ref : refs) {
    if (!out.empty()) {
      const char last = out.back();
      out += (last >= '0' && last <= '9') ? "; " : " ";
    }
    out += ref;
  }
  return out;
}

std::u16string FormatInfoVerseDetails(const std::u16string& moduleName, const std::u16string& reference,
                                      const std::vector<std::u16string>& verses, int32_t furtherVerses) {
  std::u16string out = u"[" + moduleName + u"] " + reference;
  const size_t shown = std::min<size_t>(verses.size(), static_cast<size_t>(kInfoDetailsMoreVerses) + 1);
  for (size_t i = 0; i < shown; ++i) out += u" " + verses[i];
  if (furtherVerses > kInfoDetailsMoreVerses) out += u" ...";
  return out;
}

void TInfoDataRec::GetColor(RGBColor& color) const { GetThemeBkgrColor(12, true, color); }

void TCrossRefRec::GetColor(RGBColor& color) const {
  auto* info = dynamic_cast<TInfoPane*>(fPane);
  if (fLevel == 1 && info != nullptr)
    color = info->fLinkColor;
  else
    TInfoDataRec::GetColor(color);
}

TRecord* TCrossRefRec::Clone() const {
  auto* row = new TCrossRefRec(fPane);
  row->fRect = fRect;
  row->fLevel = fLevel;
  row->fVerse = fVerse;
  row->fFurtherVerses = fFurtherVerses;
  row->fModuleName = fModuleName;
  row->fRefText = fRefText;
  row->fDisplayText = fDisplayText;
  row->fSelected = fSelected;
  return row;
}

TRecord* TWordListRec::Clone() const {
  auto* row = new TWordListRec(fPane);
  row->fRect = fRect;
  std::copy(std::begin(fValues), std::end(fValues), std::begin(row->fValues));
  row->fWord = fWord;
  row->fLemma = fLemma;
  row->fThirdText = fThirdText;
  row->fUnicodeWord = fUnicodeWord;
  row->fScore = fScore;
  row->fVerseCount = fVerseCount;
  row->fWordNumber = fWordNumber;
  row->fNote = fNote;
  return row;
}

void TCrossRefRec::Click(const QuorvaEvent& event) {
  TProtoPaneApplication* app = GetPaneApplication();
  if (app == nullptr || fLevel != 1 || fModuleName.empty()) return;
  if (!event.control) {
    app->OpenTextAtReference(fModuleName, fRefText, nullptr);
    return;
  }
  std::vector<std::string> refs;
  for (TInfoDataRec* row : InfoSectionRows(fPane, kInfoCrossRefSection)) {
    auto* ref = dynamic_cast<TCrossRefRec*>(row);
    if (ref != nullptr && ref->fLevel == 1) refs.push_back(ref->fRefText);
  }
  if (refs.empty()) refs.push_back(fRefText);
  app->ShowVerses(fModuleName, JoinInfoReferences(refs), nullptr);
}

void TCrossRefRec::FillRowDetails(std::u16string& details, bool& ok, bool expanded, bool force) {
  details.clear();
  ok = false;
  if (fLevel != 1 || gInfoRowServices.readVerses == nullptr) return;
  // Read one verse past the shown ones only to know the listing is cut.
  const int32_t count = std::min(fFurtherVerses, kInfoDetailsMoreVerses) + 1;
  std::vector<std::u16string> verses;
  if (!gInfoRowServices.readVerses(fModuleName, fVerse, count, verses)) return;
  details = FormatInfoVerseDetails(InfoTitleToUnicode(fModuleName), InfoTitleToUnicode(fRefText), verses,
                                   fFurtherVerses);
  ok = true;
}

// ---- shared ----

namespace {

// Library item kinds a row opens in a new window.
constexpr int32_t kLinkedText = 1;
constexpr int32_t kLinkedTool = 10;
constexpr int16_t kTextsInfoSection = 5;

TProtoPaneDoc* DocOf(const TInfoDataRec& row) { return row.fPane != nullptr ? row.fPane->GetDoc() : nullptr; }

int32_t VerseOf(const TInfoDataRec& row) { return row.fPane != nullptr ? row.fPane->GetCurrentIndex() : 0; }

// The index of a text in the program's text list; 0 when it is not there.
int32_t TextListIndex(const std::string& name) {
  const TSortedStringArray* names = GetModuleNameList(1);
  int32_t index = 0;
  return names != nullptr && names->FindIndex(name, index) ? index : 0;
}

// The text the pane's document reads: its current pane's, else the first
// pane's that has one.
TVersion* DocumentText(TProtoPaneDoc* doc) {
  if (doc == nullptr) return nullptr;
  if (doc->fCurrentPane != nullptr)
    if (auto* text = dynamic_cast<TVersion*>(doc->fCurrentPane->fModule)) return text;
  for (int32_t i = 1; i <= doc->GetPaneCount(); ++i)
    if (TProtoPane* pane = doc->GetPane(i))
      if (auto* text = dynamic_cast<TVersion*>(pane->fModule)) return text;
  return nullptr;
}

std::string ListText(int16_t index) {
  std::string text;
  bool found = false;
  GetListStringUTF8(kInfoSearchTextsList, index, found, text);
  return text;
}

}  // namespace

// ---- module rows ----

void TRefsRec::CopyFrom(const TRefsRec& other) {
  fRect = other.fRect;
  fLink = other.fLink;
  fSection = other.fSection;
  fModuleName = other.fModuleName;
  fDisplayName = other.fDisplayName;
  fSecondText = other.fSecondText;
  fPictureNumber = other.fPictureNumber;
  fHasPicture = other.fHasPicture;
}

TRecord* TRefsRec::Clone() const {
  auto* row = new TRefsRec(fPane, fSection);
  row->CopyFrom(*this);
  return row;
}

void TRefsRec::Click(const QuorvaEvent& event) {
  if (fModuleName.empty() || fPane == nullptr) return;
  switch (fSection) {
    case 1:
    case 2:
    case 4:
    case kTextsInfoSection:
      if (event.control)
        OpenInLinkedWindow();
      else
        OpenInPane(event);
      return;
    case 3:
    case 11:
      if (gInfoRowServices.openToolForVerse != nullptr)
        gInfoRowServices.openToolForVerse(DocOf(*this), fModuleName, fSection, VerseOf(*this), true);
      return;
    case 6:
      if (event.shift)
        OpenInLinkedWindow();
      else if (gInfoRowServices.openToolForVerse != nullptr)
        gInfoRowServices.openToolForVerse(DocOf(*this), fModuleName, fSection, VerseOf(*this), false);
      return;
    default:
      return;
  }
}

void TRefsRec::OpenInLinkedWindow() {
  TApplication* app = TheApplication();
  if (app == nullptr) return;
  intptr_t result = 0;
  app->OpenLinkedItem(fSection == kTextsInfoSection ? kLinkedText : kLinkedTool, AnsiToUStr(fModuleName), result, u"");
  if (auto* opened = reinterpret_cast<TDocument*>(result)) opened->LinkTo(DocOf(*this));
}

void TRefsRec::OpenInPane(const QuorvaEvent& event) {
  TProtoPaneDoc* doc = DocOf(*this);
  if (doc == nullptr) return;
  const bool text = fSection == kTextsInfoSection;
  const int32_t kind = text ? kTextPane : kHorizToolPane;
  // Shift turns the setting round.
  const bool reuse = GetBoolSetting(kSettingDoNotReusePanesFromInfo) == event.shift;
  if (reuse) {
    for (int32_t i = 1; i <= doc->GetPaneCount(); ++i) {
      TProtoPane* pane = doc->GetPane(i);
      if (pane != nullptr && pane->fReuseFromInfo && pane->GetPaneKind() == kind) {
        pane->SetModule(fModuleName, &event);
        return;
      }
    }
  }
  TProtoPane* added = nullptr;
  bool ok = false;
  if (text) {
    const int32_t index = TextListIndex(fModuleName);
    if (index == 0) return;
    doc->AddPaneByIndex(index, kTextPane, added, true, true, ok);
  } else {
    doc->AddPaneByName(fModuleName, kHorizToolPane, added, !event.shift, true, ok);
  }
  if (reuse && ok && added != nullptr) added->fReuseFromInfo = true;
}

void TRefsRec::FillRowDetails(std::u16string& details, bool& ok, bool expanded, bool force) {
  details.clear();
  ok = gInfoRowServices.moduleDetails != nullptr && !fModuleName.empty() &&
       gInfoRowServices.moduleDetails(DocOf(*this), fModuleName, fSection, VerseOf(*this), expanded, details);
  if (!ok) details.clear();
}

// ---- topics, places and events ----

TRecord* TTopicRec::Clone() const {
  auto* row = new TTopicRec(fPane);
  row->fRect = fRect;
  row->fLevel = fLevel;
  row->fKind = fKind;
  row->fEntryValue = fEntryValue;
  row->fFirstText = fFirstText;
  row->fSecondText = fSecondText;
  row->fTitle = fTitle;
  row->fSecondName = fSecondName;
  row->fThirdName = fThirdName;
  row->fUnicodeTitle = fUnicodeTitle;
  row->fUnicodeSecondName = fUnicodeSecondName;
  row->fDisplayText = fDisplayText;
  row->fEntryFlag = fEntryFlag;
  return row;
}

std::string TTopicRec::SearchText() const {
  const std::string& more = !fFirstText.empty() ? fFirstText : fSecondText;
  return more.empty() ? fTitle : fTitle + "; " + more;
}

void TTopicRec::Click(const QuorvaEvent& event) {
  if (fLevel != 2) return;
  TApplication* app = TheApplication();
  if (app == nullptr) return;
  if (fKind == kInfoTopicPlace || fKind == kInfoTopicEvent) {
    std::vector<std::string> texts;
    if (event.control) {
      for (TInfoDataRec* row : InfoSectionRows(fPane, kInfoTopicSection)) {
        auto* topic = dynamic_cast<TTopicRec*>(row);
        if (topic != nullptr && topic->fLevel == 2 && topic->fKind == fKind) texts.push_back(topic->SearchText());
      }
    }
    if (texts.empty()) texts.push_back(SearchText());
    const EActionType query = fKind == kInfoTopicPlace ? knAtlasHasItemInString : knTimelineHasItemInString;
    std::u16string names;
    for (const std::string& text : texts) {
      TDictionary* params = new TDictionary();
      SetDictionaryString(params, u"utf.string Str", text);
      TDictionary* answer = dynamic_cast<TDictionary*>(
          reinterpret_cast<TObj*>(app->HandleActionResponse(query, TActionArgs{static_cast<TObj*>(params)})));
      FreeDictionary(params);
      bool exists = false;
      std::string found;
      if (answer != nullptr && GetDictionaryBooleanOK(answer, u"generic.exists BOOLEAN", exists) && exists &&
          GetDictionaryStringOK(answer, u"utf.string Str", found) && !found.empty()) {
        if (!names.empty()) names += u" ";
        names += AnsiToUStr(found);
      }
      FreeDictionary(answer);
    }
    if (names.empty()) return;
    if (fKind == kInfoTopicPlace)
      app->OpenAtlasPlace(0, names, u"");
    else
      app->OpenTimelineEvent(0, names);
    return;
  }
  TProtoPaneDoc* doc = DocOf(*this);
  if (event.shift) {
    const std::string tool = gInfoRowServices.topicTool != nullptr ? gInfoRowServices.topicTool(doc) : std::string();
    if (tool.empty()) return;
    std::string text = "[" + ListText(kInfoTopicSearchEntry) + " " + fTitle;
    if (!fSecondName.empty()) text += " (" + fSecondName + ")";
    text += "]";
    intptr_t result = 0;
    app->OpenToolEntry(0, AnsiToUStr(tool), result, AnsiToUStr(text), u"", u"");
    return;
  }
  if (TProtoPaneApplication* paneApp = GetPaneApplication()) {
    TTextChars search(false, false);
    search.Append(SearchText());
    paneApp->AmplifyToTool(doc, nullptr, &search, nullptr, 0, 0, 0, false, fThirdName);
  }
}

void TTopicRec::FillRowDetails(std::u16string& details, bool& ok, bool expanded, bool force) {
  details.clear();
  ok = false;
  if (!ShowsDetails() || gInfoRowServices.topicTool == nullptr || gInfoRowServices.moduleDetails == nullptr) return;
  const std::string tool = gInfoRowServices.topicTool(DocOf(*this));
  if (tool.empty()) return;
  ok = gInfoRowServices.moduleDetails(DocOf(*this), tool, kInfoTopicSection, fEntryValue, expanded, details);
  if (!ok) details.clear();
}

// ---- parallels ----

TRecord* TParallelRec::Clone() const {
  auto* row = new TParallelRec(fPane);
  row->fRect = fRect;
  row->fGroup = fGroup;
  row->fModuleName = fModuleName;
  row->fParallelModule = fParallelModule;
  row->fRefText = fRefText;
  row->fModuleTitle = fModuleTitle;
  row->fReference = fReference;
  row->fDisplayText = fDisplayText;
  return row;
}

int16_t TParallelRec::GetFontStyle() const {
  switch (GetLevel()) {
    case 1:
      return 4;
    case 2:
      return 2;
    default:
      return 1;
  }
}

std::u16string TParallelRec::GetText() const {
  switch (GetLevel()) {
    case 1:
      return fReference;
    case 2:
      return fDisplayText;
    default:
      return fModuleTitle;
  }
}

void TParallelRec::Click(const QuorvaEvent& event) {
  const int16_t level = GetLevel();
  if (level == 1) {
    if (TProtoPaneApplication* app = GetPaneApplication()) app->ShowVerses(fParallelModule, fRefText, nullptr);
    return;
  }
  TApplication* app = TheApplication();
  TProtoPaneDoc* doc = DocOf(*this);
  if (app == nullptr || doc == nullptr || gInfoRowServices.openParallel == nullptr) return;
  TObj* parallel = gInfoRowServices.openParallel(fParallelModule);
  if (parallel == nullptr) return;
  std::string text;
  if (level == 2) {
    text = std::to_string(fGroup);
  } else if (gInfoRowServices.parallelReference == nullptr ||
             !gInfoRowServices.parallelReference(parallel, doc, VerseOf(*this), text)) {
    text.clear();
  }
  if (text.empty()) return;
  auto* chars = new TTextChars(false, false);
  chars->Append(text);
  TDictionary* params = new TDictionary();
  SetDictionaryPointer(params, u"generic.document TDocument", static_cast<TObj*>(doc));
  SetDictionaryPointer(params, u"generic.module TProtoVersion", parallel);
  SetDictionaryPointer(params, u"generic.textChars TTextChars", static_cast<TObj*>(chars));
  if (level == 2) SetDictionaryLongInt(params, u"generic.wordGroup LONGINT", 1);
  app->HandleActionResponse(knHypertextParallelWindow, TActionArgs{static_cast<TObj*>(params)});
  FreeDictionary(params);
  delete chars;
}

void TParallelRec::FillRowDetails(std::u16string& details, bool& ok, bool expanded, bool force) {
  details.clear();
  ok = false;
  if (GetLevel() != 1 || gInfoRowServices.parallelGroups == nullptr) return;
  std::vector<std::pair<std::u16string, std::vector<std::u16string>>> groups;
  if (!gInfoRowServices.parallelGroups(fParallelModule, fRefText, groups)) return;
  details = u"[" + InfoTitleToUnicode(fParallelModule) + u"] ";
  int32_t shown = 0;
  bool cut = false;
  for (size_t g = 0; g < groups.size() && !cut; ++g) {
    if (g > 0) details += u"\r\r";
    details += groups[g].first;
    for (const std::u16string& verse : groups[g].second) {
      if (shown == kInfoDetailsMoreVerses + 1) {
        cut = true;
        break;
      }
      details += u" " + verse;
      ++shown;
    }
  }
  if (cut) details += u" ...";
  ok = true;
}

// ---- word list ----

void TWordListRec::Click(const QuorvaEvent& event) {
  TProtoPaneApplication* app = GetPaneApplication();
  TProtoPaneDoc* doc = DocOf(*this);
  if (app == nullptr || doc == nullptr || fWord.empty()) return;
  TVersion* text = DocumentText(doc);
  std::string search = fWord;
  auto* info = dynamic_cast<TInfoPane*>(fPane);
  if (text != nullptr && text->fHasWordTypes && info != nullptr && info->fWordListType == 2)
    search = "[" + ListText(kInfoWordTypeSearchEntry) + " " + fWord + "]";
  app->AmplifyToText(doc, text, 0, search, {});
}
