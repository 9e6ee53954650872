#include "modules/notes/user_notes.h"

#include <filesystem>
#include <utility>

#include "foundation/debug_log.h"
#include "foundation/typed_arrays.h"
#include "foundation/text_convert.h"
#include "modules/notes/notes_open.h"
#include "modules/text/library_registration.h"
#include "modules/text/version.h"
#include "modules/tools/helps_version.h"
#include "platform/services/alert_utils.h"
#include "settings/files/display_settings_file.h"
#include "settings/texts/notes_display_rec.h"
#include "settings/texts/notes_settings.h"

namespace {

// Places in a reference tool: its articles' first paragraphs.
bool ToolArticleFirst(const THelpsVersion* tool, int32_t article, int32_t& first) {
  if (tool == nullptr || !tool->fArticleStart || article < 1 || article > tool->fArticleStart->Count()) return false;
  first = tool->fArticleStart->Get(article);
  return true;
}

}  // namespace

bool HelpsToolArticle(const TProtoModule* module, int32_t place, int32_t& article, int32_t& first) {
  const auto* tool = dynamic_cast<const THelpsVersion*>(module);
  if (tool == nullptr) return false;
  article = tool->FindArticle(place);
  return ToolArticleFirst(tool, article, first);
}

bool HelpsToolFirstParagraph(const TProtoModule* module, int32_t article, int32_t& first) {
  return ToolArticleFirst(dynamic_cast<const THelpsVersion*>(module), article, first);
}

TNoteToolArticleProc gNoteToolArticleHook = HelpsToolArticle;
TNoteToolFirstParagraphProc gNoteToolFirstParagraphHook = HelpsToolFirstParagraph;
TNotesSyncNeededProc gNotesSyncNeededHook = nullptr;
TNotesClockProc gNotesClock = GetAbsoluteTime;

void GetModuleNotesKey(const TProtoModule* module, int32_t& key, std::string& name, bool& isTool) {
  key = 0;
  name.clear();
  isTool = false;
  if (module == nullptr) return;
  if (module->IsToolModule()) {
    isTool = true;
    name = module->GetModuleName();
  } else if (const auto* text = dynamic_cast<const TProtoVersion*>(module)) {
    key = text->fCorpus;
  }
}

bool NoteTextPlace(const TProtoModule* module, int32_t place, NoteBookVerse& verse) {
  const auto* text = dynamic_cast<const TVersion*>(module);
  if (text == nullptr) return false;
  int32_t book = 0;
  int32_t inBook = 0;
  text->BookVerseFromIndex(place, text->fCorpus, book, inBook);
  if (book == 0) return false;
  verse = NoteBookVerse{static_cast<int16_t>(book), static_cast<int16_t>(inBook)};
  return true;
}

bool NoteVersePlace(const TProtoModule* module, int32_t corpus, NoteBookVerse verse, int32_t& place) {
  place = 0;
  const auto* text = dynamic_cast<const TVersion*>(module);
  if (text == nullptr) return false;
  bool ok = false;
  text->IndexFromBookVerse(static_cast<int16_t>(corpus), verse.book, ok, place, verse.verse);
  return ok;
}

// ---- TProtoUserNotes: a module that holds no notes --------------------------------

TProtoUserNotes::TProtoUserNotes() : fDisplayRec(std::make_unique<TNotesDisplayRec>()) {}
TProtoUserNotes::~TProtoUserNotes() = default;

void TProtoUserNotes::LoadDisplaySettings(const std::string& path) {
  const TModuleKindListsHook hook = gModuleKindListsHook.load();
  TModuleKindLists lists;
  if (hook == nullptr || !hook(kModuleTypeUserNotes, lists) || lists.displaySettings == nullptr) return;
  std::unique_ptr<TDisplayRec> read =
      lists.displaySettings->GetDisplayRecord(kNotesDisplayKey, AnsiToUStr(std::filesystem::path(path).stem().string()));
  if (auto* rec = dynamic_cast<TNotesDisplayRec*>(read.get())) {
    read.release();
    fDisplayRec.reset(rec);
  }
}

bool TProtoUserNotes::AcceptsModule(const TProtoModule*) const { return false; }

