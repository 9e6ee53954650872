// The mouse on the syntax-tree view: the constituent or word under it, the
// instant details and highlighted words it stands for, the rectangles of a
// word another pane points at, and the right-click menu.

#include <algorithm>
#include <memory>
#include <string>

#include "documents/entry/entry_menus.h"
#include "documents/export/single_verse.h"
#include "foundation/text_convert.h"
#include "foundation/typed_arrays.h"
#include "framework/records/tutorial_events.h"
#include "modules/text/display_list.h"
#include "modules/text/ref_list.h"
#include "modules/text/version.h"
#include "panes/core/proto_pane_doc.h"
#include "panes/graphic/graphic_services.h"
#include "panes/menu/pane_context_menu.h"
#include "panes/syntaxtree/syntax_tree_drawing.h"
#include "panes/syntaxtree/syntax_tree_pane.h"
#include "panes/syntaxtree/syntax_tree_view.h"
#include "panes/tagparse/cross_highlight.h"
#include "panes/tagparse/syntax_labels.h"
#include "panes/tagparse/tag_parse_manager.h"
#include "panes/tagparse/word_details.h"
#include "platform/data/dictionary.h"
#include "platform/drawing/render.h"
#include "platform/fonts/system_font.h"
#include "platform/menus/menu_items.h"
#include "platform/menus/menus.h"
#include "platform/services/clipboard.h"
#include "settings/texts/syntax_records.h"

namespace {

constexpr int16_t kSyntaxMenuToolsEntry = 16;
constexpr int16_t kSyntaxMenuCopyEntry = 80;
constexpr int16_t kSyntaxMenuAboutEntry = 10;

bool InTreeRect(const Rect& r, Point p) { return p.h >= r.left && p.h < r.right && p.v >= r.top && p.v < r.bottom; }

bool IsUnder(const TSyntaxNode* word, const TSyntaxNode* node) {
  int32_t depth = 0;
  for (const TSyntaxNode* up = word; up != nullptr && depth <= kMaxSyntaxDepth; up = up->fParent, ++depth)
    if (up == node) return true;
  return false;
}

int32_t CountWords(const TSyntaxNode* node, int32_t depth) {
  if (node == nullptr || depth > kMaxSyntaxDepth) return 0;
  if (node->IsLeaf()) return node->fImplied ? 0 : 1;
  int32_t count = 0;
  for (int32_t n = 1; n <= node->ChildCount(); ++n)
    if (node->Child(n)->fParent == node) count += CountWords(node->Child(n), depth + 1);
  return count;
}

const TSyntaxNode* FirstLeaf(const TSyntaxNode* node) {
  int32_t depth = 0;
  while (node != nullptr && !node->IsLeaf() && depth++ <= kMaxSyntaxDepth) node = node->Child(1);
  return node;
}

// The 1-based place of a word leaf in the list (words stand at their
// position once laid out); 0 when it is not there.
int32_t WordIndexOf(const TSyntaxNodeArray& words, const TSyntaxNode* leaf) {
  if (leaf == nullptr) return 0;
  const int32_t guess = RoundSyntax(leaf->fPosition);
  if (guess >= 1 && guess <= words.Count() && words.Get(guess) == leaf) return guess;
  for (int32_t i = 1; i <= words.Count(); ++i)
    if (words.Get(i) == leaf) return i;
  return 0;
}

// The current verse at the list's index: the last non-zero verse so far.
int32_t VerseAt(const TSyntaxNodeArray& words, int32_t index) {
  int32_t verse = 0;
  for (int32_t i = 1; i <= index && i <= words.Count(); ++i)
    if (words.Get(i)->fVerse != 0) verse = words.Get(i)->fVerse;
  return verse;
}

// Appends the words of one constituent from its first leaf on; the whole
// array never passes kMaxSyntaxHoverWords.
void AppendNodeWords(const TSyntaxNodeArray& words, const TSyntaxNode* node, int32_t first, int32_t count,
                     std::vector<int32_t>& into) {
  int32_t added = 0;
  for (int32_t i = std::max(first, 1); i <= words.Count() && added < count; ++i) {
    if (static_cast<int32_t>(into.size()) >= kMaxSyntaxHoverWords) return;
    const TSyntaxNode* word = words.Get(i);
    if (word->fWordNumber <= 0 || !IsUnder(word, node)) continue;
    into.push_back(word->fWordNumber);
    ++added;
  }
}

// The first leaf's index, one further when that leaf is implied.
int32_t FirstWordIndex(const TSyntaxNodeArray& words, const TSyntaxNode* node) {
  const TSyntaxNode* leaf = FirstLeaf(node);
  int32_t index = WordIndexOf(words, leaf);
  if (index > 0 && leaf->fImplied) ++index;
  return index;
}

TSyntaxDrawing HitDrawing(TSyntaxTreePaneView* view, TSyntaxTreePane* pane) {
  return MakeSyntaxDrawing(pane, view->GetRender(), view->fTreeRect);
}

}  // namespace

