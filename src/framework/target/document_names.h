#pragma once
// Naming documents from the numbered string lists (with up to two inserts) or
// after a translated key, and saving a picture-capable document as a JPEG or
// PNG file through the save dialog.

#include <cstdint>
#include <string>

class TDocument;

// Placeholders of list entries.
inline constexpr char16_t kInsertMark[] = u"%@";
inline constexpr char16_t kOldInsertMark[] = u"^0";
// Save-dialog kinds of the picture formats.
inline constexpr uint32_t kSaveKindJPEG = 2;
inline constexpr uint32_t kSaveKindPNG = 3;
// The proposed name's entry (list 400) and the file-name extensions (list 10405).
inline constexpr int16_t kPictureNameList = 400;
inline constexpr int16_t kPictureNameEntry = 96;
inline constexpr int16_t kPictureExtensionList = 10405;

// The workspace form of a name: the entry's first "^0" becomes "%@", then the
// first "%@" takes insert 1 and, when insert 2 is not empty, the next takes it.
std::u16string FillWorkspaceName(std::u16string name, const std::u16string& first,
                                 const std::u16string& second);

void SetNameFromList(TDocument* document, int16_t list, int16_t index, const std::u16string& first,
                     const std::u16string& second);
// MacRoman inserts.
void SetNameFromListMac(TDocument* document, int16_t list, int16_t index, const std::string& first,
                        const std::string& second);
// The key translated through the table of the kind and upper-cased is the
// title's only insert; the name is set without telling the owner.
void SetNameFromTranslatedKey(TDocument* document, int16_t list, int16_t index, int16_t kind,
                              const std::string& key);

// The save dialog for a picture (tests and the toolkit side install it):
// answers false when cancelled, else the chosen file's full path.
using TAskForPictureFile = bool (*)(TDocument* document, const std::u16string& proposedName,
                                    int16_t titleList, int16_t titleIndex, uint32_t saveKind,
                                    std::u16string& path);
extern TAskForPictureFile gAskForPictureFile;

// Save kind of a format (1 JPEG, anything else PNG) and the proposed name.
uint32_t PictureSaveKind(int16_t format);
std::u16string ProposedPictureName(int16_t format);
void SaveAsPicture(TDocument* document, int16_t format);
