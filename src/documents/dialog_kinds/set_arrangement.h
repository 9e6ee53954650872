#pragma once
// What the arrange-sets dialog edits: the saved sets (interlinear sets or
// combined texts) in the order shown, renames, moves and deletions. The
// stored list changes only when the dialog is accepted; Cancel puts back
// every name renamed in the shared set dictionaries too.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class TDictionary;

class TSetArrangement {
 public:
  // stored: the kind's shared set list (not owned); nameKey: the key of a
  // set's name.
  TSetArrangement(std::vector<TDictionary*>* stored, std::u16string nameKey);

  int32_t Count() const { return static_cast<int32_t>(fWorking.size()); }
  std::u16string NameOf(int32_t row) const;  // 1-based
  // Renames at once in the shared dictionary, remembering the first name.
  void Rename(int32_t row, const std::u16string& name);
  // Answers the row the set moved to (the same row when it cannot move).
  int32_t Move(int32_t row, bool up);
  void Delete(int32_t row);
  // The stored list becomes the working order; deleted sets are handed back
  // for the caller to free.
  std::vector<TDictionary*> Accept();
  // Restores the names; the stored list was never touched.
  void Cancel();

 private:
  std::vector<TDictionary*>* fStored;
  std::u16string fNameKey;
  std::vector<TDictionary*> fWorking;
  std::vector<TDictionary*> fDeleted;
  std::vector<std::pair<TDictionary*, std::u16string>> fOriginalNames;
};
