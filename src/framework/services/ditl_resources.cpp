#include "framework/services/ditl_resources.h"

#include <pugixml.hpp>

#include <cerrno>
#include <cstdlib>
#include <limits>
#include <memory>

#include "foundation/text_convert.h"
#include "framework/strings_file.h"
#include "platform/data/record_fields.h"
#include "platform/data/dictionary.h"

namespace {

TDictionary* gDitlResources = nullptr;

// Decimal text of an <integer> element; 0 for any other element or for text
// that is no number. Out-of-range values are clamped.
int32_t NumberOf(const pugi::xml_node& value) {
  if (std::string_view(value.name()) != "integer") return 0;
  const char* text = value.child_value();
  errno = 0;
  char* end = nullptr;
  const long long n = std::strtoll(text, &end, 10);
  if (end == text) return 0;
  if (errno == ERANGE || n > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (n < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(n);
}

int16_t Clamp16(int32_t n) {
  if (n > std::numeric_limits<int16_t>::max()) return std::numeric_limits<int16_t>::max();
  if (n < std::numeric_limits<int16_t>::min()) return std::numeric_limits<int16_t>::min();
  return static_cast<int16_t>(n);
}

TDITLRec* ReadItem(const pugi::xml_node& dict) {
  auto* item = new TDITLRec();
  for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
    const pugi::xml_node value = key.next_sibling();
    const std::string name = key.child_value();
    if (name.empty() || !value) continue;
    const int32_t number = NumberOf(value);
    switch (name[0]) {
      case 'b': item->bounds.bottom = Clamp16(number); break;
      case 'c': item->content = AnsiToMacRoman(value.child_value()); break;
      case 'l': item->bounds.left = Clamp16(number); break;
      case 'r': item->bounds.right = Clamp16(number); break;
      case 't': item->bounds.top = Clamp16(number); break;
      case 'i':
        if (name == "itemNum") {
          item->itemNumber = number;
        } else {
          item->itemKind = number;
        }
        break;
      default: break;
    }
  }
  return item;
}

TDitlResource* ReadList(const pugi::xml_node& dict) {
  auto* list = new TDitlResource();
  for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
    const std::string_view name = key.child_value();
    const pugi::xml_node value = key.next_sibling();
    if (name == "ditlHeight") {
      list->fHeight = Clamp16(NumberOf(value));
    } else if (name == "ditlWidth") {
      list->fWidth = Clamp16(NumberOf(value));
    } else if (name == "ditlSubViewInfo" && std::string_view(value.name()) == "array") {
      for (pugi::xml_node item = value.child("dict"); item; item = item.next_sibling("dict")) {
        list->fItems.Add(ReadItem(item));
      }
    }
  }
  return list;
}

}  // namespace

TRecord* TDITLRec::Clone() const {
  auto* copy = new TDITLRec();
  copy->itemKind = itemKind;
  copy->itemNumber = itemNumber;
  copy->bounds = bounds;
  copy->content = content;
  return copy;
}

// The content text lives only in memory: item lists are never stored.
void TDITLRec::ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) {
  BufGetInt32(buffer, swap, itemKind, pos);
  BufGetInt32(buffer, swap, itemNumber, pos);
  BufGetRect(buffer, swap, bounds, pos);
}

void TDITLRec::WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const {
  BufPutInt32(buffer, itemKind, swap, pos);
  BufPutInt32(buffer, itemNumber, swap, pos);
  BufPutRect(buffer, bounds, swap, pos);
}

TDitlResource::~TDitlResource() { fItems.FreeAll(); }

bool TDitlResource::GetItem(int32_t n, TDITLRec*& record) const {
  record = n >= 1 && n <= fItems.Count() ? dynamic_cast<TDITLRec*>(fItems.Get(n)) : nullptr;
  return record != nullptr;
}

TDictionary* ParseDitlResources(std::string_view bytes) {
  pugi::xml_document document;
  if (!document.load_buffer(bytes.data(), bytes.size())) return nullptr;
  const pugi::xml_node root = document.child("plist").child("dict");
  if (!root) return nullptr;
  TDictionary* lists = nullptr;
  NewDictionary(lists);
  for (pugi::xml_node key = root.child("key"); key; key = key.next_sibling("key")) {
    const pugi::xml_node value = key.next_sibling();
    if (std::string_view(value.name()) != "dict") continue;
    SetDictionaryObject(lists, AnsiToUStr(key.child_value()), ReadList(value));
  }
  return lists;
}

bool LoadDitlResources() {
  if (gDitlResources != nullptr) return true;
  std::string bytes;
  std::string error;
  if (!ReadWholeResourceFile("", kDitlResourceFileName, bytes, error) || bytes.empty()) return false;
  gDitlResources = ParseDitlResources(bytes);
  return gDitlResources != nullptr;
}

void ReleaseDitlResources() {
  if (gDitlResources != nullptr) FreeDictionaryAndContents(gDitlResources);
}

bool GetDitlInfo(int16_t listNumber, int32_t& itemCount, int16_t& width, int16_t& height,
                 TDitlResource*& resource) {
  itemCount = 0;
  width = 0;
  height = 0;
  resource = nullptr;
  if (!LoadDitlResources()) return false;
  TObj* found = nullptr;
  if (!GetDictionaryObjectOK(gDitlResources, AnsiToUStr(std::to_string(listNumber)), found)) return false;
  resource = dynamic_cast<TDitlResource*>(found);
  if (resource == nullptr) return false;
  itemCount = resource->fItems.Count();
  width = resource->fWidth;
  height = resource->fHeight;
  return true;
}

bool GetDitlItem(const TDitlResource* resource, int32_t n, int32_t& itemNumber, int32_t& itemKind, Rect& bounds,
                 std::string& content) {
  itemNumber = 0;
  itemKind = 0;
  bounds = Rect();
  content.clear();
  TDITLRec* item = nullptr;
  if (resource == nullptr || !resource->GetItem(n, item)) return false;
  itemNumber = item->itemNumber;
  itemKind = item->itemKind;
  bounds = item->bounds;
  content = item->content;
  return true;
}
