#include "panes/navigation/tool_links.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "foundation/record.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/text_convert.h"
#include "framework/application/application.h"
#include "framework/services/help_records.h"
#include "framework/target/proto_pane_application.h"
#include "modules/text/ref_list.h"
#include "modules/tools/helps_display_list.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/tool_answers.h"
#include "modules/tools/tool_records.h"
#include "panes/core/pane_procedures.h"
#include "panes/core/pane_text_elements.h"
#include "panes/core/proto_pane.h"
#include "panes/core/proto_pane_doc.h"
#include "panes/core/proto_pane_view.h"
#include "panes/document/text_pane_view.h"
#include "panes/navigation/goto_doc.h"
#include "panes/text/run_styles.h"
#include "panes/web/link_opener.h"
#include "panes/web/media_doc.h"
#include "platform/fonts/system_font.h"
#include "platform/services/alert_utils.h"
#include "platform/text/text_services.h"
#include "platform/windows/cursors.h"
#include "text/layout/text_object.h"
#include "text/records/text_records.h"
#include "text/user/text_group.h"
#include "text/user/text_rows.h"

TToolLinkHooks gToolLinkHooks;

namespace {

constexpr int16_t kToolSearchDocKind = 6;
constexpr char kBlankFieldFont[] = "Quorvandel";

bool IsPictureKind(int32_t absKind) { return absKind >= kToolLinkFirstPicture && absKind <= kToolLinkLastPicture; }

TProtoPaneApplication* PaneApp() { return dynamic_cast<TProtoPaneApplication*>(gApplication); }

THelpsVersion* AsTool(TProtoVersion* module) { return dynamic_cast<THelpsVersion*>(module); }

void TrimLinkBlanks(std::string& text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.back())) text.pop_back();
  size_t at = 0;
  while (at < text.size() && blank(text[at])) ++at;
  text.erase(0, at);
}

std::u16string LinkTextToUStr(TProtoVersion* module, const std::string& text) {
  return module != nullptr && module->IsUnicode() ? AnsiToUStr(text) : MacRomanToUStr(text);
}

int32_t SelectionStartOf(TProtoPane* pane) {
  TUserTextGrp* text = pane != nullptr ? pane->GetPaneText() : nullptr;
  return text != nullptr ? text->fSelStartOffset : 0;
}

bool PaneHasSelection(TProtoPane* pane) {
  TUserTextGrp* text = pane != nullptr ? pane->GetPaneText() : nullptr;
  return text != nullptr && text->fHasSelection &&
         (text->fSelStartVerse != text->fSelEndVerse || text->fSelStartOffset != text->fSelEndOffset);
}

// The link of a tool pane or a horizontal tool pane under the press: the
// text pane view remembers its kind only, so the link is read again there.
bool OpenPaneToolLink(TProtoPaneView* view, int16_t linkKind) {
  TProtoPane* pane = view != nullptr ? view->GetPane() : nullptr;
  if (pane == nullptr || pane->fDoc == nullptr) return false;
  TUserTextGrp* text = pane->GetPaneText();
  int16_t kind = 0;
  int32_t range = 0, record = 0, start = 0;
  const PointF at{static_cast<float>(view->fMouseDownPoint.h), static_cast<float>(view->fMouseDownPoint.v)};
  if (!FindHyperAtPoint(at, text, false, kind, range, record, start) || kind != linkKind) return false;
  const int32_t third = ToolLinkTypeIndexAt(text, at, kind, start);
  const int32_t context = IsHorizToolPane(pane) ? kToolLinkTextWindowContext : kToolLinkToolWindowContext;
  HandleToolHyperlinkClick(kind, context, third, pane->fModule, pane->fDoc, pane, start, 0,
                           pane->GetCurrentIndex(), range);
  return true;
}

}  // namespace

int32_t ToolLinkTypeIndexAt(TUserTextGrp* paneText, PointF p, int16_t kind, int32_t start) {
  if (paneText == nullptr) return 0;
  // The row the link was found in: the first reaching below the point.
  TProtoTextElem* element = nullptr;
  for (int32_t n = 1; n <= paneText->RowCount() && element == nullptr; ++n) {
    TMultiText* row = paneText->Row(n);
    if (row != nullptr && paneText->RowTop(n) + static_cast<float>(row->fHeight) > p.v) {
      element = dynamic_cast<TProtoTextElem*>(row);
      if (element == nullptr) return 0;
    }
  }
  if (element == nullptr || element->fHypers == nullptr) return 0;
  const THyperArray& hypers = *element->fHypers;
  for (int32_t n = 1; n <= hypers.GetCount(); ++n)
    if (hypers.GetStartChar(n) == start && hypers.GetHyperType(n) == kind) return hypers.GetTypeIndex(n);
  return 0;
}

