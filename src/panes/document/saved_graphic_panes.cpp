#include "panes/document/saved_graphic_panes.h"

#include <cstdint>

#include "modules/text/version.h"
#include "modules/wordmaps/word_map.h"
#include "modules/wordmaps/word_map_list.h"
#include "panes/alignment/alignment_pane.h"
#include "panes/document/saved_panes.h"
#include "panes/graphic/diagram_pane.h"
#include "panes/graphic/graphic_services.h"
#include "panes/graphic/info_pane.h"
#include "panes/graphic/info_sections.h"
#include "panes/syntaxtree/syntax_tree_pane.h"
#include "settings/texts/syntax_records.h"
#include "settings/records/pane_display_rec.h"
#include "settings/texts/tool_display_rec.h"

void CaptureGraphicPaneState(TProtoPane* pane, TPaneInfoRec& rec) {
  auto* graphic = dynamic_cast<TGraphicPane*>(pane);
  if (graphic == nullptr) return;
  rec.zoomStep = graphic->fZoomStep;
  rec.scrollOffset = static_cast<int16_t>(graphic->fVertOffset & 0xFFFF);
  if (auto* tree = dynamic_cast<TSyntaxTreePane*>(pane)) {
    rec.syntaxDatabase = tree->fSyntaxIndex;
    if (tree->fDisplay != nullptr) rec.syntaxStyle->Assign(*tree->fDisplay);
  } else if (auto* alignment = dynamic_cast<TAlignmentPane*>(pane)) {
    const std::vector<std::string> names = alignment->VersionNames();
    for (size_t n = 0; n < names.size() && n < kPaneInfoColumnCount; ++n)
      for (const TVersion* text : alignment->fTexts)
        if (text != nullptr && text->GetModuleName() == names[n]) rec.columnFlags[n] = 1;
  } else if (auto* info = dynamic_cast<TInfoPane*>(pane)) {
    std::vector<bool> expanded;
    for (const auto& section : info->Sections()) expanded.push_back(section.expanded);
    rec.openSections = static_cast<int16_t>(InfoMaskFromExpanded(expanded) & 0xFFFF);
    rec.infoFirstValue = static_cast<int16_t>(info->SectionStates()[0].limit);
    rec.infoSecondValue = static_cast<int16_t>(info->SectionStates()[1].limit);
    rec.item511Value = info->fWordListSort;
    rec.item512Value = info->fWordListType;
    rec.scrollOffset = 0;
  }
}

bool RestoreGraphicPane(TProtoPane* pane, const TPaneInfoRec& rec, TProtoVersion* module, double startPosition) {
  const double width = rec.secondShare;
  const double height = pane != nullptr ? pane->fHeightShare : 1.0;
  if (auto* tree = dynamic_cast<TSyntaxTreePane*>(pane)) {
    InitSyntaxTreePane(tree, rec.syntaxDatabase, module, true, rec.secondGroup, startPosition, width, height);
    const bool ownStyle = rec.syntaxStyle->graphsize != 0;
    RestoreSyntaxTreePane(tree, rec.zoomStep != 0 ? rec.zoomStep : tree->fZoomStep, rec.moduleName,
                          ownStyle ? rec.syntaxStyle.get() : nullptr, rec.scrollOffset);
    if (rec.syntaxDatabase != 0) tree->fSyntaxIndex = rec.syntaxDatabase;
    return true;
  }
  if (auto* diagram = dynamic_cast<TDiagramPane*>(pane)) {
    diagram->InitDiagramPane(module, rec.secondGroup, true, startPosition, width, height);
    if (rec.zoomStep != 0) diagram->fZoomStep = rec.zoomStep;
    // A step of 0 keeps the plain size.
    SetGraphicZoomForStep(rec.zoomStep, diagram);
    diagram->fVertOffset = rec.scrollOffset;
    diagram->fKeepOffset = true;
    return true;
  }
  if (auto* alignment = dynamic_cast<TAlignmentPane*>(pane)) {
    // The word map of that name, else the first one loaded.
    const std::vector<std::shared_ptr<TWordMap>> maps = GetLoadedWordMaps();
    std::shared_ptr<TWordMap> chosen = maps.empty() ? nullptr : maps.front();
    for (const auto& map : maps)
      if (map != nullptr && (map->fName3.empty() ? map->fName1 : map->fName3) == rec.moduleName) {
        chosen = map;
        break;
      }
    std::vector<bool> flags(kPaneInfoColumnCount, false);
    bool any = false;
    for (int32_t n = 0; n < kPaneInfoColumnCount; ++n) any |= (flags[static_cast<size_t>(n)] = rec.columnFlags[n] != 0);
    InitAlignmentPane(alignment, any ? &flags : nullptr, chosen, true, rec.secondGroup, startPosition, width, height);
    if (TPaneDisplayRec* display = alignment->GetDisplayRec()) display->Assign(*rec.verseDisplay);
    return true;
  }
  if (auto* info = dynamic_cast<TInfoPane*>(pane)) {
    info->InitInfoPane(true, rec.secondGroup, rec.item512Value, rec.item511Value, rec.infoSecondValue,
                       rec.infoFirstValue, static_cast<uint16_t>(rec.openSections), startPosition, width, height);
    if (TPaneDisplayRec* display = info->GetDisplayRec()) {
      display->Assign(*rec.toolDisplay);
    }
    if (rec.zoomStep != 0) info->fZoomStep = rec.zoomStep;
    return true;
  }
  return false;
}
