#ifndef LIB_SUPPORT_FILEUTIL_H_
#define LIB_SUPPORT_FILEUTIL_H_

#include <cstddef>
#include <cstdint>

#include "lib/base/str.h"

/// The size of the one read buffer through which CountLines reads.
inline constexpr std::size_t kLineCountBufferSize = 64 * 1024;

/// True when a directory entry matches `name`. A name without wildcards
/// matches when it exists: a file of any kind, a directory, a dot file, a
/// link to something that exists. A last component holding "*" or "?"
/// matches when an entry of its directory does ("*.*" matches every entry,
/// also one without a dot; "." and ".." never count). Wildcards in a
/// directory component match nothing.
bool FileExists(const Str255& name);

/// The number of lines of the text file `name`, read as every text file is
/// read: a carriage return ends a line and takes one line feed right after
/// it along; the text ends at the physical end or at the first Ctrl-Z.
/// -1 when the file cannot be opened (a directory, a missing file). A read
/// error ends the count: the lines seen until then are the result.
std::int32_t CountLines(const Str255& name);

/// The extension part of `path`, dot included, cut to 4 bytes: from the
/// first "." after the last "\", ":" or "/" to the end; empty without one.
Str4 ExtractExt(const Str255& path);

/// The name part of `path`, cut to 8 bytes: from after the last "\", ":"
/// or "/" up to the first "." after it.
Str8 ExtractName(const Str255& path);

#endif  // LIB_SUPPORT_FILEUTIL_H_
