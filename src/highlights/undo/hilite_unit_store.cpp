#include "highlights/undo/hilite_unit_store.h"

#include "foundation/debug_log.h"
#include "framework/modules/proto_module.h"
#include "highlights/color_hilite.h"
#include "highlights/hilite_apply.h"
#include "highlights/hilite_data.h"
#include "highlights/pen/pen_records.h"
#include "modules/text/ref_list.h"
#include "modules/text/version.h"

namespace {

template <class Records>
THiliteValues ReadValues(const Records& records, int32_t r) {
  typename Records::TItem item{};
  records.GetHiliteValues(r, item);
  return THiliteValues(item.begin(), item.end());
}

template <class Records>
typename Records::TItem ToItem(const THiliteValues& values) {
  typename Records::TItem item{};
  for (size_t i = 0; i < item.size() && i < values.size(); ++i) item[i] = values[i];
  return item;
}

// Puts a record at r of entry n; later entries start one record further on.
template <class Records>
void InsertRecord(TLongIntArray& ptrs, TDoubleArray& stamps, Records& records, int32_t n, int32_t r,
                  const THiliteValues& values) {
  for (int32_t i = n + 1; i <= ptrs.Count(); ++i) ptrs.Put(ptrs.Get(i) + 1, i);
  stamps.Put(GetAbsoluteTime(), n);
  records.InsertHiliteValues(ToItem<Records>(values), r);
}

// An empty entry at n whose records start where entry n's did.
void OpenUnitEntry(TLongIntArray& ptrs, TDoubleArray& stamps, int32_t recordCount, int32_t n) {
  const int32_t start = n <= ptrs.Count() ? ptrs.Get(n) : recordCount + 1;
  ptrs.Insert(start, n);
  stamps.Insert(GetAbsoluteTime(), n);
}

int32_t AbsoluteRef(const TProtoRefList* list, int32_t n) {
  return list != nullptr ? static_cast<int32_t>(list->GetRef(n, true)) : 0;
}

class TTextUnitStore : public THiliteUnitStore {
 public:
  TTextUnitStore(TColorHilite* const* hilite, const TVersion* text, const TProtoRefList* list)
      : fHilite(hilite), fText(text), fList(list) {}
  THiliteVerseInfoRec* Group() { return *fHilite != nullptr ? GetVerseHiliteInfo(**fHilite, fText) : nullptr; }
  bool HasGroup() override { return Group() != nullptr; }
  bool PaneUnit(int32_t n, int32_t& unit) override {
    return fList != nullptr && GetRefVerseInText(n, fText, *fList, unit);
  }
  bool FindEntry(int32_t unit, int32_t& index) override {
    THiliteVerseInfoRec* group = Group();
    index = 1;
    return group != nullptr && group->fAbsRefList.IndexOfVerse(unit, fText, index);
  }
  void GetRange(int32_t index, int32_t& first, int32_t& last) override { Group()->GetHiliteRange(index, first, last); }
  THiliteValues GetRecord(int32_t r) override { return ReadValues(Group()->fVerseHiliteInfo, r); }
  void DeleteRecord(int32_t index, int32_t r) override { Group()->DeleteHilite(index, r); }
  void InsertEntry(int32_t index, int32_t unit, const THiliteValues& record) override {
    THiliteVerseInfoRec* group = Group();
    const std::string name = fText != nullptr ? fText->GetModuleName() : "";
    InsertHiliteVerse(*group, record.size() > 3 ? record[3] : 0, fText, name, index, unit,
                      record.size() > 1 ? record[1] : 0, record.size() > 2 ? record[2] : 0, false, false);
    // The saved record may belong to another text of the corpus: keep its own values.
    int32_t first = 0, last = 0;
    group->GetHiliteRange(index, first, last);
    group->fVerseHiliteInfo.SetHiliteValues(ToItem<TVerseHiliteArray>(record), first);
  }
  void InsertRecordAt(int32_t index, int32_t r, const THiliteValues& record) override {
    THiliteVerseInfoRec* group = Group();
    InsertRecord(group->fVersePtrs, group->fVerseTimeStamps, group->fVerseHiliteInfo, index, r, record);
    group->SyncCounts();
  }
  THiliteInsertCache* Cache() override { return Group(); }

