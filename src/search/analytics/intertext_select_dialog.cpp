#include "search/analytics/intertext_select_dialog.h"

#include <algorithm>
#include <cstdlib>

#include "foundation/debug_log.h"
#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "foundation/typed_arrays.h"
#include "framework/documents/document.h"
#include "framework/documents/item_operations.h"
#include "framework/modules/module_icons.h"
#include "framework/services/module_titles.h"
#include "modules/entry/module_entry.h"
#include "modules/text/version.h"
#include "modules/wordmaps/word_map_list.h"
#include "platform/data/dialog_items.h"
#include "platform/menus/menus.h"
#include "search/analytics/element_texts.h"
#include "search/intertext/hit_word_links.h"
#include "search/tab/stat_info.h"
#include "settings/records/display_rec.h"
#include "windows/search/word_stats.h"

namespace {

constexpr int32_t kWordSlots = 6;
constexpr int32_t kLexicalCounterpartClass = 1000;
constexpr int32_t kInflectedCounterpartClass = 1001;
constexpr int32_t kLexicalBase = 1100;
constexpr int32_t kInflectedBase = 1200;
// Slots 1..6 are the search's words; extra texts come after them.
constexpr int32_t kExtraBase = 6;
constexpr int32_t kLastExtra = 32;

// Radio titles: untagged texts count words (inflected) or key numbers
// (lexical); tagged ones inflected forms or lemmas.
constexpr int16_t kUntaggedInflectedTitle = 1;
constexpr int16_t kUntaggedLexicalTitle = 2;
constexpr int16_t kTaggedLexicalTitle = 3;
constexpr int16_t kTaggedInflectedTitle = 4;

bool Offered(const std::vector<std::u16string>& words, const std::u16string& text) {
  return std::find(words.begin(), words.end(), text) != words.end();
}

}  // namespace

// ---- The program's texts ----

TIntertextSources ProgramIntertextSources() {
  TIntertextSources sources;
  // The aligned text the tally counts the 1000/1001 classes by: the first
  // word-map partner that opens.
  sources.counterpart = [](const std::string& module, bool) -> std::string {
    // Texts no word map pairs are not opened to learn that.
    std::vector<std::string> partners;
    if (module.empty() || !GetWordMapPartnerNames(module, partners)) return {};
    TVersion* text = GetTextModule(module, 0);
    if (text == nullptr) return {};
    AnalysisModuleRec rec;
    FillAnalysisModuleRec(text, 0, rec);
    return rec.fAlignedModuleName;
  };
  sources.extraSources = [](const std::string& module) { return WordMapPartnersOf(module); };
  sources.title = [](const std::u16string& name) {
    std::u16string title;
    return GetModuleTitleW(name, title) ? title : name;
  };
  sources.tagged = [](const std::u16string& shownTitle) {
    std::string name;
    GetModuleDisplayName(UStrToMacRoman(shownTitle), 1, name);
    int32_t index = 0;
    FindModuleIndex(GetModuleNameList(1), name, false, index);
    TVInfoArray* infos = GetVersionInfoList(1);
    const TVersionTypeRec* info = infos != nullptr && index > 0 ? infos->GetInfo(index) : nullptr;
    return info != nullptr && (info->fVFlags & 1) != 0;
  };
  return sources;
}

// ---- The entries ----

TIntertextWords IntertextWordsOf(const TStatInfo* info) {
  TIntertextWords words;
  if (info == nullptr) return words;
  for (const auto& term : info->fTerms) {
    if (term == nullptr) continue;
    auto& elements = words.emplace_back();
    for (const auto& element : term->fStatistics) {
      auto& slots = elements.emplace_back(static_cast<size_t>(TStatWords::kLabelCount));
      if (element == nullptr) continue;
      for (int32_t slot = 1; slot <= TStatWords::kLabelCount; ++slot)
        slots[static_cast<size_t>(slot - 1)] = element->fElementLabels[static_cast<size_t>(slot)];
    }
  }
  return words;
}

bool IsSingleWordSearch(const TIntertextWords& words) {
  int32_t counted = 0;
  const std::u16string* last = nullptr;
  for (const auto& elements : words)
    for (const auto& slots : elements)
      for (const std::u16string& word : slots) {
        if (word.empty() || (last != nullptr && *last == word)) continue;
        last = &word;
        if (++counted >= 2) return false;
      }
  return counted == 1;
}

