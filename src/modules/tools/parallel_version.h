#pragma once
// A parallel module: numbered units of parallel passages, each a heading and a
// set of verse references, with fields as a tool has them. Headings and unit
// tables stay in memory; the verse records are read per unit on request.

#include <cstdint>
#include <memory>
#include <string>

#include "modules/text/proto_version.h"

class TCharArray;
class TIntArray;
class TLongIntArray;
class TParallelDisplayRec;
class TWdListArray;

class TParallelVersion : public TProtoVersion {
 public:
  static std::unique_ptr<TParallelVersion> Create(TFile* file, bool& err, bool warn, int16_t listIndex);
  ~TParallelVersion() override;

  bool IsParallelModule() const override { return true; }
  bool AcceptsDocClass(int16_t docClass) const override { return docClass == 3; }
  void ApplyVersionInfo(TVersionInfoRec* header, bool warn, bool& err) override;
  void LoadContents(bool& err) override;
  int32_t GetNumUnits() const override { return fUnitCount; }
  std::string ClassName() const override { return "TParallelVersion"; }

  int32_t GetNumFields() const;
  // The (book, verse of book) pairs of unit n, as book and verse alternately;
  // count 0 on a read error or an empty unit.
  void ReadUnitRefs(int32_t n, int32_t& count, bool& err, TIntArray& list);
  // The heading of unit n; empty outside 1..unitCount.
  void GetUnitText(int32_t n, std::string& text) const;

  int16_t fParallelType = 1;
  int16_t fHeaderPanes = 0;
  int32_t fUnitCount = 0;
  int32_t fRecordCount = 0;
  int32_t fTextLength = 0;
  int64_t fRecordsPos = 0;
  std::unique_ptr<TParallelDisplayRec> fDisplayRec;
  std::unique_ptr<TLongIntArray> fUnitRecordStart;
  std::unique_ptr<TLongIntArray> fUnitTextStart;
  std::unique_ptr<TCharArray> fText;
  std::unique_ptr<TWdListArray> fFields;  // frees its fields
  bool fHeaderFlag = false;

 protected:
  explicit TParallelVersion(TFile* file);

 private:
  void LoadDisplaySettings();
};

// The stand-in for a parallel that could not be opened: named, one empty
// field "ERROR", its name as the first default text, one unit.
class TParallelVersionError : public TParallelVersion {
 public:
  explicit TParallelVersionError(const std::string& name);
  int32_t GetNumUnits() const override { return 1; }
  std::string ClassName() const override { return "TParallelVersionError"; }
};
