#include "framework/services/word_forms.h"

#include <memory>

#include "foundation/string_access.h"
#include "foundation/string_arrays.h"
#include "foundation/typed_arrays.h"
#include "framework/strings_file.h"
#include "platform/text/string_lists.h"

TObjectArray* gWordFormGroups = nullptr;

namespace {

constexpr int16_t kFolderNamesList = 10453;

bool IsVowel(char c) { return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u' || c == 'y'; }

bool HasEnding(const std::string& word, const std::string& ending) {
  return word.size() >= ending.size() + 2 && word.compare(word.size() - ending.size(), ending.size(), ending) == 0;
}

std::string Cut(const std::string& word, size_t count) { return word.substr(0, word.size() - count); }

bool TableHolds(const std::string& word) {
  if (gWordFormGroups == nullptr) return false;
  for (int32_t i = 1; i <= gWordFormGroups->Count(); ++i) {
    auto* group = dynamic_cast<TStrArray*>(gWordFormGroups->Get(i));
    if (group != nullptr && group->Contains(word, false)) return true;
  }
  return false;
}

void AddAll(TStrArray& forms, const std::string& stem, std::initializer_list<const char*> endings) {
  for (const char* ending : endings) forms.Add(stem + ending);
}

void FreeGroups(TObjectArray*& groups) {
  if (groups == nullptr) return;
  groups->FreeAll();
  delete groups;
  groups = nullptr;
}

}  // namespace

TObjectArray* ParseWordFormTable(std::string_view bytes) {
  auto groups = std::make_unique<TObjectArray>();
  auto group = std::make_unique<TStrArray>();
  std::string form;
  auto endForm = [&]() {
    if (!form.empty() && !group->Contains(form, true)) group->Add(form);
    form.clear();
  };
  auto endLine = [&]() {
    endForm();
    if (group->Count() > 0) groups->Add(group.release());
    group = std::make_unique<TStrArray>();
  };
  for (size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '\t' || c == '/') {
      endForm();
    } else if (c == '\r' || c == '\n') {
      endLine();  // a LF right after a CR ends nothing more: its line is empty
    } else {
      form += c;
    }
  }
  endLine();
  return groups.release();
}

void LoadWordFormTable() {
  std::string fileName;
  GetListStringMac(kFolderNamesList, kWordFormTableNameIndex, fileName);
  if (fileName.empty()) return;
  std::string bytes;
  std::string error;
  if (!ReadWholeResourceFile("", fileName, bytes, error)) return;
  TObjectArray* groups = ParseWordFormTable(bytes);
  FreeGroups(gWordFormGroups);
  gWordFormGroups = groups;
}

void ReleaseWordFormTable() { FreeGroups(gWordFormGroups); }

void AddRegularForms(const std::string& stem, TStrArray& forms) {
  if (stem.size() < 2) return;
  forms.Add(stem);
  AddAll(forms, stem, {"ed", "ing", "s", "er", "ers", "est", "ness"});
}

void AddFormsOfStem(const std::string& stem, const std::string& word, TStrArray& forms) {
  if (stem.empty() || TableHolds(stem)) return;
  const char last = stem.back();
  const std::string shorter = Cut(stem, 1);
  const bool afterVowel = stem.size() >= 2 && IsVowel(stem[stem.size() - 2]);
  if (last == 'e') {
    forms.Add(stem);
    AddAll(forms, stem, {"d", "s"});
    if (stem != "eve") forms.Add(stem + "r");
    AddAll(forms, stem, {"st", "rs"});
    forms.Add(shorter + "ing");
  } else if (last == 'y') {
    if (afterVowel) {
      AddRegularForms(stem, forms);
    } else {
      forms.Add(stem);
      forms.Add(stem + "ing");
      AddAll(forms, shorter, {"ied", "ies", "ier", "iest"});
    }
  } else if (last == 'a' || last == 'i' || last == 'o' || last == 'u') {
    AddRegularForms(stem, forms);
  } else if (last == 'h' || last == 's' || last == 'x' || last == 'z') {
    forms.Add(stem);
    AddAll(forms, stem, {"ed", "ing", "es", "er", "est", "ers"});
  } else if (afterVowel) {
    const std::string doubled = stem + last;
    forms.Add(stem);
    for (const char* ending : {"ed", "ing"}) {
      forms.Add(stem + ending);
      forms.Add(doubled + ending);
    }
    forms.Add(stem + "s");
    for (const char* ending : {"er", "ers", "est"}) {
      forms.Add(stem + ending);
      forms.Add(doubled + ending);
    }
  } else {
    AddRegularForms(stem, forms);
  }
  if (!forms.Contains(word, false)) forms.Clear();
}

void GetWordFormGroup(const std::string& word, TStrArray& group) {
  if (gWordFormGroups == nullptr) LoadWordFormTable();
  if (gWordFormGroups == nullptr) return;
  for (int32_t i = 1; i <= gWordFormGroups->Count(); ++i) {
    auto* found = dynamic_cast<TStrArray*>(gWordFormGroups->Get(i));
    if (found != nullptr && found->Contains(word, false)) {
      for (int32_t k = 1; k <= found->Count(); ++k) group.Add(found->Get(k));
      return;
    }
  }
}

TStrArray* GetWordForms(const std::string& word) {
  auto forms = std::make_unique<TStrArray>();
  if (word.size() < 2) return forms.release();
  GetWordFormGroup(word, *forms);
  if (forms->Count() > 0) return forms.release();
  auto twoStems = [&](size_t cut, bool withE) {
    const std::string base = Cut(word, cut);
    if (withE) AddFormsOfStem(base + "e", word, *forms);
    AddFormsOfStem(base, word, *forms);
  };
  if (HasEnding(word, "ed")) {
    AddFormsOfStem(Cut(word, 2), word, *forms);
    AddFormsOfStem(Cut(word, 1), word, *forms);
  } else if (HasEnding(word, "ing")) {
    twoStems(3, true);
  } else if (HasEnding(word, "ness")) {
    twoStems(4, true);
  } else if (HasEnding(word, "est")) {
    twoStems(3, true);
  } else if (HasEnding(word, "ers")) {
    twoStems(3, true);
  } else if (HasEnding(word, "er") && !EqualStrLoose(word, "beer")) {
    twoStems(2, true);
  } else if (HasEnding(word, "s")) {
    AddFormsOfStem(Cut(word, 1), word, *forms);
  } else {
    AddFormsOfStem(word, word, *forms);
  }
  return forms.release();
}
