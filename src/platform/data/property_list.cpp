#include "platform/data/property_list.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <pugixml.hpp>
#include <sstream>
#include <vector>

#include "foundation/debug_log.h"
#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "foundation/typed_arrays.h"
#include "foundation/utf8_chars.h"
#include "platform/data/dictionary.h"
#include "platform/files/file.h"

namespace {

// Property lists of module folders are small; a larger file is not one.
constexpr std::uintmax_t kMaxPlistSize = 16u * 1024u * 1024u;

// Byte strings of a string array are written as they are when they are UTF-8;
// older 8-bit (MacRoman) texts are converted so the JSON stays valid UTF-8.
std::string ByteTextForJSON(const std::string& bytes) {
  return IsValidUTF8(bytes) ? bytes : MacRomanToUTF8(bytes);
}

std::string HexOf(const uint8_t* bytes, int32_t size) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(static_cast<size_t>(size) * 2);
  for (int32_t i = 0; i < size; ++i) {
    out.push_back(kDigits[bytes[i] >> 4]);
    out.push_back(kDigits[bytes[i] & 0x0F]);
  }
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Two digits per byte; a byte with a digit that is not hexadecimal reads as 0.
std::vector<uint8_t> BytesOfHex(const std::string& hex) {
  std::vector<uint8_t> out(hex.size() / 2);
  for (size_t i = 0; i < out.size(); ++i) {
    const int hi = HexDigit(hex[2 * i]);
    const int lo = HexDigit(hex[2 * i + 1]);
    out[i] = hi < 0 || lo < 0 ? 0 : static_cast<uint8_t>(hi * 16 + lo);
  }
  return out;
}

TJSONValue DictToJSONObjectAt(const TDictionary* dict, int depth);

void DictArrayInto(const TObjectArray* array, TJSONValue& out, int depth) {
  out = TJSONValue::array();
  if (array == nullptr) return;
  for (int32_t i = 1; i <= array->Count(); ++i) {
    if (auto* d = dynamic_cast<const TDictionary*>(array->Get(i))) {
      out.push_back(DictToJSONObjectAt(d, depth + 1));
    }
  }
}

// False when the value has no JSON form.
bool ValueToJSON(const TDictValue* value, TJSONValue& out, int depth) {
  if (auto* b = dynamic_cast<const TDictBoolean*>(value)) {
    out = b->fValue ? 1 : 0;
  } else if (auto* n = dynamic_cast<const TDictNumber*>(value)) {
    out = n->fValue;
  } else if (auto* d = dynamic_cast<const TDictDouble*>(value)) {
    out = d->fValue;
  } else if (auto* u = dynamic_cast<const TDictUInt*>(value)) {
    out = static_cast<int64_t>(u->fValue);
  } else if (auto* i64 = dynamic_cast<const TDictSInt64*>(value)) {
    out = i64->fValue;
  } else if (auto* s = dynamic_cast<const TDictStr*>(value)) {
    out = MacRomanToUTF8(s->fValue);
  } else if (auto* us = dynamic_cast<const TDictUStr*>(value)) {
    out = UStrToAnsi(us->fValue);
  } else if (auto* data = dynamic_cast<const TDictData*>(value)) {
    if (!data->IsReference()) {
      out = TJSONValue::object();
      out["JSON.Data"] = HexOf(data->GetBytes(), data->GetSize());
      return true;
    }
    TObj* obj = data->GetObject();
    if (obj == nullptr) return false;
    switch (data->GetKind()) {
      case kDictDataStrArray:
        if (auto* strs = dynamic_cast<const TStrArray*>(obj)) {
          out = TJSONValue::array();
          for (int32_t k = 1; k <= strs->Count(); ++k) out.push_back(ByteTextForJSON(strs->GetItem(k)));
          return true;
        }
        return false;
      case kDictDataIntArray:
        if (auto* nums = dynamic_cast<const TLongIntArray*>(obj)) {
          out = TJSONValue::array();
          for (int32_t k = 1; k <= nums->Count(); ++k) out.push_back(nums->Get(k));
          return true;
        }
        return false;
      case kDictDataDictArray:
        if (depth >= kMaxJSONDepth) return false;
        if (auto* dicts = dynamic_cast<const TObjectArray*>(obj)) {
          DictArrayInto(dicts, out, depth);
          return true;
        }
        return false;
      case kDictDataSubDictionary:
        if (depth >= kMaxJSONDepth) return false;
        if (auto* sub = dynamic_cast<const TDictionary*>(obj)) {
          out = DictToJSONObjectAt(sub, depth + 1);
          return true;
        }
        return false;
      case kDictDataUStrArray:
        if (auto* ustrs = dynamic_cast<const TUStrArray*>(obj)) {
          out = TJSONValue::array();
          for (int32_t k = 1; k <= ustrs->Count(); ++k) out.push_back(UStrToAnsi(ustrs->GetItem(k)));
          return true;
        }
        return false;
      default:
        return false;
    }
  } else {
    return false;  // arrays held by value have no JSON form
  }
  return true;
}

TJSONValue DictToJSONObjectAt(const TDictionary* dict, int depth) {
  TJSONValue object = TJSONValue::object();
  if (dict == nullptr) return object;
  // Sorted keys give the same text for the same dictionary every time.
  std::vector<const std::u16string*> keys;
  keys.reserve(dict->fMap.size());
  for (const auto& [key, value] : dict->fMap) keys.push_back(&key);
  std::sort(keys.begin(), keys.end(), [](auto* a, auto* b) { return *a < *b; });
  for (const std::u16string* key : keys) {
    TJSONValue value;
    if (ValueToJSON(dict->fMap.at(*key).get(), value, depth)) object[UStrToAnsi(*key)] = std::move(value);
  }
  return object;
}

std::string Dump(const TJSONValue& value) {
  return value.dump(-1, ' ', false, TJSONValue::error_handler_t::replace);
}

// Nesting depth of JSON text, counted outside strings.
int JSONTextDepth(const std::string& text) {
  int depth = 0, deepest = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}

void StoreJSONNumber(TDictionary* dict, const std::u16string& key, const TJSONValue& value) {
  if (value.is_number_float()) {
    SetDictionaryDouble(dict, key, value.get<double>());
  } else if (value.is_number_unsigned()) {
    const uint64_t u = value.get<uint64_t>();
    if (u <= static_cast<uint64_t>(INT32_MAX)) {
      SetDictionaryLongInt(dict, key, static_cast<int32_t>(u));
    } else if (u <= static_cast<uint64_t>(INT64_MAX)) {
      SetDictionaryInt64(dict, key, static_cast<int64_t>(u));
    } else {
      SetDictionaryDouble(dict, key, static_cast<double>(u));
    }
  } else {
    const int64_t i = value.get<int64_t>();
    if (i >= INT32_MIN && i <= INT32_MAX) {
      SetDictionaryLongInt(dict, key, static_cast<int32_t>(i));
    } else {
      SetDictionaryInt64(dict, key, i);
    }
  }
}

int32_t JSONNumberAsInt32(const TJSONValue& value) {
  if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
  if (value.is_number_float()) {
    const double d = value.get<double>();
    if (!(d >= INT32_MIN && d <= INT32_MAX)) return d > 0 ? INT32_MAX : INT32_MIN;
    return static_cast<int32_t>(d);
  }
  if (value.is_number_unsigned()) {
    const uint64_t u = value.get<uint64_t>();
    return u > static_cast<uint64_t>(INT32_MAX) ? INT32_MAX : static_cast<int32_t>(u);
  }
  const int64_t i = value.get<int64_t>();
  return static_cast<int32_t>(std::clamp<int64_t>(i, INT32_MIN, INT32_MAX));
}

// The whole text (blanks around it aside) must be a decimal integer: an
// optional sign and digits. valid is false for anything else ("12abc", "0x1F").
int32_t DecimalInt32(const std::string& text, bool& valid, bool& wide, int64_t& wideValue) {
  wide = false;
  valid = false;
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return 0;
  const size_t last = text.find_last_not_of(" \t\r\n");
  const std::string number = text.substr(first, last - first + 1);
  const size_t digits = number[0] == '+' || number[0] == '-' ? 1 : 0;
  if (digits >= number.size() ||
      number.find_first_not_of("0123456789", digits) != std::string::npos) {
    return 0;
  }
  errno = 0;
  const long long v = std::strtoll(number.c_str(), nullptr, 10);
  if (errno == ERANGE) return 0;  // beyond even 64 bits
  valid = true;
  if (v < INT32_MIN || v > INT32_MAX) {
    wide = true;
    wideValue = static_cast<int64_t>(v);
    return 0;
  }
  return static_cast<int32_t>(v);
}

}  // namespace