bool ClickOpensTextBrowser() {
  const bool setting = GetIntSetting(kSettingClickOpenTextBrowser) == 2;
  return IsShiftKeyDown() ? !setting : setting;
}

bool GetToolLinkText(TProtoVersion* module, int32_t n, std::string& text) {
  text.clear();
  THelpsVersion* tool = AsTool(module);
  if (tool == nullptr || tool->fDisplayList == nullptr) return false;
  THelpsDisplayList& list = *tool->fDisplayList;
  if (n < 1 || n > list.fLinkTargetCount) return false;
  list.GetLinkTarget(n, text);
  return true;
}

void HandleToolHyperlinkClick(int16_t kind, int32_t context, int32_t third, TProtoVersion* module,
                              TProtoPaneDoc* doc, TProtoPane* pane, int32_t first, int32_t scrollArg,
                              int32_t pressedUnit, int32_t second) {
  if (auto* goTo = dynamic_cast<TGoToDoc*>(doc); goTo != nullptr && gToolLinkHooks.closeBlankEditor != nullptr)
    gToolLinkHooks.closeBlankEditor(goTo);

  if (kind >= kToolLinkLowestUnitKind && kind <= 0) {
    int32_t n = second;
    if (module != nullptr) n = std::min(n, module->GetNumUnits());
    if (n == pressedUnit && doc != nullptr) doc->ScrollPaneToUnit(pane, scrollArg, n);
    return;
  }
  TProtoPaneApplication* app = PaneApp();
  const int32_t absKind = std::abs(static_cast<int32_t>(kind));
  switch (absKind) {
    case kToolLinkBlank:
      OpenBlankAnswerField(doc, pane, 0, 0, first, third);
      return;
    case kToolLinkMedia:
      OpenToolMediaLink(second, third, pane, module);
      return;
    case kToolLinkWeb: {
      std::string text;
      if (!GetToolLinkText(module, second, text)) {
        ErrorBeep();
        return;
      }
      TrimLinkBlanks(text);
      if (!text.empty()) OpenLinkURL(LinkTextToUStr(module, text), module, true);
      return;
    }
    case kToolLinkOtherTool: {
      bool opened = false;
      if (ClickOpensTextBrowser() && app != nullptr) {
        TWrapInt link(second);
        opened = app->OpenSelectionLink(&link, doc, module);
      }
      if (!opened) OpenToolEntryLink(second, doc, module);
      return;
    }
    case kToolLinkTable:
      if (context == kToolLinkTextWindowContext) {
        // The tool's rows from the selection start, in a (recycling) table window.
        if (app != nullptr)
          app->ShowSearchHits(module, pane, third,
                              static_cast<int16_t>(std::clamp<int32_t>(SelectionStartOf(pane), 0, 32767)));
      } else {
        ShowListAlert(kToolLinkAlertList, kTableOutsideTextWindowAlert, u"");
      }
      return;
    default: break;
  }
  if (IsPictureKind(absKind)) {
    int32_t n = 0;
    if (absKind <= 2011) n = kind > 0 ? SelectionStartOf(pane) : second;
    if (context > 1 && kind < 0) n = 0;
    // The picture number is read from the pane's tool; the context rides along.
    TWrapInt contextValue(context);
    if (app != nullptr) app->OpenSearchResult(doc, nullptr, third, n, "", pane, &contextValue);
    return;
  }
  if (PaneHasSelection(pane) || app == nullptr) return;
  if (ClickOpensTextBrowser())
    app->ShowSelectionInText(doc, pane, kind);
  else
    app->ShowSelectionInTool(doc, pane, kind);
}

void OpenToolMediaLink(int32_t n, int32_t mediaKind, TProtoPane* pane, TProtoVersion* module) {
  std::string link;
  if (!GetToolLinkText(module, n, link)) {
    ErrorBeep();
    return;
  }
  std::string copy = link;
  int32_t seconds = 0;
  SplitMediaStartTime(copy, seconds);
  // Names of the module resolve only inside its folder; anything else that is
  // no web address is unusable.
  std::string fullPath;
  const bool web = IsHttpText(copy);
  if (copy.empty() || (!web && ResolveModuleLink(LinkTextToUStr(module, copy), module, fullPath) != kModuleLinkFound)) {
    ErrorBeep();
    return;
  }
  switch (mediaKind) {
    case kToolMediaSound:
      if (web || !PlayMediaFile(fullPath)) ErrorBeep();
      break;
    case kToolMediaAudio:
    case kToolMediaVideo:
      if (IsControlKeyDown()) {
        // A resolved file goes by its full path: a bare name would reach the
        // system with no folder.
        OpenLinkURL(web ? LinkTextToUStr(module, link) : AnsiToUStr(fullPath), nullptr, true);
      } else {
        OpenMediaWindow(link, pane, module, mediaKind == kToolMediaVideo);
      }
      break;
    case kToolMediaWebPage: OpenLinkURL(MacRomanToUStr(link), module, false); break;
    default: break;
  }
}

