#ifndef SHOW_PREVIEW_H_
#define SHOW_PREVIEW_H_

#include <cstdint>

#include "lib/str.h"

/// Attribute of the preview's own headings and prompt: yellow on black.
inline constexpr std::uint8_t kHeadingAttr = 14;
/// Attribute of the listings: light grey on black.
inline constexpr std::uint8_t kListingAttr = 7;

/// Lists the template file unchanged. When it cannot be opened the
/// program ends at once with exit code 0.
void ShowRawTemplate(const Str255& template_file_name);

/// Lists the template file with every line expanded, all lines sharing
/// one expansion context. When it cannot be opened the program ends at
/// once with exit code 0.
void ShowExpandedTemplate(const Str255& template_file_name);

/// The whole preview run for the command line; returns the exit code.
int RunPreview(int argc, char** argv);

#endif  // SHOW_PREVIEW_H_