// ---- Writing -------------------------------------------------------------------------

TJSONValue DictToJSONObject(const TDictionary* dict) { return DictToJSONObjectAt(dict, 0); }

std::string DictToJSONText(const TDictionary* dict) { return Dump(DictToJSONObject(dict)); }

void DictArrayToJSONText(const TObjectArray* dicts, bool, std::string& text) {
  if (dicts == nullptr) return;
  try {
    TJSONValue array;
    DictArrayInto(dicts, array, 0);
    text = Dump(array);
  } catch (const std::exception& e) {
    WriteDebugLog(std::string("DictArrayToJSONText: ") + e.what());
  }
}

// ---- Reading ---------------------------------------------------------------------------

void JSONObjectToDictionary(const TJSONValue& object, TDictionary*& dict) {
  NewDictionary(dict);
  if (!object.is_object()) return;
  for (auto it = object.begin(); it != object.end(); ++it) {
    const std::u16string key = AnsiToUStr(it.key());
    const TJSONValue& value = it.value();
    if (value.is_boolean()) {
      SetDictionaryBoolean(dict, key, value.get<bool>());
    } else if (value.is_null()) {
      // The key stays known: an empty data entry.
      SetDictionaryData(dict, key, nullptr, 0);
    } else if (value.is_number()) {
      StoreJSONNumber(dict, key, value);
    } else if (value.is_string()) {
      SetDictionaryUnicodeString(dict, key, AnsiToUStr(value.get_ref<const std::string&>()));
    } else if (value.is_array()) {
      TStrArray* strs = nullptr;
      TLongIntArray* nums = nullptr;
      TObjectArray* objs = nullptr;
      JSONArrayToArrays(value, strs, nums, objs);
      if (strs != nullptr) {
        SetDictionaryObject(dict, key, strs);
      } else if (nums != nullptr) {
        SetDictionaryIntArrayRef(dict, key, nums);
      } else if (objs != nullptr) {
        SetDictionaryDictArray(dict, key, objs);
      }
    } else if (value.is_object()) {
      auto first = value.begin();
      if (first != value.end() && first.key() == "JSON.Data" && first.value().is_string()) {
        const std::vector<uint8_t> bytes = BytesOfHex(first.value().get_ref<const std::string&>());
        SetDictionaryData(dict, key, bytes.data(), static_cast<int32_t>(bytes.size()));
      } else {
        TDictionary* sub = nullptr;
        JSONObjectToDictionary(value, sub);
        SetDictionarySubDictionary(dict, key, sub);
      }
    }
  }
}

