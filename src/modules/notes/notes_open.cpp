#include "modules/notes/notes_open.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "modules/notes/old_notes.h"
#include "modules/notes/user_notes.h"

bool IsNewNotesFileName(const std::string& path) {
  std::string ext = std::filesystem::path(path).extension().string();
  if (!ext.empty() && ext[0] == '.') ext.erase(0, 1);
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext == kNewNotesExtension;
}

std::unique_ptr<TProtoUserNotes> MakeUserNotesForFile(const std::string& path, bool& error) {
  if (error) return nullptr;
  std::unique_ptr<TProtoUserNotes> notes;
  if (IsNewNotesFileName(path)) notes = std::make_unique<TNewUserNotes>(path, error);
  else notes = std::make_unique<TUserNotes>(path, error);
  if (error) notes.reset();
  return notes;
}

void ProbeNotesFileCorpus(const std::string& path, int32_t& corpus, std::vector<NoteBookVerse>& verses) {
  corpus = 0;
  verses.clear();
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec) || std::filesystem::file_size(path, ec) == 0) return;
  if (IsNewNotesFileName(path)) {
    std::vector<uint8_t> bytes;
    NotesFileImage image;
    if (!ReadWholeFile(path, bytes) || ReadNotesImage(bytes, image) != NotesReadResult::ok ||
        image.fTextGroups.empty())
      return;
    corpus = image.fTextGroups.front().fCorpus;
    verses = image.fTextGroups.front().fVerseList;
    return;
  }
  bool error = false;
  TUserNotes old(path, error, false);
  if (error) return;
  corpus = old.fCorpus;
  verses = old.fVerseList;
}
