#ifndef CONV_PROGRAM_H_
#define CONV_PROGRAM_H_

#include <cstdint>

/// Attribute of the banner: yellow on black.
inline constexpr std::uint8_t kBannerAttr = 14;
/// Attribute of everything after the banner: light grey on black.
inline constexpr std::uint8_t kMessageAttr = 7;

/// Exit code of a finished conversion.
inline constexpr int kConvertedExitCode = 0;
/// Exit code after the usage message.
inline constexpr int kUsageExitCode = 1;
/// Exit code after --help or --version.
inline constexpr int kOptionExitCode = 0;

/// Writes the three banner lines in the banner attribute and switches to
/// the message attribute.
void WriteBanner();

/// Writes the usage lines that follow the banner when no file is named.
void WriteUsage();

/// The whole run of VQ_CONV for the command line: the banner, then the
/// usage or the conversion that the argument's extension calls for, and
/// the runtime error report when a file operation failed. Returns the exit
/// code.
int RunConverter(int argc, char** argv);

#endif  // CONV_PROGRAM_H_
