#include "qvnutils/drag_drop.h"

#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace {

struct Format {
  int32_t kind;
  std::vector<unsigned char> bytes;
};

using DataObject = std::vector<Format>;

std::mutex gLock;
QvnDragProvider gProvider{};
bool gHasProvider = false;
std::optional<DataObject> gPending;
bool gDragRunning = false;

QvnDragProvider Provider(bool& present) {
  std::lock_guard<std::mutex> guard(gLock);
  present = gHasProvider;
  return gProvider;
}

// The bytes a kind carries for data; false for kinds that offer nothing.
bool FormatBytes(const void* data, int32_t kind, std::vector<unsigned char>& out) {
  out.clear();
  switch (kind) {
    case kQvnDragUnicodeText: {
      if (data != nullptr) {
        const auto* text = static_cast<const char16_t*>(data);
        size_t n = std::char_traits<char16_t>::length(text);
        out.resize(n * sizeof(char16_t));
        if (n > 0) std::memcpy(out.data(), text, out.size());
      }
      return true;
    }
    case kQvnDragRichText: {
      if (data != nullptr) {
        const char* text = static_cast<const char*>(data);
        out.assign(text, text + std::strlen(text));
      }
      return true;
    }
    case kQvnDragDataObject:
    case kQvnDragDataDictionary: {
      out.resize(sizeof data);
      std::memcpy(out.data(), &data, sizeof data);
      return true;
    }
    default:
      return false;
  }
}

void AddFormat(DataObject& object, const void* data, int32_t kind) {
  std::vector<unsigned char> bytes;
  if (!FormatBytes(data, kind, bytes)) return;
  for (Format& f : object) {
    if (f.kind == kind) {
      f.bytes = std::move(bytes);
      return;
    }
  }
  object.push_back(Format{kind, std::move(bytes)});
}

// Runs the drag of one data object and tells the window the effect.
int32_t RunDrag(void* window, const DataObject& object) {
  bool present = false;
  QvnDragProvider provider = Provider(present);
  if (!present || provider.performDrag == nullptr) return kQvnDragNotRun;
  {
    std::lock_guard<std::mutex> guard(gLock);
    // The drag loop runs events; a second drag started from one of them
    // would nest the modal loops.
    if (gDragRunning) return kQvnDragNotRun;
    gDragRunning = true;
  }
  std::vector<QvnDragFormat> formats;
  formats.reserve(object.size());
  for (const Format& f : object) {
    formats.push_back(QvnDragFormat{f.kind, f.bytes.empty() ? nullptr : f.bytes.data(), f.bytes.size()});
  }
  int32_t effect = provider.performDrag(window, formats.data(), int32_t(formats.size()),
                                        kQvnDropEffectCopy);
  if (effect < 0) effect = kQvnDropEffectNone;
  {
    std::lock_guard<std::mutex> guard(gLock);
    gDragRunning = false;
  }
  if (provider.sendMessage != nullptr) {
    provider.sendMessage(window, QVN_DRAG_DONE_MESSAGE, intptr_t(effect), 0);
  }
  return effect;
}

}  // namespace

extern "C" {

void QvnUtilsSetDragProvider(const QvnDragProvider* provider) {
  std::lock_guard<std::mutex> guard(gLock);
  gHasProvider = provider != nullptr;
  gProvider = provider != nullptr ? *provider : QvnDragProvider{};
}

int32_t PerformDragDrop(void* window, const void* data, int32_t kind) {
  DataObject object;
  AddFormat(object, data, kind);
  return RunDrag(window, object);
}

int32_t PerformDragDropEx(void* window, const void* data, int32_t kind, int32_t step) {
  switch (step) {
    case 0: {
      std::lock_guard<std::mutex> guard(gLock);
      gPending.emplace();
      AddFormat(*gPending, data, kind);
      return 0;
    }
    case 1: {
      std::lock_guard<std::mutex> guard(gLock);
      if (!gPending) return kQvnDragNotRun;
      AddFormat(*gPending, data, kind);
      return 0;
    }
    case 2: {
      DataObject object;
      {
        std::lock_guard<std::mutex> guard(gLock);
        if (!gPending) return kQvnDragNotRun;
        object = std::move(*gPending);
        gPending.reset();
      }
      return RunDrag(window, object);
    }
    default:
      return kQvnDragNotRun;
  }
}

int32_t RegisterBWDropWindow(void* window, void** dropTarget, int32_t flag) {
  if (dropTarget != nullptr) *dropTarget = nullptr;
  bool present = false;
  QvnDragProvider provider = Provider(present);
  if (!present || provider.registerDropWindow == nullptr || window == nullptr) return -1;
  void* target = provider.registerDropWindow(window, flag);
  if (dropTarget != nullptr) *dropTarget = target;
  return target != nullptr ? 0 : -1;
}

int32_t UnregisterBWDropWindow(void* window, void* dropTarget) {
  bool present = false;
  QvnDragProvider provider = Provider(present);
  if (!present || provider.unregisterDropWindow == nullptr || window == nullptr) return -1;
  provider.unregisterDropWindow(window, dropTarget);
  return 0;
}

int32_t QvnPendingDragFormatCount(void) {
  std::lock_guard<std::mutex> guard(gLock);
  return gPending ? int32_t(gPending->size()) : 0;
}

}  // extern "C"
