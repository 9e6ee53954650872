#include "panes/document/saved_panes.h"

#include <algorithm>
#include <cstring>

#include "foundation/debug_log.h"
#include "foundation/text_convert.h"
#include "panes/core/proto_pane.h"
#include "panes/core/proto_pane_doc.h"
#include "panes/document/pane_layout.h"
#include "platform/data/byte_buffer.h"
#include "platform/data/record_fields.h"
#include "platform/files/file.h"
#include "platform/services/alert_utils.h"
#include "settings/lists/interlinear_sets.h"
#include "settings/records/pane_display_rec.h"
#include "settings/records/record_padding.h"
#include "settings/texts/notes_display_rec.h"
#include "settings/texts/syntax_records.h"
#include "settings/texts/tool_display_rec.h"
#include "text/user/text_group.h"
#include "text/user/user_document.h"

// ---- TPaneInfoRec ------------------------------------------------------------

namespace {

// An older verse display record takes its whole stored size, whatever its
// reader skips.
void ReadOldVerseDisplay(TVerseDisplayRec& display, int32_t version, TByteBuffer* buffer, int32_t& pos, bool swap) {
  const int32_t start = pos;
  display.ReadFromBufferVersion(buffer, version, pos, swap);
  pos = start + TVerseDisplayRec::StoredSizeForVersion(version);
}

}  // namespace

TPaneInfoRec::TPaneInfoRec()
    : verseDisplay(std::make_unique<TVerseDisplayRec>()),
      toolDisplay(std::make_unique<THelpsDisplayRec>()),
      notesDisplay(std::make_unique<TNotesDisplayRec>()),
      interlinear(std::make_unique<TInterlinearSaveRec>()),
      syntaxStyle(std::make_unique<TSyntaxStyleRec>()) {
  Clear();
}

TPaneInfoRec::~TPaneInfoRec() = default;

void TPaneInfoRec::Clear() {
  version = paneKind = 0;
  moduleName.clear();
  name2.clear();
  name3.clear();
  name4.clear();
  combinedText = unlinked = reuse = phrasingOff = false;
  syntaxDatabase = zoomStep = scrollOffset = infoSecondValue = 0;
  saved = notesPane = secondGroup = toolPane = false;
  firstShare = secondShare = 0;
  verseDisplay->SetDefaults();
  toolDisplay->SetDefaults();
  notesDisplay->SetDefaults();
  interlinear->Assign(TInterlinearSaveRec());
  openSections = infoFirstValue = item511Value = item512Value = 0;
  std::memset(columnFlags, 0, sizeof(columnFlags));
  syntaxStyle->SetDefaults();
}

TRecord* TPaneInfoRec::Clone() const {
  auto* copy = new TPaneInfoRec();
  copy->version = version;
  copy->paneKind = paneKind;
  copy->moduleName = moduleName;
  copy->name2 = name2;
  copy->name3 = name3;
  copy->name4 = name4;
  copy->combinedText = combinedText;
  copy->unlinked = unlinked;
  copy->reuse = reuse;
  copy->phrasingOff = phrasingOff;
  copy->syntaxDatabase = syntaxDatabase;
  copy->zoomStep = zoomStep;
  copy->scrollOffset = scrollOffset;
  copy->infoSecondValue = infoSecondValue;
  copy->saved = saved;
  copy->notesPane = notesPane;
  copy->secondGroup = secondGroup;
  copy->toolPane = toolPane;
  copy->firstShare = firstShare;
  copy->secondShare = secondShare;
  copy->verseDisplay->Assign(*verseDisplay);
  copy->toolDisplay->Assign(*toolDisplay);
  copy->notesDisplay->Assign(*notesDisplay);
  copy->interlinear->Assign(*interlinear);
  copy->openSections = openSections;
  copy->infoFirstValue = infoFirstValue;
  copy->item511Value = item511Value;
  copy->item512Value = item512Value;
  std::memcpy(copy->columnFlags, columnFlags, sizeof(columnFlags));
  copy->syntaxStyle->Assign(*syntaxStyle);
  return copy;
}

