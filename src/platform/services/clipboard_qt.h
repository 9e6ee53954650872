#pragma once
// The desktop clipboard through the toolkit: a MIME store over QClipboard and
// the block clipboard the program's routines use on top of it.

#include <QPointer>

#include "platform/services/clipboard.h"

class QMimeData;

class TQtMimeStore : public TMimeStore {
 public:
  std::string ClassName() const override { return "TQtMimeStore"; }
  std::vector<std::string> Types() override;
  bool Get(const std::string& type, std::string& bytes) override;
  bool Publish(const std::vector<std::pair<std::string, std::string>>& items) override;
  void Clear() override;
  bool HoldsOwnContent() override;

 private:
  // What we handed to the clipboard last (the clipboard owns it).
  QPointer<QMimeData> fPublished;
};

// Installs the one store and block clipboard as the program's clipboard
// access (idempotent).
void InstallQtClipboard();
