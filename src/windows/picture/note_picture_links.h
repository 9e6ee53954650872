#pragma once
// The picture links of one group of a user-notes file: each note's links of
// type 2000, the picture each names being the note's picture entry number
// range + 1 (the large version of the note's thumbnail). Notes are numbered
// as the picture window keeps them (note - 32767).

#include <cstdint>
#include <string>

#include "modules/notes/notes_file.h"
#include "windows/picture/picture_navigation.h"

class TProtoUserNotes;

class TNotePictureLinks : public TPictureLinkSource {
 public:
  // noteGroup: negative for the second group list (tool groups), its
  // magnitude the group. The notes stay the module list's.
  TNotePictureLinks(TProtoUserNotes* notes, int16_t noteGroup, int32_t noteCount);
  std::string ClassName() const override { return "TNotePictureLinks"; }
  int32_t FirstEntry() override;
  int32_t EntryCount() override { return fNoteCount; }
  bool ReadEntryLinks(int32_t entry, std::vector<TPictureLink>& links) override;
  // Picture entry number of the note whose links were read last; nil when
  // the note has no such entry or its bytes do not decode.
  TQuorvaPic* ReadPicture(int32_t number) override;

 private:
  TProtoUserNotes* fNotes;
  int32_t fGroup;
  bool fIsTool;
  int32_t fNoteCount;
  TNoteTextInfoRec fLastNote;
};

// The picture links of the user-notes file of that name in the group (nil
// when it does not open or has no such group). Valid until the next call.
TPictureLinkSource* NotePictureLinksFor(const std::string& moduleName, int16_t noteGroup);