TSyntaxNodeWords CollectNodeWords(TSyntaxTreePane* pane, TSyntaxNode* node) {
  TSyntaxNodeWords result;
  if (pane == nullptr || node == nullptr) return result;
  const TSyntaxNodeArray& words = pane->fTree.fWordNodes;
  // Coordinated parts share a number under their clause.
  TSyntaxNode* primary = node;
  std::vector<TSyntaxNode*> linked;
  if (node->fNumber >= 1 && node->fParent != nullptr) {
    TSyntaxNode* owner = node->fParent;
    int32_t depth = 0;
    while (owner->fNumber != 0 && owner->fParent != nullptr && depth++ < kMaxSyntaxDepth) owner = owner->fParent;
    primary = nullptr;
    for (int32_t n = 1; n <= owner->ChildCount(); ++n) {
      TSyntaxNode* child = owner->Child(n);
      if (child->fNumber != node->fNumber) continue;
      if (primary == nullptr)
        primary = child;
      else
        linked.push_back(child);
    }
    if (primary == nullptr) primary = node;
  }
  const int32_t count = CountWords(primary, 0);
  const int32_t first = FirstWordIndex(words, primary);
  if (first < 1 || first > words.Count()) return result;
  // The middle word by the full count, even where the array is cut short.
  result.wordNum = words.Get(first)->fWordNumber + count / 2;
  result.verseNum = VerseAt(words, first);
  AppendNodeWords(words, primary, first, std::min(count, kMaxSyntaxHoverWords), result.words);
  for (TSyntaxNode* other : linked)
    AppendNodeWords(words, other, FirstWordIndex(words, other), CountWords(other, 0), result.words);
  return result;
}

TSyntaxNode* TSyntaxTreePaneView::FindSyntaxNodeAt(bool wordList, Point p, int32_t& index) {
  index = 0;
  TSyntaxTreePane* pane = SyntaxPane();
  if (pane == nullptr || !InTreeRect(fTreeRect, p)) return nullptr;
  TSyntaxDrawing d = HitDrawing(this, pane);
  const TSyntaxNodeArray& list = wordList ? pane->fTree.fWordNodes : pane->fTree.fNodes;
  TRender* render = GetRender();
  if (wordList) {
    int32_t ascent = 0;
    if (render != nullptr) {
      render->SaveState();
      render->SetFont(d.fonts.wordFont, 0, static_cast<float>(d.fonts.wordSize));
      float a = 0, descent = 0, leading = 0;
      render->GetFontInfo(a, descent, leading);
      ascent = RoundSyntax(a);
    }
    TSyntaxNode* found = nullptr;
    for (int32_t i = 1; i <= list.Count() && found == nullptr; ++i) {
      TSyntaxNode* word = list.Get(i);
      const int32_t width = render != nullptr ? render->TextWidth(MacRomanToUStr(word->fLabel)) : 0;
      if (!InTreeRect(GetSyntaxWordPlace(d, i, width, ascent).hit, p)) continue;
      found = word;
      index = i;
    }
    if (render != nullptr) render->RestoreState();
    // Implied elements stand for no word.
    if (found != nullptr && (found->fLabel == "-" || found->fLabel == ":")) {
      index = 0;
      return nullptr;
    }
    return found;
  }
  const double s = d.s();
  const int32_t h = RoundSyntax(14 * s), n = RoundSyntax(14 * s), m3 = RoundSyntax(3 * s);
  int32_t width = n;
  if (d.detailMode == 2) width = RoundSyntax(2.0 * n);
  for (int32_t i = 1; i <= list.Count(); ++i) {
    TSyntaxNode* node = list.Get(i);
    const Point at = d.frame.NodePoint(node->fLevel, node->fPosition);
    int32_t nodeWidth = width;
    if (d.detailMode == 1 && !node->fDetail.empty()) nodeWidth = RoundSyntax(1.5 * n);
    Rect r{};
    r.left = SyntaxCoord(int64_t{at.h} - m3);
    r.right = SyntaxCoord(int64_t{r.left} + nodeWidth);
    r.bottom = SyntaxCoord(int64_t{at.v} + (d.frame.horizontal ? m3 : RoundSyntax(0.1 * d.w())));
    r.top = SyntaxCoord(int64_t{r.bottom} - h);
    if (!InTreeRect(r, p)) continue;
    index = i;
    return node;
  }
  return nullptr;
}

