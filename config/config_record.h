// The configuration record: one 1612-byte record, the whole configuration
// file. Strings are stored with a length byte; booleans as 0 and 1, any
// nonzero byte read as true.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace config {

inline constexpr int kConfigSize = 1612;
inline constexpr uint8_t kConfigVersion = 6;

inline constexpr int kVersionOffset = 0;
inline constexpr int kVersionTextOffset = 1;       // string[10]: 11 bytes
inline constexpr int kTaglineFilesOffset = 12;     // 25 x string[58]: 59 bytes each
inline constexpr int kTaglineFileStride = 59;
inline constexpr int kImportFileNameOffset = 1487;  // string[52]: 53 bytes
inline constexpr int kExportFileNameOffset = 1540;  // string[60]: 61 bytes
inline constexpr int kSpotlightSpeedOffset = 1601;
inline constexpr int kRippleSpeedOffset = 1602;
inline constexpr int kCheckSnowOffset = 1603;
inline constexpr int kDirectVideoOffset = 1604;
inline constexpr int kShowAdvertisementOffset = 1605;
inline constexpr int kShowTaglineCountOffset = 1606;
inline constexpr int kDuplicateDetectionOffset = 1607;
inline constexpr int kMonochromeOffset = 1608;
inline constexpr int kFuzzyDuplicatesOffset = 1609;
inline constexpr int kOpeningScreenOffset = 1610;
inline constexpr int kSelectionDefaultOffset = 1611;

inline constexpr size_t kVersionTextMax = 10;
inline constexpr size_t kTaglineFileMax = 58;
inline constexpr size_t kImportFileNameMax = 52;
inline constexpr size_t kExportFileNameMax = 60;
inline constexpr int kTaglineFileSlots = 25;

struct ConfigRecord {
  uint8_t Version = kConfigVersion;
  std::string VersionText;
  std::array<std::string, kTaglineFileSlots> TaglineFiles;
  std::string ImportFileName;
  std::string ExportFileName;
  uint8_t SpotlightSpeed = 20;
  uint8_t RippleSpeed = 20;
  bool CheckSnow = false;
  bool DirectVideo = true;
  bool ShowAdvertisement = true;
  bool ShowTaglineCount = true;
  bool DuplicateDetection = true;
  bool Monochrome = false;
  bool FuzzyDuplicates = true;
  bool OpeningScreen = true;
  uint8_t SelectionDefault = 1;
};

using ConfigBytes = std::array<uint8_t, kConfigSize>;

// The one encode and the one decode. Encode cuts every string to its field.
ConfigBytes EncodeConfig(const ConfigRecord& record);
ConfigRecord DecodeConfig(const ConfigBytes& bytes);

// The record of a new configuration file.
ConfigRecord DefaultConfig();

}  // namespace config
