// The instant details of the hit-graph view: what lies under the mouse, in
// the fonts of its languages, written into the details verse.

#include <algorithm>
#include <string>

#include "documents/export/single_verse.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "foundation/text_sizes_colours.h"
#include "foundation/typed_arrays.h"
#include "framework/services/module_titles.h"
#include "modules/text/ref_list.h"
#include "modules/text/text_list.h"
#include "modules/text/version.h"
#include "modules/tools/article_titles.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/tool_refs.h"
#include "platform/data/dictionary.h"
#include "platform/fonts/script_fonts.h"
#include "platform/fonts/system_font.h"
#include "search/analytics/graph/graph_data.h"
#include "search/analytics/graph/graph_doc.h"
#include "search/analytics/graph/graph_doc_controls.h"
#include "search/analytics/graph/graph_doc_view.h"
#include "search/analytics/graph/graph_hit_tests.h"
#include "search/analytics/graph/graph_labels.h"
#include "search/analytics/graph/graph_layout.h"
#include "search/analytics/graph/graph_points.h"
#include "search/analytics/graph/graph_search_text.h"
#include "search/analytics/search_results.h"
#include "settings/records/analysis_display_rec.h"

namespace {

bool DetailsInside(const Rect& r, Point p) { return p.h >= r.left && p.h < r.right && p.v >= r.top && p.v < r.bottom; }

// The graph shows something a hover can point at.
bool DetailsGraphHasData(const TNewGraphDoc& doc) {
  const TGraphPoints* points = doc.Graph()->Points();
  if (points == nullptr) return false;
  const int32_t shown = FirstPlotWithPoints(points->fPlotKeys, points->fPlots);
  const TPtsGroupRec* plot = points->Plot(std::max(shown, 1));
  return plot != nullptr && plot->fNumPoints > 1;
}

// Right-to-left languages show their characters reversed.
bool DetailsRightToLeft(int16_t language) { return language == 3 || language == 6 || language == 7 || language == 8; }

std::string DetailsLabel(const TStrArray* labels, int32_t n) {
  if (labels == nullptr || n < 1 || n > labels->Count()) return {};
  return labels->Get(n);
}

// Characters in reverse order (code points for UTF-8 text).
std::string DetailsReversed(const std::string& text, bool utf8) {
  if (!utf8) return std::string(text.rbegin(), text.rend());
  std::u16string wide = AnsiToUStr(text);
  std::u16string out;
  out.reserve(wide.size());
  for (size_t i = wide.size(); i > 0; --i) {
    const char16_t c = wide[i - 1];
    // A surrogate pair keeps its order.
    if (c >= 0xDC00 && c <= 0xDFFF && i >= 2 && wide[i - 2] >= 0xD800 && wide[i - 2] <= 0xDBFF) {
      out.push_back(wide[i - 2]);
      out.push_back(c);
      --i;
    } else {
      out.push_back(c);
    }
  }
  return UStrToAnsi(out);
}

// The font and size a language's texts take in the details: the language's
// own family at the instant-details size (the interface font for the
// interface language and for Unicode text, which needs no legacy family).
void DetailsFont(int16_t language, bool unicode, std::string& font, int16_t& size) {
  int32_t base = 12;
  GetFontSizeForStep(static_cast<int32_t>(GetIntSetting(kSettingInstantFontSize)), base);
  bool rightToLeft = false;
  std::string family;
  GetLanguageFontAndSize(language, static_cast<int16_t>(base), false, size, family, rightToLeft);
  if (language <= 1 || unicode) {
    GetSystemFontName(font);
  } else {
    font = family;
  }
}

void DetailsAppend(TSingleVerse& verse, const std::string& text, bool utf8, int16_t language, bool unicodeFont) {
  if (text.empty()) return;
  std::string font;
  int16_t size = 12;
  DetailsFont(language, unicodeFont, font, size);
  // Right-to-left texts come already reversed: the run is not marked to be turned again.
  verse.AppendStyledStringMarked(text, font, utf8, false, false, 0, size);
}

}  // namespace

