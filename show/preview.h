#ifndef SHOW_PREVIEW_H_
#define SHOW_PREVIEW_H_

#include <cstdint>

#include "lib/base/io_status.h"
#include "lib/base/str.h"

/// Attribute of the preview's own headings and prompt: yellow on black.
inline constexpr std::uint8_t kHeadingAttr = 14;
/// Attribute of the listings: light grey on black.
inline constexpr std::uint8_t kListingAttr = 7;

/// How a listing of the template ended.
struct Listing {
  /// False when the template could not be opened: nothing was listed.
  bool opened = false;
  /// A tag file that failed while a line was expanded; that line and the
  /// ones after it were not shown.
  IoStatus failure;
};

/// Lists the template file unchanged.
Listing ShowRawTemplate(const Str255& template_file_name);

/// Lists the template file with every line expanded, all lines sharing one
/// expansion context, after an empty line.
Listing ShowExpandedTemplate(const Str255& template_file_name);

/// The whole preview run for the command line; returns the exit code.
int RunPreview(int argc, char** argv);

#endif  // SHOW_PREVIEW_H_
