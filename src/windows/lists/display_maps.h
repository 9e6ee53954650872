#pragma once
// Per-text display settings of a window that shows many texts: a text name
// maps to its own text-pane display record, or to its own interlinear
// settings. Both maps own their records; names match exactly (case counts).
// The caller stores the number of entries and hands it back to Read.

#include <cstdint>
#include <string>

#include "foundation/string_arrays.h"
#include "foundation/typed_arrays.h"

class TFile;
class TInterlinearSaveRec;
class TVerseDisplayRec;

class TVerseDisplayArray : public TObjectArray {
 public:
  TObjectArray* Create() const override { return new TVerseDisplayArray(); }
  TVerseDisplayRec* GetRec(int32_t n) const;
};

class TInterlinearArray : public TObjectArray {
 public:
  TObjectArray* Create() const override { return new TInterlinearArray(); }
  TInterlinearSaveRec* GetRec(int32_t n) const;
};

class TPaneVerseDisplay : public TObj {
 public:
  TPaneVerseDisplay() = default;
  ~TPaneVerseDisplay() override;
  TPaneVerseDisplay(const TPaneVerseDisplay&) = delete;
  TPaneVerseDisplay& operator=(const TPaneVerseDisplay&) = delete;
  std::string ClassName() const override { return "TPaneVerseDisplay"; }

  void Clear();
  // The given record stays the caller's: a copy is stored.
  void SetForText(const std::string& textName, const TVerseDisplayRec& record);
  // The map's own record, or nil.
  bool FindForText(const std::string& textName, TVerseDisplayRec*& record) const;
  void Assign(const TPaneVerseDisplay& other);
  int32_t Count() const { return fNames.Count(); }
  // Every name in a 256-byte field, then every record in one block.
  void Write(TFile* file, bool& error) const;
  // version 0: records in their version-1 layout. A count the file cannot
  // hold fails before anything is allocated.
  void Read(TFile* file, int32_t version, int32_t count, bool& error);

  TStrArray fNames;
  TVerseDisplayArray fRecords;
};

class TPaneInterlinear : public TObj {
 public:
  TPaneInterlinear() = default;
  ~TPaneInterlinear() override;
  TPaneInterlinear(const TPaneInterlinear&) = delete;
  TPaneInterlinear& operator=(const TPaneInterlinear&) = delete;
  std::string ClassName() const override { return "TPaneInterlinear"; }

  void Clear();
  void SetForText(const std::string& textName, const TInterlinearSaveRec& record);
  // Leaves record alone when the name is not present.
  bool FindForText(const std::string& textName, TInterlinearSaveRec*& record) const;
  void Assign(const TPaneInterlinear& other);
  int32_t Count() const { return fNames.Count(); }
  // Nothing for an empty map; else one block of names then records.
  void Write(TFile* file, bool& error) const;
  void Read(TFile* file, int32_t count, bool& error);

  TStrArray fNames;
  TInterlinearArray fRecords;
};
