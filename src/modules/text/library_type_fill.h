#pragma once

#include <functional>
#include <memory>
#include <string>

#include "settings/records/display_rec.h"

class TFolderArray;
class TSortedStringArray;
class TVInfoArray;

// A library whose settings lost the modules' type records (or a library
// file copied in by hand) would hide every text that was never opened from
// the lists filtered by corpus or language: its record reads all zeros until
// the module is opened. The record is taken from the module's header instead.
using TTypeRecordKnown = std::function<bool(const std::string& name)>;
using TTypeRecordReader = std::function<std::unique_ptr<TVersionTypeRec>(const std::string& name)>;
using TTypeRecordStore = std::function<void(const std::string& name, const TVersionTypeRec& rec)>;

// Fills the record of every module entry whose record is not known; an entry
// whose header cannot be read keeps the empty record. Answers how many were
// filled.
int32_t FillUnknownTypeRecords(const TFolderArray& library, const TSortedStringArray& names, TVInfoArray& types,
                               const TTypeRecordKnown& known, const TTypeRecordReader& read,
                               const TTypeRecordStore& store);
