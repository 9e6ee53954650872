#pragma once
// Writing the units of a pane to a file: plain text, UTF-16 text or RTF,
// with a progress dialog for long ranges.

#include <cstdint>
#include <memory>

#include "foundation/obj.h"

class TFile;
class TProtoPane;
class TSingleVerse;
class TStrArray;
class TTextDoc;
class TUserTextGrp;

// A progress window of an export: false from ShowOK once the user
// cancelled; the window closes when the object goes.
class TExportProgress : public TObj {
 public:
  virtual bool ShowOK(int32_t done, int32_t total) = 0;
};
// Makes the window for a message of the progress string list (400).
using TExportProgressMaker = std::unique_ptr<TExportProgress> (*)(int16_t messageIndex);
// The progress dialog of the dialog layer unless replaced.
extern TExportProgressMaker gPaneExportProgressMaker;

inline constexpr int16_t kPaneExportProgressMessage = 19;
inline constexpr int16_t kTaggedExportProgressMessage = 40;
// Ranges spanning this many units or more show the progress dialog.
inline constexpr int32_t kExportProgressSpan = 101;

// The selection's first and last unit, or 1 and the unit count.
void GetPaneUnitRange(const TUserTextGrp* paneText, bool selection, int32_t& first, int32_t& last);

// The pane's units (or those of paneText) into the file at its position.
// Sets error on a write error or a cancel; the file is not closed.
void ExportPaneText(TFile* file, bool rtf, TTextDoc* document, bool& error, bool selection,
                    TUserTextGrp* paneText, TProtoPane* pane);

// The verse as RTF with the pane's fonts (or the default export fonts).
void WriteVerseAsRTF(TFile* file, TProtoPane* pane, TSingleVerse& verse, bool& error);
void AddDefaultExportFonts(TStrArray* names);

// The verse's bytes as they are; or a byte-order mark and the UTF-16 text,
// little-endian. Both at the file's position.
void WriteCharArrayToFile(const TSingleVerse& verse, TFile* file, bool& error);
void WriteUTF16ToFile(const TSingleVerse& verse, TFile* file, bool& error);
