#include "notes_test_support.h"

#include <fstream>

#include "foundation/debug_log.h"
#include "modules/text/version.h"
#include "support/notes_bytes.h"
#include "support/module_writer.h"
#include "support/text_module_writer.h"

int TNotesHooks::gSyncRequests = 0;
double TNotesHooks::gNow = 1000;

namespace {

bool ArticleOf(const TProtoModule*, int32_t place, int32_t& article, int32_t& first) {
  article = place / 100;
  first = article * 100;
  return true;
}

bool FirstParagraph(const TProtoModule*, int32_t article, int32_t& first) {
  first = article * 100;
  return true;
}

}  // namespace

TNotesHooks::TNotesHooks() : fArticle(gNoteToolArticleHook), fFirst(gNoteToolFirstParagraphHook) {
  gSyncRequests = 0;
  gNow = 1000;
  gNoteToolArticleHook = ArticleOf;
  gNoteToolFirstParagraphHook = FirstParagraph;
  gNotesSyncNeededHook = [](int32_t kinds) {
    if (kinds == kSyncNeededNotes) ++gSyncRequests;
  };
  gNotesClock = [] { return gNow; };
}

TNotesHooks::~TNotesHooks() {
  gNoteToolArticleHook = fArticle;
  gNoteToolFirstParagraphHook = fFirst;
  gNotesSyncNeededHook = nullptr;
  gNotesClock = GetAbsoluteTime;
  gNotesFileWriter = WriteNotesFileBytes;
}

TNoteTextInfoRec MakeNote(const std::string& text, int32_t bk, int32_t vs, int32_t ch, double time) {
  TNoteTextInfoRec n;
  n.chars.assign(text.begin(), text.end());
  TNewNotesStyleRec s;
  s.fontName = "Corvessa";
  s.size = 12;
  n.styles = {s};
  n.bkNum = bk;
  n.vsNum = vs;
  n.charNum = ch;
  n.modTime = time;
  return n;
}

std::string NoteText(const TNoteTextInfoRec& note) { return std::string(note.chars.begin(), note.chars.end()); }

TNewUserNoteInfo MakeToolGroup(const std::string& name, const std::vector<TNoteTextInfoRec>& notes) {
  TNewUserNoteInfo g;
  g.fIsTool = true;
  g.fToolName = name;
  BuildNotesGroup(g, notes);
  return g;
}

TNewUserNoteInfo MakeTextGroup(int32_t corpus, const std::vector<TNoteTextInfoRec>& notes) {
  TNewUserNoteInfo g;
  g.fCorpus = corpus;
  for (const TNoteTextInfoRec& n : notes)
    g.fVerseList.push_back(NoteBookVerse{static_cast<int16_t>(n.bkNum), static_cast<int16_t>(n.vsNum)});
  BuildNotesGroup(g, notes);
  return g;
}

bool WriteNotesFixture(const std::string& path, const NotesFileImage& image) {
  const std::vector<uint8_t> bytes = WriteNotesImage(image);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

std::vector<uint8_t> FileBytes(const std::string& path) {
  std::vector<uint8_t> bytes;
  ReadWholeFile(path, bytes);
  return bytes;
}

std::unique_ptr<TVersion> OpenNotesTestText(const std::string& folder) {
  TModuleWriter w = WriteTextModule(TTextModuleSpec());
  const std::string textPath = folder + "text.qvt";
  if (!w.WriteFile(textPath)) return nullptr;
  bool error = false;
  std::unique_ptr<TVersion> text(TVersion::Create(OpenModuleTestFile(textPath), error, false, 1));
  if (error) text.reset();
  return text;
}