 private:
  TColorHilite* const* fHilite;
  const TVersion* fText;
  const TProtoRefList* fList;
};

class TToolUnitStore : public THiliteUnitStore {
 public:
  TToolUnitStore(TColorHilite* const* hilite, const TProtoModule* tool, const TProtoRefList* list)
      : fHilite(hilite), fName(tool != nullptr ? tool->GetModuleName() : ""), fList(list) {}
  THiliteToolInfoRec* Group() { return *fHilite != nullptr ? GetToolHiliteInfo(**fHilite, fName) : nullptr; }
  bool HasGroup() override { return Group() != nullptr; }
  bool PaneUnit(int32_t n, int32_t& unit) override {
    unit = AbsoluteRef(fList, n);
    return unit > 0;
  }
  bool FindEntry(int32_t unit, int32_t& index) override {
    THiliteToolInfoRec* group = Group();
    index = 1;
    return group != nullptr && group->FindParagraph(unit, index);
  }
  void GetRange(int32_t index, int32_t& first, int32_t& last) override { Group()->GetHiliteRange(index, first, last); }
  THiliteValues GetRecord(int32_t r) override { return ReadValues(Group()->fToolHiliteInfo, r); }
  void DeleteRecord(int32_t index, int32_t r) override { Group()->DeleteHilite(index, r); }
  void InsertEntry(int32_t index, int32_t unit, const THiliteValues& record) override {
    THiliteToolInfoRec* group = Group();
    group->fParagraphs.Insert(unit, index);
    OpenUnitEntry(group->fToolPtrs, group->fTimeStamps, group->fToolHiliteInfo.GetHiliteCount(), index);
    InsertRecordAt(index, group->fToolPtrs.Get(index), record);
  }
  void InsertRecordAt(int32_t index, int32_t r, const THiliteValues& record) override {
    THiliteToolInfoRec* group = Group();
    InsertRecord(group->fToolPtrs, group->fTimeStamps, group->fToolHiliteInfo, index, r, record);
    group->SyncCounts();
  }
  THiliteInsertCache* Cache() override { return Group(); }
  bool ClipsRanges() const override { return true; }

 private:
  TColorHilite* const* fHilite;
  std::string fName;
  const TProtoRefList* fList;
};

class TPenUnitStore : public THiliteUnitStore {
 public:
  TPenUnitStore(TColorHilite* const* hilite, const TProtoModule* module, const TProtoRefList* list, bool offset)
      : fHilite(hilite), fModule(module), fList(list), fOffset(offset) {}
  THilitePenInfoRec* Group() { return *fHilite != nullptr ? GetPenHiliteInfo(**fHilite, fModule) : nullptr; }
  bool HasGroup() override { return Group() != nullptr; }
  bool PaneUnit(int32_t n, int32_t& unit) override {
    unit = AbsoluteRef(fList, n);
    return unit > 0;
  }
  bool FindEntry(int32_t unit, int32_t& index) override {
    THilitePenInfoRec* group = Group();
    index = 1;
    int32_t first = 0, second = 0;
    return group != nullptr && FindPenRef(*group, unit, fModule, fOffset, index, first, second);
  }
  void GetRange(int32_t index, int32_t& first, int32_t& last) override { Group()->GetHiliteRange(index, first, last); }
  THiliteValues GetRecord(int32_t r) override { return ReadValues(Group()->fPenHiliteInfo, r); }
  void DeleteRecord(int32_t index, int32_t r) override { Group()->DeleteHilite(index, r); }
  void InsertEntry(int32_t index, int32_t unit, const THiliteValues& record) override {
    THilitePenInfoRec* group = Group();
    int32_t first = 0, second = 0;
    GetPenRef(fModule, unit, fOffset, first, second);
    InsertPenRefEntry(*group, index, first, second);
    InsertRecordAt(index, group->fPenPtrs.Get(index), record);
  }
  void InsertRecordAt(int32_t index, int32_t r, const THiliteValues& record) override {
    InsertPenRecordAt(*Group(), index, r, record);
  }
  THiliteInsertCache* Cache() override { return nullptr; }

 private:
  TColorHilite* const* fHilite;
  const TProtoModule* fModule;
  const TProtoRefList* fList;
  bool fOffset;
};

}  // namespace

std::unique_ptr<THiliteUnitStore> MakeTextUnitStore(TColorHilite* const* hilite, const TVersion* text,
                                                    const TProtoRefList* refList) {
  return std::make_unique<TTextUnitStore>(hilite, text, refList);
}

std::unique_ptr<THiliteUnitStore> MakeToolUnitStore(TColorHilite* const* hilite, const TProtoModule* tool,
                                                    const TProtoRefList* refList) {
  return std::make_unique<TToolUnitStore>(hilite, tool, refList);
}

std::unique_ptr<THiliteUnitStore> MakePenUnitStore(TColorHilite* const* hilite, const TProtoModule* module,
                                                   const TProtoRefList* refList, bool offset) {
  return std::make_unique<TPenUnitStore>(hilite, module, refList, offset);
}