std::vector<TIntertextChoice> IntertextChoices(const TIntertextWords& words, int16_t element,
                                               const std::string& moduleName, bool hebrew,
                                               const TIntertextSources& sources) {
  std::vector<TIntertextChoice> choices;
  std::vector<std::u16string> offered;
  auto shown = [&sources](const std::u16string& name) { return sources.title ? sources.title(name) : name; };
  if (element > 0 || IsSingleWordSearch(words)) {
    for (const auto& elements : words) {
      // One element (of the terms that have it), or every element.
      size_t first = 0;
      size_t end = elements.size();
      if (element > 0) {
        if (elements.size() < static_cast<size_t>(element)) continue;
        first = static_cast<size_t>(element - 1);
        end = first + 1;
      }
      for (size_t e = first; e < end; ++e) {
        const auto& slots = elements[e];
        for (size_t slot = 0; slot < slots.size() && slot < static_cast<size_t>(kWordSlots); ++slot) {
          if (slots[slot].empty()) break;
          choices.push_back(TIntertextChoice{shown(slots[slot]), static_cast<int32_t>(slot + 1)});
          offered.push_back(slots[slot]);
        }
      }
    }
  }
  const std::string counterpart = sources.counterpart ? sources.counterpart(moduleName, hebrew) : std::string();
  if (!counterpart.empty() && !Offered(offered, MacRomanToUStr(counterpart))) {
    if (!choices.empty()) choices.push_back(TIntertextChoice{u"-", 0});
    choices.push_back(TIntertextChoice{shown(MacRomanToUStr(counterpart)), kIntertextCounterpartCode});
    offered.push_back(MacRomanToUStr(counterpart));
  }
  if (element > 0 && sources.extraSources) {
    const std::vector<std::string> extra = sources.extraSources(moduleName);
    bool separated = false;
    for (size_t k = 0; k < extra.size() && k < static_cast<size_t>(kLastExtra); ++k) {
      const std::u16string name = MacRomanToUStr(extra[k]);
      if (name.empty() || Offered(offered, name)) continue;
      if (!separated && !choices.empty()) choices.push_back(TIntertextChoice{u"-", 0});
      separated = true;
      choices.push_back(TIntertextChoice{shown(name), -static_cast<int32_t>(k + 1)});
    }
  }
  return choices;
}

int32_t IntertextCodeOfClass(int32_t c, bool& lexical) {
  lexical = false;
  if (c == kLexicalCounterpartClass) {
    lexical = true;
    return kIntertextCounterpartCode;
  }
  if (c == kInflectedCounterpartClass) return kIntertextCounterpartCode;
  if (c >= kLexicalBase && c <= kLexicalBase + kExtraBase + kLastExtra) {
    lexical = true;
    return c <= kLexicalBase + kExtraBase ? c - kLexicalBase : -(c - kLexicalBase - kExtraBase);
  }
  if (c >= kInflectedBase && c <= kInflectedBase + kExtraBase + kLastExtra)
    return c <= kInflectedBase + kExtraBase ? c - kInflectedBase : -(c - kInflectedBase - kExtraBase);
  return 0;
}

int32_t IntertextClassOfCode(int32_t code, bool lexical) {
  if (code == kIntertextCounterpartCode) return lexical ? kLexicalCounterpartClass : kInflectedCounterpartClass;
  const int32_t base = lexical ? kLexicalBase : kInflectedBase;
  if (code < 0) return -code + kExtraBase + base;
  return code + base;
}

// ---- The dialog ----

TIntertextSelectDlg::TIntertextSelectDlg(TDocument* owner, int32_t initialClass, int16_t element, int16_t tag,
                                         TStatInfo* searchInfo, const std::string& moduleName, bool hebrew)
    : TDialogDoc(nullptr, kIntertextDialogDitl),
      fOwner(owner),
      fElement(element),
      fTag(tag),
      fModuleName(moduleName),
      fSearchInfo(searchInfo),
      fSearchWords(IntertextWordsOf(searchInfo)),
      fChoiceCodes(new TLongIntArray()),
      fHebrew(hebrew),
      fInitialClass(initialClass),
      fSources(ProgramIntertextSources()) {}

TIntertextSelectDlg::~TIntertextSelectDlg() {
  delete fChoiceCodes;
  fChoiceCodes = nullptr;
}

TIntertextSelectDlg* TIntertextSelectDlg::Create(TDocument* owner, int32_t initialClass, int16_t element, int16_t tag,
                                                 TStatInfo* searchInfo, const std::string& moduleName, bool hebrew,
                                                 const TIntertextSources* sources) {
  auto* dialog = new TIntertextSelectDlg(owner, initialClass, element, tag, searchInfo, moduleName, hebrew);
  if (sources != nullptr) dialog->fSources = *sources;
  TDialogOpening how;
  how.owner = owner;
  how.titleList = kIntertextTitleList;
  how.titleIndex = kIntertextTitleIndex;
  how.show = false;
  OpenDialogDoc(dialog, how);
  dialog->SelectInitialClass();
  dialog->ShowWindow();
  WriteDebugLog("Intertext dialog opened: " + std::to_string(dialog->fChoiceCodes->Count()) + " entries: " +
                dialog->fEntriesShown + ", class " + std::to_string(initialClass));
  return dialog;
}