void TSyntaxTreePaneView::ShowSyntaxNodeDetails(TSyntaxNode* node, int32_t index, bool force, TObj* details,
                                                TDictionary* results) {
  auto* verse = dynamic_cast<TSingleVerse*>(details);
  TSyntaxTreePane* pane = SyntaxPane();
  if (verse == nullptr || pane == nullptr) return;
  int32_t& last = gTagParseManager != nullptr ? gTagParseManager->fLastWord : fLastDetailsNode;
  if (node == nullptr) {
    verse->Clear();
    SetDictionaryBoolean(results, kDetailsDidUpdateKey, true);
    last = 0;
    return;
  }
  // The same constituent keeps its text until asked again.
  if (index == last && !force) return;
  verse->Clear();
  SetDictionaryBoolean(results, kDetailsDidUpdateKey, true);
  if (!node->fOpenMark) {
    std::string text;
    if (pane->fSyntaxKind == kSyntaxKindFirstHebrew)
      GetClauseLabel(node->fLabel, node->fFunction, node->fDetail, text, false, false, node->fSubDigit);
    else if (pane->fSyntaxKind == kSyntaxKindSecondHebrew)
      FormatParseCode(node->fLabel, node->fFunction, node->fDetail, text, false);
    else
      GetSyntaxLabel(node->fLabel, node->fFunction, node->fSubLetter, text, false, false);
    std::string font;
    GetSystemFontName(font);
    int16_t textSize = 12, smallSize = 10, wordSize = 12;
    GetDetailSizes(false, textSize, smallSize, wordSize);
    verse->AppendStyledString(text, font, false, false, 0, smallSize);
  }
  last = index;
}

void TSyntaxTreePaneView::ShowSyntaxWordDetails(int32_t wordNum, int32_t verseNum, Point p, TObj* details,
                                                TDictionary* results) {
  auto* verse = dynamic_cast<TSingleVerse*>(details);
  TSyntaxTreePane* pane = SyntaxPane();
  TVersion* text = pane != nullptr ? pane->GetText() : nullptr;
  if (verse == nullptr || text == nullptr || gTagParseManager == nullptr || text->fDisplayList == nullptr) return;
  TProtoRefList* list = nullptr;
  pane->GetRefList(list);
  if (list == nullptr) return;
  bool ok = true;
  int32_t listVerse = verseNum;
  if (auto* listText = dynamic_cast<TVersion*>(list->fModule); listText != nullptr && listText != text)
    TVersion::ConvertVerseBetweenTexts(text, listText, listVerse, ok);
  int32_t entry = 0;
  if (!ok || !list->FindRef(entry, listVerse) || entry < 1) return;
  TIntArray* raw = nullptr;
  bool err = false;
  int32_t count = 0;
  text->fDisplayList->ReadEntryBytes(raw, text->fDisplayList->EntryOf(verseNum), err, count);
  std::unique_ptr<TIntArray> positions(raw);
  if (err || positions == nullptr || positions->Count() < wordNum) return;
  const int16_t language = text->fLang;
  const bool shifted = language == 2 || language == 3 || language == 6 || language == 7 || language == 8;
  const int32_t position = positions->Get(wordNum) - (shifted ? 2 : 1);
  gTagParseManager->UpdateWordDetails(pane->fDoc, pane, p, false, false, true, false, entry, position, verse, results);
}