void JSONArrayToArrays(const TJSONValue& array, TStrArray*& strs, TLongIntArray*& nums,
                       TObjectArray*& objs) {
  strs = nullptr;
  nums = nullptr;
  objs = nullptr;
  if (!array.is_array()) return;
  bool allStrings = true;
  bool allNumbers = !array.empty();
  for (const TJSONValue& v : array) {
    if (!v.is_string()) allStrings = false;
    if (!v.is_number() && !v.is_boolean()) allNumbers = false;
  }
  if (allStrings) {
    strs = new TStrArray();
  } else if (allNumbers) {
    nums = new TLongIntArray();
  }
  for (const TJSONValue& v : array) {
    if (v.is_string()) {
      if (strs != nullptr) strs->Add(v.get_ref<const std::string&>());
    } else if (v.is_number() || v.is_boolean()) {
      if (nums != nullptr) nums->Add(JSONNumberAsInt32(v));
    } else if (v.is_array()) {
      TStrArray* s = nullptr;
      TLongIntArray* n = nullptr;
      TObjectArray* o = nullptr;
      JSONArrayToArrays(v, s, n, o);
      // At most one of the three forms is made.
      TObj* made = s != nullptr ? static_cast<TObj*>(s) : n != nullptr ? static_cast<TObj*>(n) : o;
      if (made != nullptr) {
        if (objs == nullptr) objs = new TObjectArray();
        objs->Add(made);
      }
    } else if (v.is_object()) {
      TDictionary* d = nullptr;
      JSONObjectToDictionary(v, d);
      if (objs == nullptr) objs = new TObjectArray();
      objs->Add(d);
    }
  }
}

bool ParseJSONToDictionaries(const std::string& text, TObjectArray*& dicts, std::string& error) {
  error.clear();
  if (JSONTextDepth(text) > kMaxJSONDepth) {
    error = "JSON text is nested more than " + std::to_string(kMaxJSONDepth) + " levels deep";
    return false;
  }
  TJSONValue root;
  try {
    root = TJSONValue::parse(text);
  } catch (const TJSONValue::parse_error& e) {
    error = e.what();
    return false;
  }
  if (root.is_object()) {
    TDictionary* dict = nullptr;
    JSONObjectToDictionary(root, dict);
    dicts = new TObjectArray();
    dicts->Add(dict);
    return true;
  }
  if (root.is_array()) {
    TStrArray* strs = nullptr;
    TLongIntArray* nums = nullptr;
    TObjectArray* objs = nullptr;
    JSONArrayToArrays(root, strs, nums, objs);
    delete strs;
    delete nums;
    auto* kept = new TObjectArray();
    if (objs != nullptr) {
      for (int32_t i = 1; i <= objs->Count(); ++i) {
        TObj* obj = objs->Get(i);
        if (auto* d = dynamic_cast<TDictionary*>(obj)) {
          kept->Add(d);
        } else if (auto* o = dynamic_cast<TObjectArray*>(obj)) {
          // A nested array of dictionaries: free what it holds with it.
          for (int32_t k = 1; k <= o->Count(); ++k) {
            TObj* inner = o->Get(k);
            if (auto* innerDict = dynamic_cast<TDictionary*>(inner)) {
              FreeDictionaryAndContents(innerDict);
            } else {
              delete inner;
            }
          }
          delete o;
        } else {
          delete obj;
        }
      }
      delete objs;
    }
    dicts = kept;
    return true;
  }
  error = "JSON text holds neither an object nor an array";
  return false;
}

