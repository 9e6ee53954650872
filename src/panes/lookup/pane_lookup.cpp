#include "panes/lookup/pane_lookup.h"

#include <vector>

#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/typed_arrays.h"
#include "framework/application/application.h"
#include "framework/documents/item_operations.h"
#include "framework/services/module_titles.h"
#include "framework/target/proto_pane_application.h"
#include "modules/text/version.h"
#include "panes/core/proto_pane.h"
#include "panes/core/proto_pane_doc.h"
#include "panes/lookup/book_lists.h"
#include "panes/lookup/lookup_tools.h"
#include "panes/lookup/related_texts.h"
#include "platform/data/dictionary.h"
#include "platform/services/alert_utils.h"
#include "settings/lists/interlinear_sets.h"
#include "settings/records/pane_display_rec.h"

namespace {

TProtoPaneApplication* PaneApplication() { return dynamic_cast<TProtoPaneApplication*>(TheApplication()); }

bool IsRightToLeftLanguage(int16_t language) { return language == 3 || language == 6 || language == 7 || language == 8; }

bool IsHorizontalKind(int32_t kind) {
  return kind == kHorizToolPane || kind == kHorizNotesPane || kind == kHorizParallelPane;
}
bool IsGraphicPaneKind(int32_t kind) {
  return kind == kSyntaxTreePane || kind == kDiagramPane || kind == kInfoPane || kind == kAlignmentPane;
}

TProtoVersion* MainTextOf(TProtoPaneDoc* document) {
  return document != nullptr ? dynamic_cast<TProtoVersion*>(document->GetVersion()) : nullptr;
}

std::vector<std::string> DualModuleNames(const TProtoPane* pane) {
  std::vector<std::string> names;
  if (pane->fDualModules == nullptr) return names;
  for (int32_t n = 1; n <= pane->fDualModules->Count(); ++n)
    if (auto* module = dynamic_cast<TProtoVersion*>(pane->fDualModules->Get(n))) names.push_back(module->GetModuleName());
  return names;
}

std::vector<TComparePane> ComparePanesOf(TProtoPaneDoc* document) {
  std::vector<TComparePane> panes;
  for (int32_t n = 1; n <= document->GetPaneCount(); ++n) {
    TProtoPane* pane = document->GetPane(n);
    TComparePane facts;
    const auto* text = pane != nullptr ? dynamic_cast<const TVersion*>(pane->fModule) : nullptr;
    facts.followingText = pane != nullptr && pane->GetPaneKind() == kTextPane && IsFollowingTextPane(document, pane);
    if (text != nullptr) {
      facts.text = text->GetModuleName();
      facts.hasDisplayList = text->fHasDisplayList;
      facts.corpus = text->fCorpus;
      facts.language = text->fLang;
      facts.rightToLeft = IsRightToLeftLanguage(text->fLang);
    }
    panes.push_back(facts);
  }
  return panes;
}

}  // namespace

void ChooseLookupTool(TDocument* document, TProtoPane* pane, bool reference, bool hebrewKey, bool preferLanguage,
                      bool referenceByLanguage, bool shift, TPaneLookupChoice& choice) {
  choice.found = false;
  choice.reference = false;
  choice.tool.clear();
  auto* paneDoc = dynamic_cast<TProtoPaneDoc*>(document);
  const bool given = pane != nullptr;
  if (!given && paneDoc != nullptr) {
    pane = paneDoc->GetCurrentPane();
    const TProtoVersion* mainText = MainTextOf(paneDoc);
    if (pane != nullptr && pane->GetPaneKind() != kAlignmentPane && (mainText == nullptr || pane->fModule != mainText))
      pane = nullptr;
  }
  if (pane == nullptr || pane->fModule == nullptr) return;
  TProtoVersion* module = pane->fModule;
  TProtoPaneApplication* app = PaneApplication();

  TLookupSubject subject = LookupSubjectOfText(module, reference);
  if (!given) {
    bool unusable = false;
    subject.reference = app != nullptr && app->GetSelectionReference(document, module, unusable);
    if (unusable) {
      ShowListAlertMac(kLookupAlertList, kLookupReferenceAlert, std::string());
      choice.start = -1;
      return;
    }
    if (subject.reference && (module->IsToolModule() || pane->GetPaneKind() == kHorizToolPane)) return;
    if (!subject.reference) {
      bool first = false, second = false;
      subject.keyed = app != nullptr && app->GetSelectionSearchText(document, first, second);
      if (!subject.keyed) {
        int16_t language = 1;
        bool fileFlag = false;
        if (app == nullptr || !app->GetSelectionEntry(document, language, fileFlag)) return;
        subject.language = language;
      }
    }
  }
  subject.hebrewKey = hebrewKey;
  subject.preferLanguage = preferLanguage;
  subject.referenceByLanguage = referenceByLanguage;
  subject.shift = shift;
  if (const TPaneDisplayRec* display = pane->GetDisplayRec()) subject.amplifyOverride = display->amplifyoverride;

  TLookupChoice tool;
  tool.start = choice.start;
  tool.keyFallback = choice.keyFallback;
  ChooseLookupToolFrom(subject, InstalledLookupTools(), tool);
  choice.found = tool.found;
  choice.keyFallback = tool.keyFallback;
  choice.start = tool.start;
  choice.tool = tool.tool;
  choice.reference = subject.reference;
}