void TPaneInfoRec::WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const {
  BufPutInt16(buffer, version, swap, pos);
  BufPutInt16(buffer, paneKind, swap, pos);
  for (const std::string* name : {&moduleName, &name2, &name3, &name4})
    BufPutPString(buffer, name->substr(0, kPaneInfoNameField - 1), kPaneInfoNameField, pos);
  for (bool flag : {combinedText, unlinked, reuse, phrasingOff}) BufPutBoolean(buffer, flag, pos);
  for (int16_t value : {syntaxDatabase, zoomStep, scrollOffset, infoSecondValue}) BufPutInt16(buffer, value, swap, pos);
  for (bool flag : {saved, notesPane, secondGroup, toolPane}) BufPutBoolean(buffer, flag, pos);
  BufPutSingle(buffer, firstShare, swap, pos);
  BufPutSingle(buffer, secondShare, swap, pos);
  verseDisplay->WriteToBuffer(buffer, pos, swap);
  toolDisplay->WriteToBuffer(buffer, pos, swap);
  notesDisplay->WriteToBuffer(buffer, pos, swap);
  interlinear->WriteToBuffer(buffer, pos, swap);
  for (int16_t value : {openSections, infoFirstValue, item511Value, item512Value, int16_t{0}, int16_t{0}})
    BufPutInt16(buffer, value, swap, pos);
  for (uint8_t flag : columnFlags) BufPutByte(buffer, flag, pos);
  syntaxStyle->WriteToBuffer(buffer, pos, swap);
  PutZeroBytes(buffer, 33 * 4, pos);
}

void TPaneInfoRec::ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) {
  ReadLayout34(buffer, pos, swap, false);
}

void TPaneInfoRec::ReadFromBufferVersion(TByteBuffer* buffer, int32_t layout, int32_t& pos, bool swap) {
  switch (layout) {
    case 0:
      ReadLayout0(buffer, pos, swap);
      break;
    case 1:
      ReadLayout1(buffer, pos, swap);
      break;
    case 2:
      ReadLayout2(buffer, pos, swap);
      break;
    case 3:
      ReadLayout34(buffer, pos, swap, true);
      break;
    default:
      ReadLayout34(buffer, pos, swap, false);
      break;
  }
}

void TPaneInfoRec::ReadLayout34(TByteBuffer* buffer, int32_t& pos, bool swap, bool layout3) {
  BufGetInt16(buffer, swap, version, pos);
  BufGetInt16(buffer, swap, paneKind, pos);
  for (std::string* name : {&moduleName, &name2, &name3, &name4}) BufGetPString(buffer, kPaneInfoNameField, *name, pos);
  BufGetBoolean(buffer, combinedText, pos);
  BufGetBoolean(buffer, unlinked, pos);
  BufGetBoolean(buffer, reuse, pos);
  if (layout3) {
    SkipBytes(pos, 1);
  } else {
    BufGetBoolean(buffer, phrasingOff, pos);
  }
  for (int16_t* value : {&syntaxDatabase, &zoomStep, &scrollOffset, &infoSecondValue})
    BufGetInt16(buffer, swap, *value, pos);
  for (bool* flag : {&saved, &notesPane, &secondGroup, &toolPane}) BufGetBoolean(buffer, *flag, pos);
  BufGetSingle(buffer, swap, firstShare, pos);
  BufGetSingle(buffer, swap, secondShare, pos);
  if (layout3) {
    ReadOldVerseDisplay(*verseDisplay, 1, buffer, pos, swap);
  } else {
    verseDisplay->ReadFromBuffer(buffer, pos, swap);
  }
  toolDisplay->ReadFromBuffer(buffer, pos, swap);
  notesDisplay->ReadFromBuffer(buffer, pos, swap);
  interlinear->ReadFromBuffer(buffer, pos, swap);
  for (int16_t* value : {&openSections, &infoFirstValue, &item511Value, &item512Value})
    BufGetInt16(buffer, swap, *value, pos);
  SkipBytes(pos, 4);
  for (uint8_t& flag : columnFlags) BufGetByte(buffer, flag, pos);
  if (layout3) {
    syntaxStyle->ReadFromBufferVersion(buffer, 0, pos, swap);
  } else {
    syntaxStyle->ReadFromBuffer(buffer, pos, swap);
  }
  SkipBytes(pos, 33 * 4);
}

void TPaneInfoRec::ReadLayout2(TByteBuffer* buffer, int32_t& pos, bool swap) {
  SkipBytes(pos, 10 * 4 + 4 * 2 + 2 + 3 * 2 + kPaneInfoNameField);
  BufGetPString(buffer, kPaneInfoNameField, name2, pos);
  for (int16_t* value : {&version, &syntaxDatabase, &zoomStep, &scrollOffset}) BufGetInt16(buffer, swap, *value, pos);
  SkipBytes(pos, 2);
  BufGetInt16(buffer, swap, paneKind, pos);
  BufGetSingle(buffer, swap, firstShare, pos);
  for (bool* flag : {&saved, &notesPane, &secondGroup, &toolPane}) BufGetBoolean(buffer, *flag, pos);
  BufGetPString(buffer, kPaneInfoNameField, moduleName, pos);
  BufGetSingle(buffer, swap, secondShare, pos);
  ReadOldVerseDisplay(*verseDisplay, 1, buffer, pos, swap);
  interlinear->ReadFromBuffer(buffer, pos, swap);
  infoSecondValue = openSections = infoFirstValue = item511Value = item512Value = 0;
}

