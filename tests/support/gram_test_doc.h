#pragma once
// A construct window for tests in place of the search engine's construct
// document: its view is 1200 x 700 with a render of fixed metrics, alerts are
// recorded, and NewGramDoc makes it. Plain items, inter groups and clauses
// that hold columns stand in for the real item classes where a test only
// needs the lists and the geometry.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../text/layout/fixed_metrics_render.h"
#include "search/construct/gram_columns.h"
#include "search/construct/gram_doc.h"
#include "search/construct/gram_object.h"

namespace gramtest {

class TTestGramDoc : public TGramDoc {
 public:
  TTestGramDoc(int16_t kind, TDocument* source = nullptr, TObj* module = nullptr, bool restoring = false,
               bool useGivenModule = false)
      : TGramDoc(kind, source, module, false, useGivenModule, restoring) {}
  TRender* GetRender() override { return &fTestRender; }
  void SetWindowChanged() override { ++fWindowChanges; }
  void ContentChanged() override {
    ++fContentChanges;
    TGramDoc::ContentChanged();
  }

  textlay::TFixedMetricsRender fTestRender;
  int fWindowChanges = 0;
  int fContentChanges = 0;
};

// A plain item of any kind, with or without a text field.
class TTestGram : public TGramObject {
 public:
  TTestGram(TGramDoc* doc, int16_t kind, const Rect& frame, bool withText = false, TGramObject* group = nullptr,
            int16_t script = 1)
      : TGramObject(doc, group, kind, script, frame) {
    FinishCreate(withText, true);
  }
  std::string ClassName() const override { return "TTestGram"; }
};

// A connector that holds members, spanning columns first..last.
class TTestGroup : public TGramObject {
 public:
  TTestGroup(TGramDoc* doc, int16_t kind, int16_t first, int16_t last, const Rect& frame)
      : TGramObject(doc, nullptr, kind, 1, frame), fFirst(first), fLast(last), fMembers(doc, nullptr) {
    FinishCreate(false, true);
  }
  bool IsConnector() override { return true; }
  TColumnList* GetMembers() override { return fKind == kInterGramKind ? &fMembers : nullptr; }
  int16_t GetStartColumn() override { return fFirst; }
  int16_t GetEndColumn() override { return fLast; }
  // Records where a drop or copy sends it.
  void DropAt(bool, bool, Point offset, Point) override {
    fDropOffset = offset;
    ++fDrops;
  }
  int16_t fFirst, fLast;
  TColumnList fMembers;
  Point fDropOffset{};
  int fDrops = 0;
};

// A clause with its own columns and connector row.
class TTestClause : public TGramObject {
 public:
  TTestClause(TGramDoc* doc, int16_t kind, int16_t columns, int16_t areaHeight, const Rect& frame)
      : TGramObject(doc, nullptr, kind, 1, frame),
        fColumnCount(columns),
        fArea(areaHeight),
        fElements(doc, this),
        fRow(doc, this) {
    fElements.EnsureColumns(doc, columns);
    FinishCreate(false, true);
  }
  TElements* GetClauseElements() override { return &fElements; }
  TColumnList* GetClauseConnectors() override { return &fRow; }
  int16_t GetClauseColumnCount() override { return fColumnCount; }
  int16_t GetClauseAreaHeight() override { return fArea; }
  void GetClauseExtent(int16_t& left, int16_t& right) override {
    left = fFrame.left;
    right = static_cast<int16_t>(fFrame.left + 116 * fColumnCount);
  }
  void SetColumnDepth(int16_t column, int16_t depth) override {
    if (column >= 1 && column <= 16) fDepths[column - 1] = depth;
  }
  int16_t GetColumnDepth(int16_t column) override { return column >= 1 && column <= 16 ? fDepths[column - 1] : 0; }
  void SetDefaultDepth(int16_t depth) override { fDefaultDepth = depth; }
  int16_t GetDefaultDepth() override { return fDefaultDepth; }
  int16_t fColumnCount, fArea;
  TElements fElements;
  TColumnList fRow;
  int16_t fDepths[16] = {};
  int16_t fDefaultDepth = 2;
};

// A clause whose own text is a word of the text ("god" unless set).
class TWordClause : public TTestClause {
 public:
  using TTestClause::TTestClause;
  void AppendSearchText(std::string& term, int16_t& textOffset, bool, bool, bool, bool&, bool&, bool&) override {
    term = fClauseText;
    textOffset = 0;
  }
  std::string fClauseText = "god";
};

// Puts a plain item at the end of a column of the window (or of a clause),
// framed where a new item there goes.
inline TTestGram* AddPlain(TGramDoc* doc, int16_t column, int16_t kind = 401, TGramObject* container = nullptr,
                           bool withText = false) {
  TElements* elements = container != nullptr ? container->GetClauseElements() : doc->fElements.get();
  elements->EnsureColumns(doc, column);
  TColumnList* list = elements->GetColumnList(column);
  Rect frame;
  GetNewItemFrame(doc, nullptr, container, column, static_cast<int16_t>(list->fCount + 1), frame);
  auto* item = new TTestGram(doc, kind, frame, withText);
  list->InsertItem(item, container, column, static_cast<int16_t>(list->fCount + 1));
  return item;
}

// NewGramDoc makes test windows while a scope lives.
class TGramDocMakerScope {
 public:
  TGramDocMakerScope() : fSaved(gNewGramDocHook) {
    gNewGramDocHook = [](int16_t kind, TDocument* source, TObj* module, bool, bool useGiven,
                         bool restoring) -> TGramDoc* {
      return new TTestGramDoc(kind, source, module, restoring, useGiven);
    };
  }
  ~TGramDocMakerScope() { gNewGramDocHook = fSaved; }

 private:
  TNewGramDocHook fSaved;
};

// Restores the window's hooks when a test ends.
class TGramHooksScope {
 public:
  // The installers run first, so that what is restored is what they set.
  TGramHooksScope() : fSaved((InstallConstructItemMakers(), gGramDocHooks)) {}
  ~TGramHooksScope() { gGramDocHooks = fSaved; }

 private:
  TGramDocHooks fSaved;
};

}  // namespace gramtest
