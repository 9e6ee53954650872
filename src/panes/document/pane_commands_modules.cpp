// A pane with alternative modules moves to the one that holds the verse it
// is asked to show, and takes that module's script font.

#include <algorithm>

#include "foundation/typed_arrays.h"
#include "modules/text/ref_list.h"
#include "modules/text/version.h"
#include "panes/core/pane_procedures.h"
#include "panes/core/proto_pane.h"
#include "panes/core/proto_pane_doc.h"
#include "panes/document/pane_commands.h"
#include "settings/records/pane_display_rec.h"
#include "text/user/text_group.h"
#include "text/user/user_text_utils.h"

namespace {

constexpr int16_t kMixedLanguage = 10;

int16_t ScriptOf(int16_t language) { return language == kMixedLanguage ? 2 : language; }

// How many size steps a script's letters need beyond Latin ones.
int16_t ScriptSizeSteps(int16_t language) {
  switch (language) {
    case 3:
    case 8: return 3;
    case 6:
    case 7: return 4;
    default: return 0;
  }
}

int16_t ClampStep(int32_t step) { return static_cast<int16_t>(std::clamp(step, 1, 19)); }

// Whether the text has the verse at index of the list's text.
bool TextHoldsVerse(const TVersion* listText, const TVersion* text, int32_t verse) {
  if (listText == nullptr || text == nullptr) return false;
  bool ok = false;
  TVersion::ConvertVerseBetweenTexts(listText, text, verse, ok);
  return ok;
}

// Where a text's verse table starts in the book numbering: a text that begins
// earlier ranks first.
int32_t TextStartValue(const TVersion* text) { return text != nullptr ? text->fBookNumberBase : 0; }

}  // namespace

void ApplyScriptFontChange(TPaneDisplayRec& display, int16_t oldLanguage, int16_t newLanguage,
                           const std::string& defaultFont, bool separateRefSize) {
  const int16_t oldScript = ScriptOf(oldLanguage);
  const int16_t newScript = ScriptOf(newLanguage);
  if (oldScript == 1 && newScript != 1) display.basefont = display.font;
  if (newLanguage == kMixedLanguage) {
    display.font = "Orthane";
  } else {
    switch (newLanguage) {
      case 2: display.font = "Corvessa"; break;
      case 3: display.font = "Tamberin"; break;
      case 6: display.font = "Qubrith"; break;
      case 7: display.font = "Fennari"; break;
      case 8: display.font = "Tobrenn"; break;
      default:
        if (oldScript != 1) display.font = !display.basefont.empty() ? display.basefont : defaultFont;
        break;
    }
  }
  if (oldLanguage == newLanguage) return;
  const int32_t delta = ScriptSizeSteps(newLanguage) - ScriptSizeSteps(oldLanguage);
  display.size = ClampStep(display.size + delta);
  if (separateRefSize) display.refsize = ClampStep(display.refsize + delta);
}

void ApplyPaneScriptFont(TProtoPane* pane, TProtoVersion* oldModule) {
  if (pane == nullptr || pane->fModule == nullptr || pane->GetDisplayRec() == nullptr) return;
  const int16_t newLanguage = pane->fModule->fLang;
  std::string defaultFont;
  int16_t size = 0;
  bool rightToLeft = false;
  GetDefaultScriptFont(newLanguage, defaultFont, size, rightToLeft);
  if (ScriptOf(newLanguage) == 1) defaultFont = TPaneDisplayRec().font;
  ApplyScriptFontChange(*pane->GetDisplayRec(), oldModule != nullptr ? oldModule->fLang : 1, newLanguage,
                        defaultFont, !pane->fModule->IsToolModule());
}

void SwitchPaneModuleForVerse(int32_t unit, TProtoPane* pane, TProtoPaneDoc* document, bool& switched) {
  switched = false;
  if (pane == nullptr || document == nullptr || pane->fModule == nullptr || pane->fDualModules == nullptr ||
      pane->fDualModules->Count() == 0)
    return;
  auto* list = dynamic_cast<TProtoRefList*>(document->GetRefList());
  if (list == nullptr) return;
  const int32_t verse = static_cast<int32_t>(list->GetRef(unit, false));
  // Verse indexes of a text run from -32766; 0 is no reference.
  if (verse == 0) return;
  auto* listText = dynamic_cast<TVersion*>(list->fModule);
  TProtoVersion* own = pane->fModule;
  TProtoVersion* candidate = nullptr;
  int32_t position = 0;
  bool ownHolds = false;
  bool ranksBefore = false;
  if (own->IsToolModule()) {
    int32_t ownOrder = 0;
    int32_t bestOrder = 0;
    auto holds = gPaneCommandHooks.toolHasVerse;
    ownHolds = holds != nullptr && holds(own, listText, verse, ownOrder);
    for (int32_t n = 1; holds != nullptr && n <= pane->fDualModules->Count(); ++n) {
      auto* tool = dynamic_cast<TProtoVersion*>(pane->fDualModules->Get(n));
      int32_t order = 0;
      if (tool == nullptr || !tool->IsToolModule() || !holds(tool, listText, verse, order)) continue;
      if (candidate == nullptr || order < bestOrder) {
        candidate = tool;
        bestOrder = order;
        position = n;
      }
    }
    ranksBefore = candidate != nullptr && bestOrder < ownOrder;
  } else {
    auto* ownText = dynamic_cast<TVersion*>(own);
    ownHolds = TextHoldsVerse(listText, ownText, verse);
    for (int32_t n = 1; n <= pane->fDualModules->Count(); ++n) {
      auto* text = dynamic_cast<TVersion*>(pane->fDualModules->Get(n));
      if (text == nullptr || text->IsToolModule() || !TextHoldsVerse(listText, text, verse)) continue;
      candidate = text;
      position = n;
      break;
    }
    ranksBefore = candidate != nullptr && TextStartValue(dynamic_cast<TVersion*>(candidate)) < TextStartValue(ownText);
  }
  if (candidate == nullptr || (ownHolds && !ranksBefore)) return;

  // The rows of the old module go; the pane rebuilds them from the new one.
  if (TUserTextGrp* text = pane->GetPaneText()) text->RemoveRows(text->RowCount(), true);
  pane->fDualModules->Delete(position);
  pane->fDualModules->Add(own);
  SetPaneModule(pane, candidate);
  if (pane->GetPaneKind() == kTextPane) {
    ApplyPaneScriptFont(pane, own);
    UpdatePaneTextFont(pane);
  }
  switched = true;
}