void TPaneInfoRec::ReadLayout1(TByteBuffer* buffer, int32_t& pos, bool swap) {
  SkipBytes(pos, 6 * 4);
  BufGetInt16(buffer, swap, zoomStep, pos);
  BufGetInt16(buffer, swap, scrollOffset, pos);
  BufGetInt16(buffer, swap, notesDisplay->sizeoffset, pos);
  BufGetInt16(buffer, swap, paneKind, pos);
  BufGetSingle(buffer, swap, firstShare, pos);
  for (bool* flag : {&saved, &notesPane, &secondGroup, &toolPane}) BufGetBoolean(buffer, *flag, pos);
  BufGetPString(buffer, kPaneInfoNameField, moduleName, pos);
  BufGetSingle(buffer, swap, secondShare, pos);
  ReadOldVerseDisplay(*verseDisplay, 1, buffer, pos, swap);
  interlinear->SetDefaults(true, 1);
  infoSecondValue = openSections = infoFirstValue = item511Value = item512Value = 0;
}

void TPaneInfoRec::ReadLayout0(TByteBuffer* buffer, int32_t& pos, bool swap) {
  SkipBytes(pos, 10 * 4);
  BufGetPString(buffer, kPaneInfoNameField, moduleName, pos);
  BufGetSingle(buffer, swap, secondShare, pos);
  ReadOldVerseDisplay(*verseDisplay, 0, buffer, pos, swap);
}

// ---- legacy fonts ------------------------------------------------------------

namespace {

constexpr char kDefaultPaneFont[] = "QuorvandelPS-400/FMT";
constexpr int16_t kLargestSizeStep = 19;

struct TScriptFont {
  int16_t language;
  const char* font;
  int16_t steps;
};
constexpr TScriptFont kScriptFonts[] = {
    {3, "Tamberin", 4}, {6, "Qubrith", 4}, {7, "Fennari", 5}, {8, "Tobrenn", 4}};

}  // namespace

void CorrectLegacyDisplayFont(TVerseDisplayRec& display, int16_t language, int16_t displayLanguage) {
  if (language == 2) {
    if (displayLanguage == 10) {
      display.font = "Orthane";
    } else if (display.font != "Corvessa") {
      display.font = "Corvessa";
    }
    display.size = std::min(display.size, kLargestSizeStep);
    return;
  }
  for (const TScriptFont& script : kScriptFonts) {
    if (script.language != language) continue;
    if (display.font != script.font) {
      display.font = script.font;
      display.size = static_cast<int16_t>(display.size + script.steps);
    }
    display.size = std::min(display.size, kLargestSizeStep);
    return;
  }
  // A language without a script font gives a script font up, and its steps.
  if (display.font == "Corvessa") {
    display.font = kDefaultPaneFont;
  } else if (display.font == "Fennari") {
    display.font = kDefaultPaneFont;
    display.size = static_cast<int16_t>(display.size - 5);
  } else if (display.font == "Tamberin" || display.font == "Qubrith" || display.font == "Tobrenn") {
    display.font = kDefaultPaneFont;
    display.size = static_cast<int16_t>(display.size - 4);
  }
  display.size = std::max<int16_t>(display.size, 1);
}

// ---- writing -----------------------------------------------------------------

