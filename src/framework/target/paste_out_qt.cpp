#include "framework/target/paste_out_qt.h"

#include <QClipboard>
#include <QGuiApplication>

#include "framework/target/paste_out.h"

namespace {

std::u16string PrimarySelectionText() {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (clipboard == nullptr || !clipboard->supportsSelection()) return std::u16string();
  const QString text = clipboard->text(QClipboard::Selection);
  return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<size_t>(text.size()));
}

}  // namespace

void InstallPrimarySelectionReader() { gPrimarySelectionHook = PrimarySelectionText; }