bool TProtoUserNotes::FindGroup(int32_t, const std::string&, int32_t& group, bool) const {
  group = 0;
  return false;
}

int32_t TProtoUserNotes::GetNoteCount(const TProtoModule*) const { return 0; }
double TProtoUserNotes::GetNoteDate(int32_t, int32_t, bool) const { return 0; }

bool TProtoUserNotes::FindNoteIndex(const TProtoModule*, int32_t, int32_t& note, bool, int32_t) const {
  note = 0;
  return false;
}

bool TProtoUserNotes::GetNotePosition(const TProtoModule*, int32_t, int32_t& charNum, int32_t& place) const {
  charNum = 0;
  place = 0;
  return false;
}

void TProtoUserNotes::GetGroupKey(int32_t, bool, std::string& toolName, int16_t& corpus) const {
  toolName.clear();
  corpus = 0;
}

const std::vector<NoteBookVerse>* TProtoUserNotes::GetVerseList(const TProtoModule*) const { return nullptr; }

void TProtoUserNotes::StoreNote(int32_t, int32_t, bool& error, bool& isNew, const TNoteTextInfoRec&,
                                const TProtoModule*) {
  error = true;
  isNew = false;
}

void TProtoUserNotes::DeleteNote(int32_t, int32_t, bool& error, bool& deleted, bool& found, const TProtoModule*) {
  error = true;
  deleted = false;
  found = false;
}

bool TProtoUserNotes::ReadNote(int32_t, int32_t, bool, TNoteTextInfoRec& content) const {
  content = TNoteTextInfoRec();
  return false;
}

// ---- TNewUserNotes -----------------------------------------------------------------

TNewUserNotes::TNewUserNotes(const std::string& path, bool& error) : fPath(path) {
  fIsNewFormat = true;
  // Its groups take any text or tool: every window is offered it.
  fAlwaysListed = true;
  fIsUTF8 = true;
  SetModuleName(std::filesystem::path(path).stem().string());
  if (error) return;
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(path, bytes)) {
    error = true;
    return;
  }
  switch (ReadNotesImage(bytes, fImage)) {
    case NotesReadResult::ok:
      break;
    case NotesReadResult::newerVersion:
      ShowListAlertMac(7500, 204, GetModuleName());
      error = true;
      return;
    case NotesReadResult::damaged:
      WriteDebugLog("Damaged notes file: " + path);
      error = true;
      return;
  }
  fIsUTF8 = fImage.fHeader.legacyText == 0;
  DropEmptyNotesGroups(fImage);
  LoadDisplaySettings(path);
}

const TNewUserNoteInfo* TNewUserNotes::GetGroup(int32_t group, bool isTool) const {
  const auto& groups = fImage.Groups(isTool);
  if (group < 1 || group > static_cast<int32_t>(groups.size())) return nullptr;
  return &groups[static_cast<size_t>(group - 1)];
}

bool TNewUserNotes::FindCorpusGroup(int32_t corpus, int32_t& index) const {
  for (size_t i = 0; i < fImage.fTextGroups.size(); ++i)
    if (fImage.fTextGroups[i].fCorpus == corpus) {
      index = static_cast<int32_t>(i) + 1;
      return true;
    }
  index = 0;
  return false;
}

bool TNewUserNotes::FindToolGroup(const std::string& name, int32_t& index) const {
  for (size_t i = 0; i < fImage.fToolGroups.size(); ++i)
    if (fImage.fToolGroups[i].fToolName == name) {
      index = static_cast<int32_t>(i) + 1;
      return true;
    }
  index = 0;
  return false;
}

bool TNewUserNotes::FindGroup(int32_t corpus, const std::string& toolName, int32_t& group, bool isTool) const {
  return isTool ? FindToolGroup(toolName, group) : FindCorpusGroup(corpus, group);
}

bool TNewUserNotes::FindNoteForVerse(const TProtoModule* module, int32_t& index, bool& isTool) const {
  index = 0;
  isTool = false;
  if (module == nullptr) return false;
  int32_t key = 0;
  std::string name;
  GetModuleNotesKey(module, key, name, isTool);
  return FindGroup(key, name, index, isTool);
}

