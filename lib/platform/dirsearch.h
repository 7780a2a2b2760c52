#ifndef LIB_PLATFORM_DIRSEARCH_H_
#define LIB_PLATFORM_DIRSEARCH_H_

#include "lib/base/str.h"

/// True when the system's directory search finds an entry for `name`: a
/// file of any kind, a directory, a hidden file. A last component holding
/// the wildcards "*" or "?" matches when an entry of its directory does
/// ("*.*" matches every entry, also one without a dot; "." and ".." never
/// count). Nothing else is looked at; every failure of the search is a
/// name that does not exist.
bool DirectoryEntryExists(const Str255& name);

#endif  // LIB_PLATFORM_DIRSEARCH_H_
