// The byte layout of the configuration file. Every field is read and written
// here and nowhere else; the offsets are the constants of config_record.h.
#include "config/config_record.h"

#include <algorithm>

#include "config/product.h"

namespace config {

namespace {

// A length byte, then the characters; the bytes behind them are zero.
void PutString(ConfigBytes& bytes, int offset, size_t maxLength, const std::string& text) {
  size_t length = std::min(text.size(), maxLength);
  bytes[offset] = static_cast<uint8_t>(length);
  std::copy_n(text.begin(), length, bytes.begin() + offset + 1);
}

// A length byte above the field's maximum is read as the maximum, so a
// damaged file never reads into the next field.
std::string GetString(const ConfigBytes& bytes, int offset, size_t maxLength) {
  size_t length = std::min<size_t>(bytes[offset], maxLength);
  auto first = bytes.begin() + offset + 1;
  return std::string(first, first + length);
}

struct FlagField {
  int offset;
  bool ConfigRecord::*field;
};

constexpr FlagField kFlags[] = {
    {kCheckSnowOffset, &ConfigRecord::CheckSnow},
    {kDirectVideoOffset, &ConfigRecord::DirectVideo},
    {kShowAdvertisementOffset, &ConfigRecord::ShowAdvertisement},
    {kShowTaglineCountOffset, &ConfigRecord::ShowTaglineCount},
    {kDuplicateDetectionOffset, &ConfigRecord::DuplicateDetection},
    {kMonochromeOffset, &ConfigRecord::Monochrome},
    {kFuzzyDuplicatesOffset, &ConfigRecord::FuzzyDuplicates},
    {kOpeningScreenOffset, &ConfigRecord::OpeningScreen},
};

int SlotOffset(int slot) { return kTaglineFilesOffset + kTaglineFileStride * slot; }

}  // namespace

ConfigBytes EncodeConfig(const ConfigRecord& record) {
  ConfigBytes bytes{};
  bytes[kVersionOffset] = record.Version;
  PutString(bytes, kVersionTextOffset, kVersionTextMax, record.VersionText);
  for (int slot = 0; slot < kTaglineFileSlots; ++slot) {
    PutString(bytes, SlotOffset(slot), kTaglineFileMax, record.TaglineFiles[slot]);
  }
  PutString(bytes, kImportFileNameOffset, kImportFileNameMax, record.ImportFileName);
  PutString(bytes, kExportFileNameOffset, kExportFileNameMax, record.ExportFileName);
  bytes[kSpotlightSpeedOffset] = record.SpotlightSpeed;
  bytes[kRippleSpeedOffset] = record.RippleSpeed;
  for (const FlagField& flag : kFlags) bytes[flag.offset] = record.*flag.field ? 1 : 0;
  bytes[kSelectionDefaultOffset] = record.SelectionDefault;
  return bytes;
}

ConfigRecord DecodeConfig(const ConfigBytes& bytes) {
  ConfigRecord record;
  record.Version = bytes[kVersionOffset];
  record.VersionText = GetString(bytes, kVersionTextOffset, kVersionTextMax);
  for (int slot = 0; slot < kTaglineFileSlots; ++slot) {
    record.TaglineFiles[slot] = GetString(bytes, SlotOffset(slot), kTaglineFileMax);
  }
  record.ImportFileName = GetString(bytes, kImportFileNameOffset, kImportFileNameMax);
  record.ExportFileName = GetString(bytes, kExportFileNameOffset, kExportFileNameMax);
  record.SpotlightSpeed = bytes[kSpotlightSpeedOffset];
  record.RippleSpeed = bytes[kRippleSpeedOffset];
  for (const FlagField& flag : kFlags) record.*flag.field = bytes[flag.offset] != 0;
  record.SelectionDefault = bytes[kSelectionDefaultOffset];
  return record;
}

ConfigRecord DefaultConfig() {
  ConfigRecord record;  // the member initialisers hold the numeric defaults
  record.Version = kConfigVersion;
  record.VersionText = VersionText();
  record.TaglineFiles[0] = "LORVANE.TLN";
  record.ImportFileName = "Q.";
  record.ExportFileName = "T.";
  return record;
}

}  // namespace config