void OpenToolEntryLink(int32_t n, TProtoPaneDoc* doc, TProtoVersion* module) {
  std::string link, toolName, reference, extra;
  if (!GetToolLinkText(module, n, link) || link.empty()) {
    ErrorBeep();
    return;
  }
  SplitToolLinkTarget(link, toolName, reference, extra);
  if (toolName.empty() || reference.empty()) {
    ErrorBeep();
    return;
  }
  auto* app = dynamic_cast<TApplication*>(gApplication);
  if (app == nullptr) return;
  intptr_t unused = 0;
  const bool userTool = module != nullptr && module->IsUserModule();
  app->OpenToolEntry(userTool ? 1 : 0, LinkTextToUStr(module, toolName), unused, LinkTextToUStr(module, reference),
                     LinkTextToUStr(module, extra), u"");
}

// ---- the answer field over a blank ----

int32_t GetElementOffsetInRow(TMultiText* row, int32_t n) {
  int32_t offset = 0;
  if (row == nullptr) return 0;
  for (int32_t c = 1; c < n && c <= row->fTextCount; ++c)
    if (TText* text = row->Text(c)) offset += text->fLength + 1;
  return offset;
}

bool FindElementRow(TUserTextGrp* paneText, const TText* element, TMultiText*& row, int32_t& index) {
  row = nullptr;
  index = 0;
  if (paneText == nullptr || element == nullptr) return false;
  for (int32_t r = 1; r <= paneText->RowCount(); ++r) {
    TMultiText* candidate = paneText->Row(r);
    if (candidate == nullptr) continue;
    for (int32_t c = 1; c <= candidate->fTextCount; ++c) {
      if (candidate->Text(c) == element) {
        row = candidate;
        index = c;
        return true;
      }
    }
  }
  return false;
}

bool FindToolPaneOfText(TProtoPaneDoc* doc, const TUserTextGrp* paneText, TProtoPane*& pane) {
  pane = nullptr;
  if (doc == nullptr || paneText == nullptr) return false;
  for (int32_t n = 1; n <= doc->GetPaneCount(); ++n) {
    TProtoPane* candidate = doc->GetPane(n);
    if (candidate == nullptr) continue;
    if ((candidate->GetPaneKind() == kToolPane || IsHorizToolPane(candidate)) && candidate->GetPaneText() == paneText) {
      pane = candidate;
      return true;
    }
  }
  return false;
}

void GetBlankKey(TMultiText* row, TProtoPaneDoc* doc, int32_t& unitKey, int32_t& position) {
  unitKey = 0;
  if (row == nullptr) return;
  // The last unit that starts at or before the position holds it.
  int32_t holder = 1, start = 0;
  const int32_t units = std::max<int32_t>(row->fVerseCount, 1);
  for (int32_t i = 1; i <= units; ++i) {
    const int32_t unitStart =
        row->fIndex != nullptr && i <= row->fIndex->GetPairCount() ? row->fIndex->VerseStartChar(i) : 0;
    if (i > 1 && unitStart > position) break;
    holder = i;
    start = i == 1 ? 0 : unitStart;
  }
  unitKey = row->fFirstVerse + holder - 1;
  position -= start;
  if (doc != nullptr && doc->GetDocKind() == kToolSearchDocKind) {
    if (auto* list = dynamic_cast<TProtoRefList*>(doc->GetRefList()); list != nullptr)
      unitKey = static_cast<int32_t>(list->GetRef(unitKey, true));
  }
}

