#pragma once
// The version information of a content module read from its file's header,
// without opening the module.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

class TFile;
class TRecord;
class TVersionInfoRec;

// Kinds of module file by their names.
inline constexpr int16_t kModuleHeaderOther = 0;
inline constexpr int16_t kModuleHeaderSyntax = 9;  // syntax or diagram module
inline constexpr int16_t kModuleHeaderWordMap = 22;

// 9 for a name ending in the syntax-data or diagram-data suffix (list 10400
// index 4 or 24), 22 for a name ending in "awmap", else 0.
int16_t ModuleHeaderKindOfName(const std::string& name);

// Reads the header of a syntax or diagram module at the file's current
// position; the syntax-module unit installs it. Nil with error on failure.
using TSyntaxHeaderReader = std::unique_ptr<TRecord> (*)(TFile* file, bool& error);
extern std::atomic<TSyntaxHeaderReader> gSyntaxHeaderReader;

// Kind 0: the module's name field (which also tells the file's byte order)
// and the version record after it; kind 9: the syntax header; kind 22:
// nothing more. The file is opened (and closed again) when it is not open.
// A damaged or cut-short header answers false with one debug-log line.
bool ReadModuleHeaderOK(TFile* file, bool quiet, std::unique_ptr<TVersionInfoRec>& record,
                        int16_t& kind, std::unique_ptr<TRecord>& syntaxHeader);