namespace {

bool IsGraphicKind(int32_t kind) {
  return kind == kSyntaxTreePane || kind == kDiagramPane || kind == kInfoPane || kind == kAlignmentPane;
}

void FillRecord(TProtoPane* pane, TSavedPaneServices& services, TPaneInfoRec& rec) {
  rec.Clear();
  const std::vector<std::string> extras = services.ExtraVersionNames(pane);
  if (!extras.empty() && extras.size() < 4) {
    std::string* names[] = {&rec.name2, &rec.name3, &rec.name4};
    for (size_t i = 0; i < extras.size(); ++i) *names[i] = extras[i];
  } else if (extras.size() >= 4) {
    std::string combined = services.CombinedTextNameOf(pane);
    if (!combined.empty()) {
      rec.combinedText = true;
      rec.name2 = combined;
    }
  }
  const int32_t kind = pane->GetPaneKind();
  rec.version = kPaneInfoVersion;
  rec.firstShare = static_cast<float>(pane->fRowShare);
  rec.secondShare = static_cast<float>(pane->fWidthShare);
  rec.saved = true;
  rec.notesPane = kind == kHorizNotesPane;
  rec.secondGroup = pane->fInSecondGroup;
  rec.toolPane = kind == kHorizToolPane;
  rec.unlinked = !pane->fFollowsPosition;
  rec.reuse = pane->fReuseFromInfo;
  pane->GetModuleName(rec.moduleName);
  rec.paneKind = static_cast<int16_t>(kind);
  if (TPaneDisplayRec* display = pane->GetDisplayRec()) {
    rec.verseDisplay->Assign(*display);
    rec.toolDisplay->Assign(*display);
    rec.notesDisplay->Assign(*display);
  }
  if (pane->fInterlinear != nullptr) rec.interlinear->Assign(*pane->fInterlinear);
  // The kind's own values: graphic panes' zoom and offset, info sections,
  // alignment columns, syntax database and style, the phrasing-off flag.
  services.CaptureState(pane, rec);
  if (!IsGraphicKind(kind)) rec.zoomStep = rec.scrollOffset = 0;
  if (kind != kSyntaxTreePane) rec.syntaxDatabase = 0;
}

}  // namespace

void WritePaneInfo(TProtoPaneDoc* doc, TSavedPaneServices& services, TFile* file, bool& error) {
  if (error || doc == nullptr || file == nullptr) return;
  TPaneInfoRec rec;
  const int32_t size = rec.GetFlattenedSize();
  TByteBuffer buffer(size);
  const bool swap = GetTFileSwap(file);
  for (int32_t n = 1; n <= doc->GetPaneCount() && !error; ++n) {
    TProtoPane* pane = doc->GetPane(n);
    if (pane == nullptr) continue;
    FillRecord(pane, services, rec);
    int32_t pos = 0;
    rec.WriteToBuffer(&buffer, pos, swap);
    if (!file->PosWriteFromBuffOK(buffer.GetData(), -1, size, true)) error = true;
  }
}

// ---- reading -----------------------------------------------------------------

namespace {

void RestoreExtraVersions(TProtoPane* pane, const TPaneInfoRec& rec, TSavedPaneServices& services, bool asTool) {
  if (rec.name2.empty()) return;
  if (rec.combinedText) {
    for (const std::string& name : services.CombinedTextVersions(rec.name2, pane))
      services.AddExtraVersion(pane, name, asTool);
    return;
  }
  for (const std::string* name : {&rec.name2, &rec.name3, &rec.name4})
    if (!name->empty()) services.AddExtraVersion(pane, *name, asTool);
}

void LogSubstitute(const std::string& stored, const std::string& used) {
  if (stored != used) WriteDebugLog("ReadPaneInfo substitute:" + stored + " --> " + used);
}

// The stored version of the first record, the file left where it was.
bool PeekVersion(TFile* file, bool swap, int32_t& version) {
  const int64_t start = file->GetThreadPosition();
  uint8_t bytes[2] = {};
  if (!file->PosReadToBuffOK(bytes, -1, 2, true)) return false;
  file->SetPositionOK(start);
  TByteBuffer buffer(2);
  buffer.PutByte(0, bytes[0]);
  buffer.PutByte(1, bytes[1]);
  version = buffer.GetInt16(0, swap);
  return true;
}

std::u16string FileTitle(const TFile* file) {
  std::u16string name = file->fName;
  const size_t dot = name.rfind(u'.');
  if (dot != std::u16string::npos && dot > 0) name.resize(dot);
  return name;
}

}  // namespace