int32_t TNewUserNotes::AddCorpusGroup(int32_t corpus) {
  TNewUserNoteInfo g;
  g.fCorpus = corpus;
  fImage.fTextGroups.push_back(std::move(g));
  return GroupCount(false);
}

int32_t TNewUserNotes::AddToolGroup(const std::string& name) {
  TNewUserNoteInfo g;
  g.fIsTool = true;
  g.fToolName = name.substr(0, kNotesToolNameFieldSize - 1);
  fImage.fToolGroups.push_back(std::move(g));
  return GroupCount(true);
}

bool TNewUserNotes::AcceptsModule(const TProtoModule* module) const {
  if (module == nullptr || module->IsParallelModule()) return false;
  // A user-made tool keeps its own notes.
  return !(module->IsToolModule() && module->IsUserModule());
}

int32_t TNewUserNotes::GetNoteCount(const TProtoModule* module) const {
  if (module == nullptr) return GroupCount(false) + GroupCount(true);
  int32_t index = 0;
  bool isTool = false;
  if (!FindNoteForVerse(module, index, isTool)) return 0;
  return GetGroup(index, isTool)->NoteCount();
}

double TNewUserNotes::GetNoteDate(int32_t group, int32_t note, bool isTool) const {
  const TNewUserNoteInfo* g = GetGroup(group, isTool);
  if (g == nullptr || note < 1 || note > g->NoteCount()) return 0;
  return g->fHeaders[static_cast<size_t>(note - 1)].modTime;
}

void TNewUserNotes::GetGroupKey(int32_t group, bool isTool, std::string& toolName, int16_t& corpus) const {
  toolName.clear();
  corpus = 0;
  const TNewUserNoteInfo* g = GetGroup(group, isTool);
  if (g == nullptr) return;
  if (isTool) toolName = g->fToolName;
  else corpus = static_cast<int16_t>(g->fCorpus);
}

const std::vector<NoteBookVerse>* TNewUserNotes::GetVerseList(const TProtoModule* module) const {
  if (!AcceptsModule(module)) return nullptr;
  int32_t index = 0;
  bool isTool = false;
  if (!FindNoteForVerse(module, index, isTool) || isTool) return nullptr;
  return &GetGroup(index, false)->fVerseList;
}

bool TNewUserNotes::TextPlace(const TProtoModule* module, int32_t place, NoteBookVerse& verse) const {
  return NoteTextPlace(module, place, verse);
}

bool TNewUserNotes::ToolPlace(const TProtoModule* module, int32_t place, int32_t& article,
                              int32_t& paragraph) const {
  int32_t first = 0;
  if (gNoteToolArticleHook == nullptr || !gNoteToolArticleHook(module, place, article, first)) return false;
  paragraph = place - first;
  return true;
}

bool TNewUserNotes::FindNoteIndex(const TProtoModule* module, int32_t place, int32_t& note, bool anyChar,
                                  int32_t charNum) const {
  note = 0;
  int32_t index = 0;
  bool isTool = false;
  if (!FindNoteForVerse(module, index, isTool)) return false;
  const TNewUserNoteInfo* g = GetGroup(index, isTool);
  if (!isTool) {
    NoteBookVerse v;
    if (!TextPlace(module, place, v)) return false;
    note = g->IndexOfVerse(v);
    return note > 0;
  }
  int32_t article = 0;
  int32_t paragraph = 0;
  if (!ToolPlace(module, place, article, paragraph)) return false;
  int32_t position = 0;
  if (!FindNoteByPosition(*g, article, paragraph, position, anyChar, charNum)) return false;
  note = position;
  return true;
}

bool TNewUserNotes::GetNotePosition(const TProtoModule* module, int32_t note, int32_t& charNum,
                                    int32_t& place) const {
  charNum = 0;
  place = 0;
  int32_t index = 0;
  bool isTool = false;
  if (!FindNoteForVerse(module, index, isTool)) return false;
  const TNewUserNoteInfo* g = GetGroup(index, isTool);
  if (note < 1 || note > g->NoteCount()) return false;
  if (!isTool) return NoteVersePlace(module, g->fCorpus, g->fVerseList[static_cast<size_t>(note - 1)], place);
  const TNewNotesHeaderRec& h = g->fHeaders[static_cast<size_t>(note - 1)];
  int32_t first = 0;
  if (gNoteToolFirstParagraphHook == nullptr || !gNoteToolFirstParagraphHook(module, h.bkNum, first)) return false;
  charNum = h.charNum;
  place = first + h.vsNum;
  return true;
}

