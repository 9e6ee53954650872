#include "windows/browser/text_browser_links.h"

#include <memory>
#include <vector>

#include "app/commands/new_windows.h"
#include "documents/entry/entry_doc.h"
#include "framework/documents/document.h"
#include "foundation/record.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/string_access.h"
#include "framework/services/help_records.h"
#include "modules/entry/module_entry.h"
#include "modules/text/word_group.h"
#include "modules/tools/tool_records.h"
#include "panes/navigation/tool_links.h"
#include "panes/textwindow/pane_doc.h"
#include "text/user/error_record.h"
#include "modules/text/ref_list.h"
#include "modules/text/version.h"
#include "modules/tools/helps_display_list.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/tool_fields.h"
#include "modules/utilities/module_codes.h"
#include "panes/core/proto_pane.h"
#include "panes/core/proto_pane_doc.h"
#include "platform/text/text_services.h"
#include "text/user/text_group.h"
#include "windows/browser/text_browser_export.h"
#include "windows/browser/text_browser_opening.h"
#include "windows/lists/list_windows.h"
#include "windows/lists/verses_doc.h"

namespace {

THelpsVersion* PaneTool(TDocument* document, TProtoPane* pane) {
  if (pane != nullptr)
    if (auto* tool = dynamic_cast<THelpsVersion*>(pane->fModule)) return tool;
  return document != nullptr ? dynamic_cast<THelpsVersion*>(document->GetVersion()) : nullptr;
}

const TProtoRefList* PaneUnits(TDocument* document, TProtoPane* pane) {
  TProtoRefList* list = nullptr;
  if (pane != nullptr) pane->GetRefList(list);
  auto* entry = dynamic_cast<TEntryDoc*>(document);
  if (list == nullptr && entry != nullptr) list = dynamic_cast<TProtoRefList*>(entry->GetRefList());
  return list;
}

}  // namespace

TBrowserLinkRange ToolLinkRangeAt(THelpsVersion* tool, const TProtoRefList* units, int32_t unit, int32_t start,
                                  int32_t end, int32_t type) {
  TBrowserLinkRange none;
  TScriptureList* verses = ToolScriptureList(tool, type);
  if (verses == nullptr || tool->fDisplayList == nullptr) return none;
  const bool wholeTool = units == nullptr || units->fEntireModule;
  if (!wholeTool && (unit < 1 || unit > units->GetCount())) return none;
  const int64_t ref = wholeTool ? int64_t{unit} - kRefBase : units->Item(unit);
  THyperArray* read = nullptr;
  bool err = false;
  tool->fDisplayList->ReadEntryHypers(read, ref, err);
  std::unique_ptr<THyperArray> links(read);
  if (err || links == nullptr) return none;
  std::vector<TBrowserHyperlink> found;
  for (int32_t n = 1; n <= links->GetCount(); ++n) {
    int32_t linkStart = 0, linkStop = 0, linkType = 0, range = 0, item = 0;
    links->GetRecord(n, linkStart, linkStop, linkType, range, item);
    if (linkType != type || linkStop < start || linkStart > end) continue;
    int16_t book = 0, verse = 0;
    if (!verses->GetRecord(item, book, verse)) continue;
    found.push_back({book, verse, range});
  }
  return BrowserLinkRange(found);
}

bool ShowHyperlinksInTextBrowser(TDocument* document, TProtoPane* pane, int32_t hyperlinkType, bool skip) {
  TUserTextGrp* text = pane != nullptr ? pane->GetPaneText() : nullptr;
  THelpsVersion* tool = PaneTool(document, pane);
  if (skip || text == nullptr || tool == nullptr) {
    ErrorBeep();
    return false;
  }
  TBrowserLinkRange range = ToolLinkRangeAt(tool, PaneUnits(document, pane), text->fSelStartVerse,
                                            text->fSelStartOffset, text->fSelEndOffset, hyperlinkType);
  switch (RouteBrowserLinks(range)) {
    case EBrowserLinkRoute::kNothing:
      ErrorBeep();
      return false;
    case EBrowserLinkRoute::kTextWindow:
      return ShowLinksInTextWindow(document, pane, hyperlinkType);
    case EBrowserLinkRoute::kBrowser: break;
  }
  TVersion* main = GetDefaultTextModule();
  int32_t verse = 0;
  bool failed = true;
  if (main != nullptr)
    main->VerseFromRefRecord(TRefListInfoRec(static_cast<int16_t>(range.book), static_cast<int16_t>(range.verse)),
                             verse, failed);
  if (failed || verse == 0) {
    ErrorBeep();
    return false;
  }
  ShowRangeInTextBrowser(document, main, verse, range.count);
  return true;
}

bool ShowHyperlinksInVerseList(TDocument* document, TProtoPane* pane, int32_t hyperlinkType) {
  if (hyperlinkType <= 0) return false;
  if (ShowToolLinksInRecyclingList(document, hyperlinkType) != nullptr) return true;
  TVersion* main = GetDefaultTextModule();
  if (main == nullptr) return false;
  // The verse list collects the links of the source's selection itself.
  return TVersesDoc::Open(main, document, hyperlinkType, "", "", false, true, false, false) != nullptr;
}

bool OpenVerseLinkInTextBrowser(int32_t link, TDocument* document, TProtoVersion* tool) {
  std::string target, module, field, rest;
  if (!GetToolLinkText(tool, link, target) || target.empty()) return false;
  SplitToolLinkTarget(target, module, field, rest);
  // Only verse links: "[Text, V, reference]".
  std::string reference;
  if (EqualStrLoose(field, "V")) reference = rest;
  else if (EqualStrLoose(rest, "V")) reference = field;
  if (module.empty() || reference.empty()) return false;
  TProtoVersion* text = gPaneDocHooks.openText != nullptr ? gPaneDocHooks.openText(module)
                                                          : GetTextModule(module, kOpenMayLocate);
  if (text == nullptr) return false;
  TVsGroupArray ranges;
  bool err = false;
  TError error(nullptr, 0, false);
  text->ParseReferences(reference, ranges, err, false, false, error);
  if (err || ranges.GetRangeCount() != 1) return false;
  const int32_t first = ranges.GetFirstVerse(1);
  const int32_t count = BrowserRangeCount(ranges.GetLastVerse(1) - first + 1);
  const std::string group = text->fCorpus != 0 ? std::string() : GetStrSetting(kSettingBrowserTextGroup);
  if (!UpdateOpenBrowsers(text->fCorpus, count, first, document, text, group, nullptr, false))
    OpenNewBrowser(nullptr, text, first, count, group, nullptr, false);
  return true;
}

void InstallTextBrowserLinks() {
  gNewWindowHooks.verseLinkInTextBrowser = [](TObj* link, TDocument* document, TObj* module) {
    auto* number = dynamic_cast<TWrapInt*>(link);
    return number != nullptr && OpenVerseLinkInTextBrowser(number->fVal, document, dynamic_cast<TProtoVersion*>(module));
  };
  gNewWindowHooks.linksInTextBrowser = [](TDocument* document, TObj* pane, int32_t kind) {
    ShowHyperlinksInTextBrowser(document, dynamic_cast<TProtoPane*>(pane), kind, false);
  };
  gNewWindowHooks.linksInVerseList = [](TDocument* document, TObj* pane, int32_t kind) {
    ShowHyperlinksInVerseList(document, dynamic_cast<TProtoPane*>(pane), kind);
  };
}
