#include "framework/records/typed_lists.h"

#include "foundation/string_arrays.h"
#include "platform/data/byte_buffer.h"
#include "platform/files/file.h"
#include "platform/files/file_fields.h"

namespace {

TUStrArray* Names(std::initializer_list<const char16_t*> names) {
  auto* list = new TUStrArray();
  for (const char16_t* name : names) list->Add(name);
  return list;
}

}  // namespace

// ---- TRunsArray ----------------------------------------------------------------------------

TUStrArray* TRunsArray::GetFieldNames() const { return Names({u"endCPos", u"sIndex"}); }

void TRunsArray::AssignRuns(const TRunsArray& other, int32_t n) {
  if (n < 0) return;
  AssignCount(other, 2 * n);
}

void TRunsArray::WriteToFile(TFile* file, bool& error) const {
  if (error || Count() == 0) return;
  const bool swap = GetTFileSwap(file);
  TByteBuffer buffer(Count() * 4);
  for (int32_t i = 1; i <= Count(); ++i) buffer.PutInt32((i - 1) * 4, Get(i), swap);
  WriteTFileFromBuffer(file, buffer, -1, buffer.GetSize(), true, error);
}

void TRunsArray::ReadFromFile(TFile* file, int32_t runCount, bool& error) {
  if (error || runCount <= 0) return;
  const int64_t bytes = static_cast<int64_t>(runCount) * 8;
  // The buffer read checks the count against the file before allocating.
  if (bytes > INT32_MAX) {
    error = true;
    return;
  }
  TByteBuffer buffer;
  ReadTFileToBuffer(file, buffer, -1, static_cast<int32_t>(bytes), true, error);
  if (error) return;
  const bool swap = GetTFileSwap(file);
  for (int32_t i = 1; i <= runCount * 2; ++i) Put(buffer.GetInt32((i - 1) * 4, swap), i);
}

// ---- Hyper resources -------------------------------------------------------------------------

TRecord* THyperResourceRec::Clone() const {
  auto* copy = new THyperResourceRec();
  copy->fCharPos = fCharPos;
  copy->fResType = fResType;
  return copy;
}

TUStrArray* THyperResourceArray::GetFieldNames() const { return Names({u"charPos", u"resType"}); }

void THyperResourceArray::AssignResources(const THyperResourceArray& other, int32_t n) {
  if (n < 0) return;
  AssignCount(other, 2 * n);
}

// ---- Curriculum blanks ------------------------------------------------------------------------

TUStrArray* TCurriculumBlankArray::GetFieldNames() const {
  return Names({u"charPos", u"blankType", u"blankRatio"});
}

void TCurriculumBlankArray::AddBlank(int32_t charPos, int32_t blankType, int32_t blankRatio) {
  Add(charPos);
  Add(blankType);
  Add(blankRatio);
}

void TCurriculumBlankArray::GetBlank(int32_t n, int32_t& charPos, int32_t& blankType,
                                     int32_t& blankRatio) const {
  charPos = Value(n, 1);
  blankType = Value(n, 2);
  blankRatio = Value(n, 3);
}

int32_t TCurriculumBlankArray::Value(int32_t n, int32_t k) const {
  if (n < 1 || n > GetBlankCount()) return 0;
  return Get((n - 1) * 3 + k);
}