// ---- Property lists --------------------------------------------------------------------

void PlistDocumentToDictionary(const pugi::xml_document& doc, TDictionary*& dict) {
  dict = nullptr;
  const pugi::xml_node top = doc.document_element().first_child();
  if (std::string(top.name()) != "dict") return;
  std::u16string key;
  bool haveKey = false;
  for (pugi::xml_node node = top.first_child(); node; node = node.next_sibling()) {
    if (node.type() != pugi::node_element) continue;
    const std::string name = node.name();
    const std::string text = node.child_value();
    if (name == "key") {
      // Every key starts a new entry; one without text takes its value with it.
      haveKey = !text.empty();
      if (haveKey) key = AnsiToUStr(text);
      continue;
    }
    // Whatever follows a key is its value, used or not: it never passes to a
    // later element.
    const bool used = haveKey;
    haveKey = false;
    if (!used) continue;
    if (name == "string" && !text.empty()) {
      if (dict == nullptr) NewDictionary(dict);
      // Text that MacRoman cannot hold (Greek, Hebrew …) is kept as 16-bit text.
      const std::string mac = AnsiToMacRoman(text);
      if (MacRomanToUTF8(mac) == text) {
        SetDictionaryString(dict, key, mac);
      } else {
        SetDictionaryUnicodeString(dict, key, AnsiToUStr(text));
      }
    } else if (name == "integer" && !text.empty()) {
      bool valid = false;
      bool wide = false;
      int64_t wideValue = 0;
      const int32_t n = DecimalInt32(text, valid, wide, wideValue);
      if (!valid) {
        WriteDebugLog("Property list: integer \"" + text + "\" skipped");
        continue;
      }
      if (dict == nullptr) NewDictionary(dict);
      if (wide) {
        SetDictionaryInt64(dict, key, wideValue);
      } else {
        SetDictionaryLongInt(dict, key, n);
      }
    } else if (name == "array" && node.first_child()) {
      if (dict == nullptr) NewDictionary(dict);
      auto* strs = new TStrArray();
      for (pugi::xml_node item = node.first_child(); item; item = item.next_sibling()) {
        if (item.type() == pugi::node_element) strs->Add(AnsiToMacRoman(item.child_value()));
      }
      SetDictionaryObject(dict, key, strs);
    }
  }
}

TDictionary* ParsePlistText(const std::string& text, std::string& error) {
  error.clear();
  pugi::xml_document doc;
  const pugi::xml_parse_result result = doc.load_buffer(text.data(), text.size());
  if (!result) {
    error = std::string("Damaged property list: ") + result.description() + " at byte " +
            std::to_string(result.offset);
    return nullptr;
  }
  TDictionary* dict = nullptr;
  PlistDocumentToDictionary(doc, dict);
  return dict;
}

TDictionary* ReadModuleInfoPlistAt(const std::string& folderPath) {
  if (folderPath.empty()) return nullptr;
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path path = fs::path(folderPath) / "ExtraInfo.plist";
  if (!fs::exists(path, ec)) path = fs::path(folderPath) / "Info.plist";
  if (!fs::is_regular_file(path, ec)) return nullptr;
  const std::uintmax_t size = fs::file_size(path, ec);
  if (ec || size > kMaxPlistSize) {
    WriteDebugLog("ReadModuleInfoPlist: cannot use " + path.string());
    return nullptr;
  }
  std::ifstream in(path, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  std::string error;
  TDictionary* dict = ParsePlistText(buffer.str(), error);
  if (!error.empty()) WriteDebugLog("ReadModuleInfoPlist: " + path.string() + ": " + error);
  return dict;
}

TDictionary* ReadModuleInfoPlist(TFile* folder) {
  if (folder == nullptr) return nullptr;
  return ReadModuleInfoPlistAt(NativePath(TFileFullPath(folder)));
}
