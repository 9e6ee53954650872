#include "framework/target/document_names.h"

#include "foundation/text_convert.h"
#include "framework/documents/document.h"
#include "framework/documents/window.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "platform/text/string_lists.h"

TAskForPictureFile gAskForPictureFile = nullptr;

namespace {

void ReplaceFirst(std::u16string& text, std::u16string_view mark, const std::u16string& with) {
  const size_t at = text.find(mark);
  if (at != std::u16string::npos) text.replace(at, mark.size(), with);
}

char16_t UpperCase(char16_t c) {
  if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c - 32);
  // Latin-1, Latin Extended-A pairs and the Greek and Cyrillic blocks.
  if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) return static_cast<char16_t>(c - 32);
  if (c == 0xFF) return 0x178;
  if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 &&
      c != 0x17F) {
    const bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    if (oddUpper ? (c % 2 == 0) : (c % 2 == 1)) return static_cast<char16_t>(c - 1);
    return c;
  }
  if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return static_cast<char16_t>(c - 32);
  if (c >= 0x430 && c <= 0x44F) return static_cast<char16_t>(c - 32);
  if (c >= 0x450 && c <= 0x45F) return static_cast<char16_t>(c - 80);
  return c;
}

}  // namespace

std::u16string FillWorkspaceName(std::u16string name, const std::u16string& first,
                                 const std::u16string& second) {
  ReplaceFirst(name, kOldInsertMark, kInsertMark);
  ReplaceFirst(name, kInsertMark, first);
  if (!second.empty()) ReplaceFirst(name, kInsertMark, second);
  return name;
}

void SetNameFromList(TDocument* document, int16_t list, int16_t index, const std::u16string& first,
                     const std::u16string& second) {
  if (list == 0 || document == nullptr) return;
  TWindow* window = document->GetWindow();
  std::u16string name;
  if (window != nullptr && window->IsWorkspace()) {
    std::u16string entry;
    GetListString(list, index, entry);
    name = FillWorkspaceName(entry, first, second);
  } else if (window != nullptr) {
    window->SetTitleFromList(list, index, first, second, u"", false);
    TQuorvaWindow::GetTitle(window, false, name);
  } else {
    // No window to title: the translated entry with its inserts.
    GetLocalizedListString(kStringsGeneral, list, index, name);
    name = FillWorkspaceName(name, first, second);
  }
  document->SetName(name);
}

void SetNameFromListMac(TDocument* document, int16_t list, int16_t index, const std::string& first,
                        const std::string& second) {
  SetNameFromList(document, list, index, MacRomanToUStr(first), MacRomanToUStr(second));
}

void SetNameFromTranslatedKey(TDocument* document, int16_t list, int16_t index, int16_t kind,
                              const std::string& key) {
  if (list == 0 || document == nullptr) return;
  std::u16string insert;
  DoLocalizeString(MacRomanToUStr(key), kind, insert);
  for (char16_t& c : insert) c = UpperCase(c);
  TWindow* window = document->GetWindow();
  if (window == nullptr) return;
  const bool workspace = window->IsWorkspace();
  window->SetTitleFromList(list, index, insert, u"", u"", workspace);
  std::u16string title;
  TQuorvaWindow::GetTitle(window, workspace, title);
  document->SetModelName(title);
}

uint32_t PictureSaveKind(int16_t format) { return format == 1 ? kSaveKindJPEG : kSaveKindPNG; }

std::u16string ProposedPictureName(int16_t format) {
  std::u16string name;
  GetLocalizedListString(kStringsGeneral, kPictureNameList, kPictureNameEntry, name);
  std::u16string extension;
  GetListString(kPictureExtensionList, format, extension);
  return name + extension;
}

void SaveAsPicture(TDocument* document, int16_t format) {
  if (document == nullptr || gAskForPictureFile == nullptr) return;
  const uint32_t kind = PictureSaveKind(format);
  int16_t titleIndex = 0;
  document->GetSaveNameIndex(titleIndex);
  std::u16string path;
  if (!gAskForPictureFile(document, ProposedPictureName(format), kPictureNameList, titleIndex, kind,
                          path)) {
    return;
  }
  int16_t err = 0;
  TFile* file = nullptr;
  bool error = false;
  if (GetFileFromFullPathOK(path, err, file) && file != nullptr) {
    document->SavePictureToFile(file, kind, error);
  }
  delete file;
}