void TSyntaxTreePaneView::UpdateInstantDetails(TDictionary* params, TObj* details, intptr_t arg,
                                               TDictionary* results) {
  TSyntaxTreePane* pane = SyntaxPane();
  if (pane == nullptr) return;
  const Point p = UnpackDetailsPoint(arg);
  RecomputeTreeRect();
  bool force = false;
  GetDictionaryBooleanOK(params, kDetailsForceKey, force);
  int32_t index = 0;
  TSyntaxNode* node = pane->fTree.fHasSyntax ? FindSyntaxNodeAt(false, p, index) : nullptr;
  if (details != nullptr) ShowSyntaxNodeDetails(node, index, force, details, results);
  if (pane->fNeedsLayout || !InTreeRect(fTreeRect, p)) return;
  TLongIntArray array;
  if (node != nullptr) {
    const TSyntaxNodeWords found = CollectNodeWords(pane, node);
    for (int32_t word : found.words) array.AddItem(word);
    SetDictionaryLongInt(results, kCrossWordNumKey, found.wordNum);
    SetDictionaryLongInt(results, kCrossVerseNumKey, found.verseNum);
    SetDictionaryLongInt(results, kCrossWordCountKey, array.Count());
    SetDictionaryLongIntArray(results, kCrossWordsKey, &array);
    return;
  }
  TSyntaxNode* word = pane->fTree.fHasSyntax ? FindSyntaxNodeAt(true, p, index) : nullptr;
  if (word == nullptr) {
    SetDictionaryLongInt(results, kCrossWordNumKey, 0);
    SetDictionaryLongInt(results, kCrossVerseNumKey, 0);
    SetDictionaryLongInt(results, kCrossWordCountKey, 0);
    return;
  }
  const int32_t verseNum = VerseAt(pane->fTree.fWordNodes, index);
  array.AddItem(word->fWordNumber);
  SetDictionaryLongInt(results, kCrossWordNumKey, word->fWordNumber);
  SetDictionaryLongInt(results, kCrossVerseNumKey, verseNum);
  SetDictionaryLongInt(results, kCrossWordCountKey, 1);
  SetDictionaryLongIntArray(results, kCrossWordsKey, &array);
  auto* verse = dynamic_cast<TSingleVerse*>(details);
  if (verse != nullptr && verse->fNumChars == 0 && word->fWordNumber > 0 && verseNum != 0)
    ShowSyntaxWordDetails(word->fWordNumber, verseNum, p, details, results);
}

bool TSyntaxTreePaneView::GetSyntaxWordRect(int32_t index, Rect& r) {
  TSyntaxTreePane* pane = SyntaxPane();
  TRender* render = GetRender();
  if (pane == nullptr || index < 1 || index > pane->fTree.fWordNodes.Count()) return false;
  TSyntaxDrawing d = HitDrawing(this, pane);
  int32_t width = 0, ascent = RoundSyntax(d.fonts.wordSize * 0.8), descent = RoundSyntax(d.fonts.wordSize * 0.2);
  if (render != nullptr) {
    render->SaveState();
    render->SetFont(d.fonts.wordFont, 0, static_cast<float>(d.fonts.wordSize));
    float a = 0, b = 0, leading = 0;
    render->GetFontInfo(a, b, leading);
    ascent = RoundSyntax(a);
    descent = RoundSyntax(b);
    width = render->TextWidth(MacRomanToUStr(pane->fTree.fWordNodes.Get(index)->fLabel));
    render->RestoreState();
  }
  const TSyntaxWordPlace place = GetSyntaxWordPlace(d, index, width, ascent);
  const int32_t margin = RoundSyntax(2 * d.s());
  Rect word{SyntaxCoord(int64_t{place.start.v} - ascent - margin), SyntaxCoord(int64_t{place.start.h} - margin),
            SyntaxCoord(int64_t{place.start.v} + descent + margin),
            SyntaxCoord(int64_t{place.start.h} + width + margin)};
  r.top = std::max(word.top, fTreeRect.top);
  r.left = std::max(word.left, fTreeRect.left);
  r.bottom = std::min(word.bottom, fTreeRect.bottom);
  r.right = std::min(word.right, fTreeRect.right);
  return r.top < r.bottom && r.left < r.right;
}

