// What goes below a message: the signature, the "... " line with the chosen
// tagline and the advertisement line; and the export file that carries the
// same block to an editor that imports it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/charset.h"
#include "platform/text_file.h"

namespace driver {

inline constexpr const char* kSignatureFileName = "LORVANE.SIG";
inline constexpr size_t kMessageLineWidth = 80;

// The records of every configured database, slot 1 first; a file that does
// not open adds nothing.
int64_t CountConfiguredTaglines();
// The count for the advertisement line into State().TaglineCount: all
// configured databases, or after suggestions the database they came from.
void CountTaglinesForBlock();

// The block is written in the charset of the file it goes into: the export
// file takes the run's text charset, a message its own. Without one it is
// written as the code page 437 bytes the database holds.

// "... " and the tagline in charset; padded with blanks to 80 characters
// (not bytes) for a message.
std::string TaglineLine(const std::string& tagline, bool padded,
                        platform::TextCharset charset = platform::TextCharset::Cp437);
// Empty when the advertisement is switched off.
std::string AdvertisementLine(int64_t taglineCount);

// Copies LORVANE.SIG into out unless -NOSIG, each line at most 80
// characters, written in charset (without one, as the file's own bytes);
// true when it was opened.
bool CopySignature(platform::TextFile& out, std::optional<platform::TextCharset> charset = std::nullopt);
// The "... " line and the advertisement line, when it is on.
void WriteTaglineBlock(platform::TextFile& out, const std::string& tagline, bool padded,
                       platform::TextCharset charset = platform::TextCharset::Cp437);

// The block as the export file holds it: the signature (unless -NOSIG),
// one empty line after it or two without it, the "... " line unpadded and
// the advertisement line. The print switch writes it to standard output.
void WriteExportBlock(platform::TextFile& out, const std::string& tagline);

// Without a message file: the export file, then the end of the run.
[[noreturn]] void WriteExportFile(const std::string& tagline);

}  // namespace driver
