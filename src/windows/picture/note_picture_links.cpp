#include "windows/picture/note_picture_links.h"

#include <cstdlib>
#include <memory>

#include "modules/entry/module_entry.h"
#include "modules/notes/user_notes.h"
#include "modules/tools/helps_version.h"
#include "platform/data/byte_buffer.h"
#include "platform/images/pictures.h"

namespace {
constexpr int32_t kNotePictureLinkType = 2000;
}  // namespace

TNotePictureLinks::TNotePictureLinks(TProtoUserNotes* notes, int16_t noteGroup, int32_t noteCount)
    : fNotes(notes), fGroup(std::abs(noteGroup)), fIsTool(noteGroup < 0), fNoteCount(noteCount) {}

int32_t TNotePictureLinks::FirstEntry() { return 1 - kRelativeEntryBase; }

bool TNotePictureLinks::ReadEntryLinks(int32_t entry, std::vector<TPictureLink>& links) {
  links.clear();
  fLastNote = TNoteTextInfoRec();
  if (fNotes == nullptr || !fNotes->ReadNote(fGroup, entry + kRelativeEntryBase, fIsTool, fLastNote)) return false;
  // Only links of type 2000 name note pictures; the others keep their places.
  for (const NoteHyperRec& link : fLastNote.hyperlinks)
    links.push_back(TPictureLink{link.hyperType == kNotePictureLinkType ? link.hyperType : 0, link.numRange + 1});
  return true;
}

TQuorvaPic* TNotePictureLinks::ReadPicture(int32_t number) {
  const auto& offsets = fLastNote.pictOffsets;
  const auto& bytes = fLastNote.pictBytes;
  if (number < 1 || number > static_cast<int32_t>(offsets.size())) return nullptr;
  const int64_t start = offsets[static_cast<size_t>(number - 1)];
  const int64_t end = number < static_cast<int32_t>(offsets.size()) ? offsets[static_cast<size_t>(number)]
                                                                    : static_cast<int64_t>(bytes.size());
  // A damaged table can name bytes the note does not hold.
  if (start < 0 || end <= start || end > static_cast<int64_t>(bytes.size())) return nullptr;
  auto* data = new TByteBuffer(static_cast<int32_t>(end - start));
  std::copy(bytes.begin() + start, bytes.begin() + end, data->GetData());
  auto picture = std::make_unique<TQuorvaPic>();
  picture->LoadFromBuffer(data);
  return picture->HasImage() ? picture.release() : nullptr;
}

TPictureLinkSource* NotePictureLinksFor(const std::string& moduleName, int16_t noteGroup) {
  static std::unique_ptr<TNotePictureLinks> current;
  current.reset();
  if (moduleName.empty() || noteGroup == 0) return nullptr;
  auto* notes = dynamic_cast<TNewUserNotes*>(GetUserNotesModule(moduleName, 0));
  if (notes == nullptr) return nullptr;
  const TNewUserNoteInfo* group = notes->GetGroup(std::abs(noteGroup), noteGroup < 0);
  if (group == nullptr) return nullptr;
  current = std::make_unique<TNotePictureLinks>(notes, noteGroup, group->NoteCount());
  return current.get();
}
