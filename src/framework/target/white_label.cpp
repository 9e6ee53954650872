#include "framework/target/white_label.h"

#include <cstdint>
#include <fstream>
#include <iterator>

#include "foundation/data_folders.h"
#include "foundation/debug_log.h"
#include "foundation/lookup_tables.h"
#include "foundation/text_convert.h"
#include "platform/text/string_lists.h"

namespace {

// Byte i of a record is stored shifted up by this amount.
uint8_t BrandShift(size_t i) { return static_cast<uint8_t>(0x2B + 7 * i); }

// A branding file is a few dozen bytes; anything far larger is not one.
constexpr std::streamoff kMaxBrandFileSize = 64 * 1024;

}  // namespace

std::vector<std::string> ReadBrandRecords(const std::string& data) {
  std::vector<std::string> records;
  size_t pos = 0;
  while (pos < data.size()) {
    const size_t length = static_cast<uint8_t>(data[pos]);
    if (length > data.size() - pos - 1) break;
    std::string record = data.substr(pos + 1, length);
    for (size_t i = 0; i < record.size(); ++i) {
      record[i] = static_cast<char>(static_cast<uint8_t>(record[i]) - BrandShift(i));
    }
    records.push_back(std::move(record));
    pos += 1 + length;
    if (records.size() == 1 && records[0] != "Whitelabel") break;
  }
  return records;
}

std::string ReadWhiteLabelFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  if (size <= 0 || size > kMaxBrandFileSize) return {};
  in.seekg(0, std::ios::beg);
  std::string data(static_cast<size_t>(size), '\0');
  if (!in.read(data.data(), size)) return {};
  const std::vector<std::string> records = ReadBrandRecords(data);
  if (records.size() < 2 || records[0] != "Whitelabel") return {};
  return records[1];
}

void ReadWhiteLabelBranding() {
  std::u16string stem;
  GetListString(500, 41, stem);
  const std::string path = GetResourcesFolderPath() + UStrToAnsi(stem) + "Whitelabel";
  const std::string edition = ReadWhiteLabelFile(path);
  if (edition.empty()) return;
  if (edition == kWhiteLabelEditionName) {
    gWhiteLabelEditionName = edition;
  } else {
    WriteDebugLog("The branding file names an unknown edition: " + edition);
  }
}