void ReadPaneInfo(TProtoPaneDoc* doc, TSavedPaneServices& services, int32_t paneCount, int32_t secondGroupCount,
                  bool& error, bool& keepGoing, TFile* file, int32_t recordVersion) {
  if (error || doc == nullptr || file == nullptr || paneCount <= 0) return;
  const bool swap = GetTFileSwap(file);
  int32_t version = recordVersion;
  const bool peek = (recordVersion & 0x8000) != 0 || recordVersion < 0 || recordVersion > 2;
  if (peek && !PeekVersion(file, swap, version)) {
    error = true;
    return;
  }
  if (version > kPaneInfoVersion) {
    ShowListAlertCore(kListAlertCaution, kPaneInfoAlertList, kPaneInfoNewerAlert, kPaneInfoNewerDetail,
                      FileTitle(file), u"");
    keepGoing = false;
    return;
  }
  // No layout was ever stored under a negative version: the data is damaged.
  if (version < 0) {
    error = true;
    return;
  }
  const int32_t layout = version;
  TPaneInfoRec rec;
  int32_t size = 0;
  {
    TPaneInfoRec measure;
    size = layout >= kPaneInfoVersion ? measure.GetFlattenedSize() : measure.GetFlattenedSizeForVersion(layout);
  }
  TByteBuffer buffer(size);
  const bool allHorizontal = services.IsAllHorizontal();
  double position = 0;
  bool inSecondGroup = false;
  bool firstLost = false;
  bool secondLost = false;
  int32_t count = paneCount;
  int32_t made = 0;
  (void)secondGroupCount;  // the split index is taken from the panes made
  for (int32_t index = 0; index < count && keepGoing && !error; ++index) {
    rec.Clear();
    if (!file->PosReadToBuffOK(buffer.GetData(), -1, size, true)) {
      error = true;
      break;
    }
    int32_t pos = 0;
    rec.ReadFromBufferVersion(&buffer, layout, pos, swap);
    if (layout >= kPaneInfoVersion) {
      if (rec.firstShare == 0) rec.firstShare = 1.0f / static_cast<float>(paneCount);
      if (rec.version != version) {
        error = true;
        break;
      }
    } else if (layout == 0 || rec.firstShare == 0) {
      rec.firstShare = 1.0f / static_cast<float>(paneCount);
    }
    if (rec.secondGroup && !inSecondGroup) {
      inSecondGroup = true;
      if (!allHorizontal) position = 0;
    }
    const double grow = allHorizontal ? rec.firstShare : rec.secondShare;

    int32_t kind = rec.paneKind;
    TProtoVersion* module = nullptr;
    std::string found;
    bool asTool = false;
    bool extras = false;
    if (kind == kSyntaxTreePane || kind == kDiagramPane) {
      if (!services.OpenModule(rec.moduleName, 1, found, module)) kind = 0;
    } else if (kind == kInfoPane || kind == kAlignmentPane) {
      // These panes find their own databases.
    } else if (rec.notesPane) {
      kind = services.OpenNotesFile(rec.moduleName) ? kHorizNotesPane : 0;
    } else if (rec.toolPane) {
      if (services.OpenModule(rec.moduleName, 2, found, module)) {
        LogSubstitute(rec.moduleName, found);
        kind = kHorizToolPane;
        asTool = extras = true;
      } else {
        WriteDebugLog("ReadPaneInfo NOT Found:" + rec.moduleName);
        kind = 0;
      }
    } else {
      if (!services.OpenModule(rec.moduleName, 1, found, module)) services.GetMainModule(found, module);
      LogSubstitute(rec.moduleName, found);
      int16_t language = 0;
      int16_t displayLanguage = 0;
      if (services.UsesLegacyFonts(module, language, displayLanguage))
        CorrectLegacyDisplayFont(*rec.verseDisplay, language, displayLanguage);
      kind = kTextPane;
      extras = true;
    }
    TProtoPane* pane = kind != 0 ? services.MakeSavedPane(kind) : nullptr;
    if (pane == nullptr) {
      (rec.secondGroup ? secondLost : firstLost) = true;
      --index;
      --count;
      continue;
    }
    doc->InsertSubModel(doc->GetPaneCount() + 1, pane);
    ++made;
    pane->fInSecondGroup = rec.secondGroup;
    pane->fRowShare = rec.firstShare;
    pane->fWidthShare = rec.secondShare;
    services.RestorePane(pane, rec, module, position);
    position += grow;
    if (extras) RestoreExtraVersions(pane, rec, services, asTool);
    pane->fFollowsPosition = !rec.unlinked;
    pane->fReuseFromInfo = rec.reuse;
    if (doc->fCurrentPane == nullptr) {
      // The first pane made leads: its text owns the window's scroll bar.
      doc->fCurrentPane = pane;
      SetScrollText(doc, pane->GetPaneText());
    }
  }
  (void)made;
  // The split is where the first second-group pane that was made stands; a
  // second group that lost every pane leaves no split.
  doc->fSplitIndex = 0;
  for (int32_t n = 1; n <= doc->GetPaneCount(); ++n) {
    TProtoPane* pane = doc->GetPane(n);
    if (pane != nullptr && pane->fInSecondGroup) {
      doc->fSplitIndex = static_cast<int16_t>(n);
      break;
    }
  }
  if (error) return;
  const int32_t total = doc->GetPaneCount();
  const int32_t firstEnd = doc->fSplitIndex > 0 ? doc->fSplitIndex - 1 : total;
  if (firstLost) doc->NormaliseGroupShares(1, firstEnd);
  if (secondLost && doc->fSplitIndex > 0) doc->NormaliseGroupShares(doc->fSplitIndex, total);
  doc->ArrangePanes();
  bool tooFew = false;
  UpdateCompareItems(doc, tooFew);
}