void TNewUserNotes::StoreNote(int32_t place, int32_t charNum, bool& error, bool& isNew,
                              const TNoteTextInfoRec& content, const TProtoModule* module) {
  isNew = false;
  if (error) return;
  if (!AcceptsModule(module)) {
    error = true;
    return;
  }
  int32_t key = 0;
  std::string name;
  bool isTool = false;
  GetModuleNotesKey(module, key, name, isTool);
  TNoteTextInfoRec request = content;
  request.isTool = isTool;
  request.isDelete = false;
  int32_t index = 0;
  if (isTool) {
    if (!ToolPlace(module, place, request.bkNum, request.vsNum)) {
      error = true;
      return;
    }
    request.charNum = charNum;
  } else {
    NoteBookVerse v;
    if (!TextPlace(module, place, v)) {
      error = true;
      return;
    }
    request.bkNum = v.book;
    request.vsNum = v.verse;
    request.charNum = 0;
  }
  int32_t group = 0;
  const bool hadGroup = FindGroup(key, name, group, isTool);
  if (!hadGroup) group = isTool ? AddToolGroup(name) : AddCorpusGroup(key);
  const TNewUserNoteInfo* g = GetGroup(group, isTool);
  if (isTool) {
    isNew = !FindNoteByPosition(*g, request.bkNum, request.vsNum, index, false, charNum);
  } else {
    index = g->IndexOfVerse(NoteBookVerse{static_cast<int16_t>(request.bkNum), static_cast<int16_t>(request.vsNum)});
    isNew = index == 0;
    if (isNew) {
      const auto& verses = g->fVerseList;
      index = static_cast<int32_t>(std::lower_bound(verses.begin(), verses.end(),
                                                    NoteBookVerse{static_cast<int16_t>(request.bkNum),
                                                                  static_cast<int16_t>(request.vsNum)}) -
                                   verses.begin()) +
              1;
    }
  }
  request.isNew = isNew;
  WriteNoteChange(index, group, request, error, isTool);
  if (error) {
    isNew = false;
    // A group made for this note goes again when the note could not be written.
    if (!hadGroup && GetGroup(group, isTool) != nullptr && GetGroup(group, isTool)->NoteCount() == 0)
      fImage.Groups(isTool).erase(fImage.Groups(isTool).begin() + (group - 1));
  }
}

void TNewUserNotes::DeleteNote(int32_t place, int32_t charNum, bool& error, bool& deleted, bool& /*found*/,
                               const TProtoModule* module) {
  deleted = false;
  if (error) return;
  int32_t note = 0;
  if (!FindNoteIndex(module, place, note, false, charNum)) return;
  int32_t group = 0;
  bool isTool = false;
  FindNoteForVerse(module, group, isTool);
  TNoteTextInfoRec request;
  request.isDelete = true;
  request.isTool = isTool;
  WriteNoteChange(note, group, request, error, isTool);
  deleted = !error;
}

bool TNewUserNotes::ReadNote(int32_t group, int32_t note, bool isTool, TNoteTextInfoRec& content) const {
  const TNewUserNoteInfo* g = GetGroup(group, isTool);
  if (g == nullptr) {
    content = TNoteTextInfoRec();
    return false;
  }
  return ReadGroupNote(*g, note, content);
}

bool TNewUserNotes::CommitImage(NotesFileImage& image) {
  image.fHeader.legacyText = fIsUTF8 ? 0 : 1;
  const bool ok = gNotesFileWriter(fPath, WriteNotesImage(image));
  if (ok) fImage = std::move(image);
  else WriteDebugLog("Notes file not written: " + fPath);
  // The other devices hear of the change, and of a failed one (their copy may differ).
  if (gNotesSyncNeededHook != nullptr) gNotesSyncNeededHook(kSyncNeededNotes);
  return ok;
}