Rect BlankFieldRect(int32_t placementMode, PointF p, float blankWidth, float blankHeight, float lineHeight,
                    float descentLeading, float extraSpace, float extraHeight, float spaceWidth, int32_t paneRight) {
  const int32_t below = RoundHalfAway(0.06 * lineHeight + 0.3);
  int32_t left = 0, right = 0, top = 0, bottom = 0;
  if (placementMode == 1) {
    left = RoundHalfAway(p.h);
    right = RoundHalfAway(p.h + blankWidth + spaceWidth);
    bottom = RoundHalfAway(p.v - extraSpace + extraHeight) + below;
    top = bottom - RoundHalfAway(lineHeight);
  } else {
    left = RoundHalfAway(p.h + spaceWidth);
    right = std::min(RoundHalfAway(p.h + blankWidth + spaceWidth), paneRight - 25);
    bottom = RoundHalfAway(p.v - descentLeading) + below;
    top = bottom - RoundHalfAway(blankHeight);
  }
  left += RoundHalfAway(0.04 * lineHeight + 0.3);
  return Rect{static_cast<int16_t>(top), static_cast<int16_t>(left), static_cast<int16_t>(bottom),
              static_cast<int16_t>(right)};
}

void OpenBlankAnswerField(TProtoPaneDoc* doc, TProtoPane* pane, int32_t elementIndex, int32_t row, int32_t position,
                          int32_t placementMode) {
  auto* goTo = dynamic_cast<TGoToDoc*>(doc);
  THelpsVersion* tool = pane != nullptr ? AsTool(pane->fModule) : nullptr;
  TUserTextGrp* paneText = pane != nullptr ? pane->GetPaneText() : nullptr;
  if (goTo == nullptr || tool == nullptr || paneText == nullptr) return;
  TMultiText* theRow = paneText->Row(row == 0 ? paneText->fCurrentRow : row);
  const int32_t index = row == 0 ? std::max<int32_t>(paneText->fCurrentColumn, 1) : elementIndex;
  TText* element = theRow != nullptr ? theRow->Text(index) : nullptr;
  if (element == nullptr) return;
  const int32_t offset = GetElementOffsetInRow(theRow, index);
  const int32_t rowPosition = row == 0 ? position : position + offset;
  const int32_t at = rowPosition - offset;
  if (at < 0 || at + 1 > element->fLength) return;

  // The blank's characters: from its link's start to the link's end.
  int32_t stop = at + 1;
  if (auto* links = dynamic_cast<TProtoTextElem*>(theRow); links != nullptr && links->fHypers != nullptr) {
    for (int32_t n = 1; n <= links->fHypers->GetCount(); ++n)
      if (links->fHypers->GetHyperType(n) == kToolLinkBlank && links->fHypers->GetStartChar(n) == rowPosition)
        stop = std::min(links->fHypers->GetStopChar(n) - offset, element->fLength);
  }
  element->UpdateLayout();
  const PointF from = element->CharToPoint(at + 1, false);
  const PointF to = element->CharToPoint(stop, true);
  const float width = to.h - from.h;
  if (width <= 0) return;

  const float size = paneText->fFontSize > 0 ? paneText->fFontSize : 12;
  float ascent = 0, descent = 0, leading = 0;
  GetFontMetrics(kBlankFieldFont, 0, ascent, descent, leading, size);
  const float lineHeight = static_cast<float>(RoundHalfAway(ascent + descent + leading));
  const float extraSpace = element->fLineSpacing * lineHeight / 200.0f;
  const float extraHeight = static_cast<float>(RoundHalfAway(lineHeight * element->fLineSpacing * 0.5 / 100));
  // A no-break space of the field's font.
  const float spaceWidth = size / 4.0f;
  const PointF p{from.h + element->fDestRect.left, from.v + element->fDestRect.top - extraSpace};
  Rect frame{};
  pane->GetPaneFrame(frame);
  const Rect field = BlankFieldRect(placementMode, p, width, lineHeight, lineHeight, descent + leading, extraSpace,
                                    extraHeight, spaceWidth, frame.right - frame.left);

  int32_t unitKey = 0, unitPosition = rowPosition;
  GetBlankKey(theRow, doc, unitKey, unitPosition);
  // Key 0 stands for no open blank: a unit the window's list lacks opens none.
  if (unitKey == 0) return;
  goTo->fBlankFontSize = static_cast<int16_t>(RoundHalfAway(size));
  goTo->fOpenBlank = unitKey;
  goTo->fOpenBlankPosition = unitPosition;

  std::string answer;
  bool found = false;
  if (gToolLinkHooks.readBlankAnswer != nullptr) {
    found = gToolLinkHooks.readBlankAnswer(pane, unitKey, unitPosition, answer);
  } else if (TToolBlanks* store = tool->GetAnswers()) {
    found = store->GetAnswer(unitKey, unitPosition, answer);
  }
  if (!found) answer.clear();
  if (gToolLinkHooks.showBlankField != nullptr) gToolLinkHooks.showBlankField(goTo, field, answer);
}

void InstallToolLinkHooks() { gTextPaneViewHooks.openToolLink = OpenPaneToolLink; }
