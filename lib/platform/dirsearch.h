#ifndef LIB_PLATFORM_DIRSEARCH_H_
#define LIB_PLATFORM_DIRSEARCH_H_

#include "lib/str.h"

/// True when the file system finds `name`: a file of any kind, a
/// directory, a dot file. A link counts only when its target exists.
/// The name is used whole; one holding a zero byte names nothing.
bool NameExists(const Str255& name);

/// True when some entry of `directory` other than "." and ".." matches the
/// shell pattern `pattern` (fnmatch without flags: case-sensitive, dot
/// files included) and exists as NameExists has it. A directory that
/// cannot be listed holds no match.
bool DirectoryHasMatch(const Str255& directory, const Str255& pattern);

#endif  // LIB_PLATFORM_DIRSEARCH_H_