bool TNewGraphDocView::FillInstantDetails(Point p, TSingleVerse& verse, TDictionary* results) {
  if (fDoc == nullptr || JobRunning()) return false;
  Rect content;
  GetGraphContent(content);
  if (!DetailsInside(content, p)) return false;
  verse.Clear();
  if (!DetailsGraphHasData(*fDoc)) return false;
  const int16_t kind = fDoc->Kind();
  const TGraphData& graph = *fDoc->Graph();
  const TSearchResults* searched = fDoc->fSearchResults.get();
  if (kind == kGraphAlongText || kind == kGraphAlongTextByItem) {
    if (graph.fModule == nullptr || searched == nullptr) return false;
    const int32_t hit = PlotPositionAt(p);
    if (hit < 1) return false;
    std::string text;
    int16_t language = 1;
    bool utf8 = false;
    if (auto* tool = dynamic_cast<THelpsVersion*>(graph.fModule); tool != nullptr) {
      // A tool's hit is named by the title of the article that holds it.
      const THelpsRefList* hits = searched->fToolRefList.get();
      if (hits == nullptr || hit > hits->GetCount()) return false;
      const int32_t perArticle = std::max(hits->Multiplier(), 1);
      bool err = false;
      GetArticleTitle(tool, static_cast<int32_t>(hits->RefAt(hit) / perArticle), text, err, language);
      if (err) return false;
      utf8 = tool->IsUnicode();
    } else {
      auto* module = dynamic_cast<TProtoVersion*>(graph.fModule);
      if (module == nullptr || searched->fRefList == nullptr || hit > searched->fRefList->GetCount()) return false;
      module->GetVerseRefText(static_cast<int16_t>(searched->fRefList->RefAt(hit)), text);
    }
    if (text.empty()) return false;
    // The reference in the interface font, at the size of its language.
    std::string font;
    int16_t size = 12;
    DetailsFont(language, true, font, size);
    verse.fHasUTF8Chars = utf8;
    verse.AppendStyledStringMarked(text, font, utf8, false, false, 0, size);
  } else if (kind == kGraphBarChart || kind == kGraphPieChart) {
    int32_t item = 0;
    int32_t plot = 0;
    if (kind == kGraphBarChart && Render() != nullptr)
      HitTestWordChart(*Render(), graph, item, plot, p);
    else if (kind == kGraphPieChart)
      HitTestPie(graph, item, plot, p);
    const TGraphPoints* points = graph.Points();
    if (item < 1 || points == nullptr) return false;
    const TPtsGroupRec* group = points->Plot(std::max(plot, 1));
    if (group == nullptr || group->fPoints == nullptr || item > group->fPoints->Count()) return false;
    const int32_t countClass = fDoc->Class();
    int16_t language = 1;
    bool unicode = false;
    GetClassLanguage(countClass, searched, language, unicode);
    verse.fHasUTF8Chars = unicode;
    const TGraphicsDisplayRec* display = graph.fDisplay.get();
    const std::u16string value =
        GraphDetailValue(kind, display != nullptr && display->normalizehits,
                         display != nullptr && display->showpercentage, countClass, group->fPoints->GetX(item),
                         group->fPoints->GetValue(item));
    const bool itemUnicode = points->fBarIsUnicode != nullptr && item <= points->fBarIsUnicode->Count() &&
                             points->fBarIsUnicode->Get(item);
    std::string itemText = DetailsLabel(points->fBarLabels1.get(), item);
    bool itemUtf8 = itemUnicode;
    if (countClass == kGraphByModuleClass) {
      // Modules are named by their full titles.
      std::u16string title;
      if (GetModuleTitleW(itemUnicode ? AnsiToUStr(itemText) : MacRomanToUStr(itemText), title) && !title.empty()) {
        itemText = UStrToAnsi(title);
        itemUtf8 = true;
      }
    }
    const bool rightToLeft = DetailsRightToLeft(language);
    if (rightToLeft) itemText = DetailsReversed(itemText, itemUtf8);
    DetailsAppend(verse, itemText.empty() ? itemText : itemText + " ", itemUtf8, language, unicode);
    if (!rightToLeft) {
      std::string gloss = DetailsLabel(points->fBarLabels3.get(), item);
      if (!gloss.empty()) {
        // Hebrew key numbers gloss in Hebrew, the others in Greek.
        const bool hebrew = !itemText.empty() && itemText[0] == 'H';
        if (hebrew) gloss = DetailsReversed(gloss + " ", itemUnicode);
        if (gloss.back() != ' ') gloss += ' ';
        DetailsAppend(verse, gloss, itemUnicode, hebrew ? int16_t{3} : int16_t{2}, unicode);
      }
      const std::string second = DetailsLabel(points->fBarLabels2.get(), item);
      if (!second.empty()) DetailsAppend(verse, second + " ", itemUnicode, language, unicode);
    }
    DetailsAppend(verse, "(" + UStrToAnsi(value) + ")", true, 1, true);
  } else {
    return false;
  }
  if (verse.fNumChars <= 0) return false;
  if (results != nullptr) SetDictionaryBoolean(results, u"instantDetails.didUpdate BOOLEAN", true);
  return true;
}

void TNewGraphDocView::UpdateInstantDetails(TDictionary* params, TObj* details, intptr_t arg, TDictionary* results) {
  (void)params;
  (void)arg;
  if (auto* verse = dynamic_cast<TSingleVerse*>(details)) FillInstantDetails(fHoverPoint, *verse, results);
}

std::u16string TNewGraphDocView::DetailsAt(Point p) {
  if (fDoc == nullptr) return {};
  if (BandItemAt(p) != 0) return BandHelpAt(p);
  if (JobRunning()) return {};
  TSingleVerse verse;
  if (!FillInstantDetails(p, verse, nullptr)) return {};
  return verse.fHasUTF8Chars ? AnsiToUStr(verse.Text()) : MacRomanToUStr(verse.Text());
}