void ResolveInterlinearModules(TProtoPane* pane, TInterlinearSlots& slots) {
  slots.fill(nullptr);
  if (pane != nullptr && pane->fInterlinear != nullptr) ResolveInterlinearModules(*pane->fInterlinear, slots);
}

void LoadInterlinearSettings(TProtoPane* pane, TInterlinearSlots& slots) {
  slots.fill(nullptr);
  if (pane == nullptr || pane->fInterlinear == nullptr) return;
  LoadInterlinearSettings(pane->fModule, SavedInterlinearSetData(), *pane->fInterlinear, slots);
}

void ReorderInterlinearRows(TProtoPane* pane, TInterlinearSlots& slots) {
  slots.fill(nullptr);
  if (pane == nullptr || pane->fInterlinear == nullptr) return;
  std::vector<std::string> items;
  if (TQuorvaView* view = pane->GetView()) {
    const int32_t count = GetItemMaximum(view, kPaneInterlinearItem);
    for (int32_t n = 1; n <= count; ++n) {
      std::string text;
      GetItemMenuItemText(view, kPaneInterlinearItem, n, text);
      items.push_back(text);
    }
  }
  const auto savedSets = static_cast<int32_t>(SavedInterlinearSetData().size());
  ReorderInterlinearRows(InterlinearPopupModuleItems(items, savedSets), *pane->fInterlinear, slots);
}

namespace {

// The related texts or tools of a text or horizontal tool pane; false when
// the pane has none to look for.
bool CollectRelatedModules(TProtoPane* pane, TRelatedModuleLists& lists) {
  const int32_t kind = pane->GetPaneKind();
  if (kind != kTextPane && kind != kHorizToolPane) return false;
  TProtoVersion* mainText = MainTextOf(pane->GetDoc());
  TProtoVersion* module = pane->fModule;
  if (module == nullptr || mainText == nullptr || module == mainText) return false;
  if (kind == kTextPane) {
    TIntArray corpora;
    CollectCorporaOf(mainText, corpora);
    CollectRelatedTexts(module->GetModuleName(), DualModuleNames(pane), mainText->GetModuleName(), mainText->fCorpus,
                        &corpora, InstalledRelatedTexts(), lists);
  } else {
    CollectNamedReferenceTools(NamedReferenceTools(module), module->GetModuleName(), DualModuleNames(pane),
                               InstalledReferenceTools(), lists);
  }
  return true;
}

}  // namespace

bool HasRelatedModules(TProtoPane* pane) {
  if (pane == nullptr) return false;
  if (pane->fDualModules != nullptr && pane->fDualModules->Count() > 0) return true;
  TRelatedModuleLists lists;
  return CollectRelatedModules(pane, lists) && !lists.Empty();
}

std::vector<std::string> CombinedTextCandidates(TProtoPane* pane, int16_t group) {
  TRelatedModuleLists lists;
  if (pane == nullptr || !CollectRelatedModules(pane, lists)) return {};
  switch (group) {
    case 2: return lists.greek;
    case 3: return lists.hebrew;
    case 4: return lists.language1;
    case 5: return lists.otherCorpora;
    default: return {};
  }
}

void UpdateRelatedModulesButton(TProtoPane* pane) {
  if (pane != nullptr && pane->GetView() != nullptr)
    ShowItem(pane->GetView(), kPaneDualTextItem, HasRelatedModules(pane));
}

bool IsFollowingTextPane(TProtoPaneDoc* document, TProtoPane* pane) {
  if (document == nullptr || pane == nullptr) return false;
  const int32_t kind = pane->GetPaneKind();
  return !IsHorizontalKind(kind) && !IsGraphicPaneKind(kind) && document->CanSyncPane(pane);
}

namespace {

bool PartnerOf(TProtoPane* pane, TProtoPane*& partner, bool mainTextOnly) {
  partner = nullptr;
  TProtoPaneDoc* document = pane != nullptr ? pane->GetDoc() : nullptr;
  const int32_t self = document != nullptr ? document->GetPaneIndex(pane) : 0;
  if (self < 1) return false;
  const TProtoVersion* mainText = MainTextOf(document);
  const auto* main = dynamic_cast<const TVersion*>(mainText);
  const std::string mainName = mainText != nullptr ? mainText->GetModuleName() : std::string();
  const bool mainHasList = main != nullptr && main->fHasDisplayList;
  const std::vector<TComparePane> panes = ComparePanesOf(document);
  size_t found = 0;
  const bool ok =
      mainTextOnly
          ? FindMainTextPartnerIn(panes, static_cast<size_t>(self - 1), mainName, mainHasList, found)
          : FindComparePartnerIn(panes, static_cast<size_t>(self - 1),
                                 static_cast<int32_t>(GetIntSetting(kSettingDiffDisplayType)), mainName, mainHasList,
                                 found);
  if (ok) partner = document->GetPane(static_cast<int32_t>(found + 1));
  return partner != nullptr;
}

}  // namespace

bool FindMainTextPartner(TProtoPane* pane, TProtoPane*& partner) { return PartnerOf(pane, partner, true); }

bool FindComparePartner(TProtoPane* pane, TProtoPane*& partner) { return PartnerOf(pane, partner, false); }
