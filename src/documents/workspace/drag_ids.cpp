#include "documents/workspace/drag_ids.h"

#include <unordered_map>

namespace {

struct TDragIds {
  std::unordered_map<uint32_t, TObj*> byId;
  std::unordered_map<const TObj*, uint32_t> byObject;
  uint32_t next = 1;
};

// Main thread only, like the drags themselves.
TDragIds& Ids() {
  static TDragIds ids;
  return ids;
}

}  // namespace

uint32_t DragIdFor(TObj* object) {
  if (object == nullptr) return 0;
  TDragIds& ids = Ids();
  auto found = ids.byObject.find(object);
  if (found != ids.byObject.end()) return found->second;
  uint32_t id = ids.next++;
  if (id == 0) id = ids.next++;
  ids.byId[id] = object;
  ids.byObject[object] = id;
  return id;
}

TObj* DragObjectFor(uint32_t id) {
  TDragIds& ids = Ids();
  auto found = ids.byId.find(id);
  return found != ids.byId.end() ? found->second : nullptr;
}

void ForgetDragId(TObj* object) {
  TDragIds& ids = Ids();
  auto found = ids.byObject.find(object);
  if (found == ids.byObject.end()) return;
  ids.byId.erase(found->second);
  ids.byObject.erase(found);
}