bool TSyntaxTreePaneView::GetRelatedWords(int16_t wordNumber, TObj*, int32_t verse, int32_t, TObj*,
                                          TBWRectArray*& rects) {
  rects = nullptr;
  TSyntaxTreePane* pane = SyntaxPane();
  if (pane == nullptr || !pane->fTree.fHasSyntax) return false;
  RecomputeTreeRect();
  const TSyntaxNodeArray& words = pane->fTree.fWordNodes;
  int32_t current = 0, target = 0;
  for (int32_t i = 1; i <= words.Count() && target == 0; ++i) {
    const TSyntaxNode* word = words.Get(i);
    if (word->fVerse != 0) current = word->fVerse;
    if (current == verse && word->fWordNumber >= wordNumber && word->IsLeaf()) target = i;
  }
  Rect r{};
  if (target == 0 || !GetSyntaxWordRect(target, r)) return false;
  rects = new TBWRectArray();
  BWRect found{};
  found.left = r.left;
  found.right = r.right;
  found.top = r.top;
  found.bottom = r.bottom;
  rects->Add(found);
  return true;
}

bool TSyntaxTreePaneView::BuildContextMenu(int16_t, TMenu* menu, Point clickPoint, TMenuRefArray*, TDictionary*) {
  TSyntaxTreePane* pane = SyntaxPane();
  if (pane == nullptr || menu == nullptr) return false;
  fMenuPoint = clickPoint;
  AppendListMenuItem(menu, kGraphicToolsList, kSyntaxMenuToolsEntry);
  AppendListMenuItem(menu, kPaneMenuItemList, kSyntaxMenuCopyEntry);
  if (pane->fTree.fNodes.Count() == 0 || !pane->fTree.fHasSyntax) SetMenuItemGrayed(menu, 2, true);
  AppendListMenuItem(menu, kPaneMenuItemList, kSyntaxMenuAboutEntry);
  return true;
}

void TSyntaxTreePaneView::DoContextMenuCommand(int16_t, int16_t item, Point, int16_t, TMenu* menu, TMenuRefArray*,
                                               TDictionary*) {
  TSyntaxTreePane* pane = SyntaxPane();
  if (pane == nullptr) return;
  if (item == 1 || item == 3) {
    TPendingCommand command;
    command.menu = kSyntaxPaneCommand;
    command.item = static_cast<int16_t>(item == 1 ? 0 : 1);
    command.set = true;
    if (gPendingCommandHook != nullptr) gPendingCommandHook(command);
  } else if (item == 2) {
    RecomputeTreeRect();
    int32_t verse = SyntaxVerseAtPoint(pane, fTreeRect, SyntaxTextRunsRightToLeft(pane), fMenuPoint);
    if (verse == 0) verse = VerseAt(pane->fTree.fWordNodes, 1);
    std::string reference;
    if (TVersion* text = pane->GetText(); text != nullptr && verse != 0) text->GetVerseRefText(SyntaxCoord(verse), reference);
    auto fragment = std::make_unique<TSingleVerse>();
    MakeSyntaxLink(pane, reference, *fragment);
    if (ClearAndGetCurrentClipboardOK()) fragment->CopyToClipboard(gMF_WindowHandle, nullptr, false, 0);
  }
  std::string title;
  if (menu != nullptr) GetMenuItemTextMac(menu, item, title);
  NotifyTutorialEx("rightClick", title, this, nullptr, nullptr, 0);
}