void TNewUserNotes::WriteNoteChange(int32_t noteIndex, int32_t groupIndex, const TNoteTextInfoRec& request,
                                    bool& error, bool isTool) {
  if (error) return;
  const TNewUserNoteInfo* old = GetGroup(groupIndex, isTool);
  const int32_t count = old == nullptr ? 0 : old->NoteCount();
  if (old == nullptr || noteIndex < 1 || noteIndex > count + (request.isNew ? 1 : 0)) {
    error = true;
    return;
  }
  std::vector<TNoteTextInfoRec> notes(static_cast<size_t>(count));
  for (int32_t n = 1; n <= count; ++n)
    if (!ReadGroupNote(*old, n, notes[static_cast<size_t>(n - 1)])) {
      WriteDebugLog("Notes group cannot be read for a change: " + fPath);
      error = true;
      return;
    }
  NotesFileImage image = fImage;
  TNewUserNoteInfo& g = image.Groups(isTool)[static_cast<size_t>(groupIndex - 1)];
  const auto at = notes.begin() + (noteIndex - 1);
  if (request.isDelete) {
    notes.erase(at);
    if (!isTool) g.fVerseList.erase(g.fVerseList.begin() + (noteIndex - 1));
  } else {
    TNoteTextInfoRec note = request;
    note.numFormats = 0;
    note.modTime = gNotesClock();
    if (!isTool) note.charNum = 0;
    if (request.isNew) {
      if (!isTool) {
        const NoteBookVerse v{static_cast<int16_t>(request.bkNum), static_cast<int16_t>(request.vsNum)};
        auto& verses = g.fVerseList;
        // The verse list stays sorted; a verse that is there already or out of order is refused.
        if ((noteIndex > 1 && !(verses[static_cast<size_t>(noteIndex - 2)] < v)) ||
            (noteIndex <= static_cast<int32_t>(verses.size()) && !(v < verses[static_cast<size_t>(noteIndex - 1)]))) {
          error = true;
          return;
        }
        verses.insert(verses.begin() + (noteIndex - 1), v);
      }
      note.reserved = 0;
      notes.insert(at, std::move(note));
    } else {
      note.bkNum = at->bkNum;
      note.vsNum = at->vsNum;
      note.charNum = at->charNum;
      note.reserved = at->reserved;
      *at = std::move(note);
    }
  }
  BuildNotesGroup(g, notes);
  if (!request.keepEmptyGroups && !fKeepEmptyGroups) DropEmptyNotesGroups(image);
  if (!CommitImage(image)) error = true;
}

void TNewUserNotes::WriteAll(bool& error) {
  if (error) return;
  NotesFileImage image = fImage;
  if (!CommitImage(image)) error = true;
}

void TNewUserNotes::ReplaceImage(NotesFileImage image, bool& error) {
  if (error) return;
  if (!CommitImage(image)) error = true;
}

void AddEntireNewNote(const TNewUserNotes& from, TNewUserNotes& to, int32_t fromGroup, bool& error, bool isTool,
                      int32_t insertPos, int32_t fromNote, int32_t toGroup) {
  if (error) return;
  TNoteTextInfoRec note;
  if (!from.ReadNote(fromGroup, fromNote, isTool, note)) {
    error = true;
    return;
  }
  note.isNew = true;
  note.isTool = isTool;
  to.WriteNoteChange(insertPos, toGroup, note, error, isTool);
}

void DeleteEntireNewNote(TNewUserNotes& notes, int32_t group, int32_t note, bool& error, bool keepEmptyGroups,
                         bool isTool) {
  if (error) return;
  TNoteTextInfoRec request;
  request.isDelete = true;
  request.isTool = isTool;
  request.keepEmptyGroups = keepEmptyGroups;
  notes.WriteNoteChange(note, group, request, error, isTool);
}

void ReplaceNewNote(const TNewUserNotes& from, TNewUserNotes& to, int32_t fromGroup, bool& error, bool isTool,
                    int32_t toNote, int32_t fromNote, int32_t toGroup) {
  if (error) return;
  TNoteTextInfoRec note;
  if (!from.ReadNote(fromGroup, fromNote, isTool, note)) {
    error = true;
    return;
  }
  note.isNew = false;
  note.isTool = isTool;
  // One rewrite: the file never holds the half-done replacement.
  to.WriteNoteChange(toNote, toGroup, note, error, isTool);
}
