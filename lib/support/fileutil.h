#ifndef LIB_SUPPORT_FILEUTIL_H_
#define LIB_SUPPORT_FILEUTIL_H_

#include "lib/base/str.h"

/// True when a directory entry matches `name`. A name without wildcards
/// matches when it exists: a file of any kind, a directory, a dot file, a
/// link to something that exists. A last component holding "*" or "?"
/// matches when an entry of its directory does ("*.*" matches every entry,
/// also one without a dot; "." and ".." never count). Wildcards in a
/// directory component match nothing.
bool FileExists(const Str255& name);

/// The extension part of `path`, dot included, cut to 4 bytes: from the
/// first "." after the last "\", ":" or "/" to the end; empty without one.
Str4 ExtractExt(const Str255& path);

/// The name part of `path`, cut to 8 bytes: from after the last "\", ":"
/// or "/" up to the first "." after it.
Str8 ExtractName(const Str255& path);

#endif  // LIB_SUPPORT_FILEUTIL_H_