void TIntertextSelectDlg::SelectInitialClass() {
  TQuorvaView* view = ItemView();
  bool lexical = false;
  const int32_t code = IntertextCodeOfClass(fInitialClass, lexical);
  RebuildItemMenu(view, kIntertextTextPopupItem, 0);
  int32_t entry = 1;
  for (int32_t n = 1; n <= fChoiceCodes->Count(); ++n) {
    if (code != 0 && fChoiceCodes->Get(n) == code) {
      entry = n;
      break;
    }
  }
  SetItemValue(view, kIntertextTextPopupItem, entry);
  SetItemValue(view, kIntertextLexicalItem, lexical ? 1 : 0);
  SetItemValue(view, kIntertextInflectedItem, lexical ? 0 : 1);
  SetRadioTitles();
}

void TIntertextSelectDlg::AdjustItemInfo(int16_t item, TControlItemInfo* info) {
  if (info == nullptr) return;
  switch (item) {
    case kIntertextTextPopupItem: info->fName = "textPopup"; return;
    case kIntertextInflectedItem:
    case kIntertextLexicalItem:
      info->fName = item == kIntertextInflectedItem ? "inflectRadio" : "lexRadio";
      if (auto* radio = dynamic_cast<TRadioButtonItemInfo*>(info)) radio->fRadioGroupItem = kIntertextFormsGroupItem;
      return;
    case kIntertextPromptItem:
      if (auto* prompt = dynamic_cast<TStaticTextItemInfo*>(info)) {
        prompt->fSmall = true;
        prompt->fFitToText = true;
      }
      return;
    default: TDialogDoc::AdjustItemInfo(item, info); return;
  }
}

void TIntertextSelectDlg::FillItemMenu(int16_t item, TMenu* menu) {
  if (item != kIntertextTextPopupItem || menu == nullptr) {
    TDialogDoc::FillItemMenu(item, menu);
    return;
  }
  fChoiceCodes->Clear();
  fEntriesShown.clear();
  for (const TIntertextChoice& choice : IntertextChoices(fSearchWords, fElement, fModuleName, fHebrew, fSources)) {
    AppendMenuItemW(menu, choice.text);
    fChoiceCodes->Add(choice.code);
    fEntriesShown += (fEntriesShown.empty() ? "" : " | ") + UStrToAnsi(choice.text);
  }
}

void TIntertextSelectDlg::DoItemHit(int16_t item, const QuorvaEvent& event) {
  switch (item) {
    case kIntertextOkItem: CloseDialog(false); return;
    case kIntertextCancelItem: CloseDialog(true); return;
    case kIntertextTextPopupItem: SetRadioTitles(); return;
    default: TDialogDoc::DoItemHit(item, event); return;
  }
}

void TIntertextSelectDlg::SetRadioTitles() {
  TQuorvaView* view = ItemView();
  std::u16string chosen;
  GetItemTextW(view, kIntertextTextPopupItem, chosen);
  const bool tagged = !chosen.empty() && fSources.tagged && fSources.tagged(chosen);
  SetItemTextResource(view, kIntertextInflectedItem, tagged ? kTaggedInflectedTitle : kUntaggedInflectedTitle,
                      kIntertextRadioList);
  SetItemTextResource(view, kIntertextLexicalItem, tagged ? kTaggedLexicalTitle : kUntaggedLexicalTitle,
                      kIntertextRadioList);
}

int32_t TIntertextSelectDlg::ChosenClass() {
  TQuorvaView* view = ItemView();
  const bool lexical = GetItemValue(view, kIntertextLexicalItem) == 1;
  const int32_t entry = GetItemValue(view, kIntertextTextPopupItem);
  const int32_t code = entry >= 1 && entry <= fChoiceCodes->Count() ? fChoiceCodes->Get(entry) : 0;
  return IntertextClassOfCode(code, lexical);
}

bool TIntertextSelectDlg::AcceptDialog() {
  const int32_t chosen = ChosenClass();
  WriteDebugLog("Intertext dialog answered: class " + std::to_string(chosen));
  fAnswered = true;
  if (fOwner != nullptr)
    fOwner->HandleActionResponse(knDoActionAfterIntertextDialog,
                                 {TActionArg(int32_t{fElement}), TActionArg(int32_t{fTag}), TActionArg(chosen)});
  return true;
}

void TIntertextSelectDlg::AnswerCancelled() {
  if (fAnswered) return;
  fAnswered = true;
  WriteDebugLog("Intertext dialog cancelled");
  if (fOwner != nullptr)
    fOwner->HandleActionResponse(knIntertextDialogCancelled, {TActionArg(int32_t{fElement}), TActionArg(int32_t{fTag})});
}

void TIntertextSelectDlg::CloseDialog(bool cancelled) {
  if (cancelled) AnswerCancelled();
  TDialogDoc::CloseDialog(cancelled);
}

bool TIntertextSelectDlg::CanClose() {
  AnswerCancelled();
  return TDialogDoc::CanClose();
}
