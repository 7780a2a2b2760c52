#ifndef SHOW_PICK_H_
#define SHOW_PICK_H_

#include "lib/str.h"

/// A tag drawn at random from the tag file `file_name`, each tag of the
/// file equally likely: a tag record file when the extension is ".VQ_" in
/// any case, a tag text file otherwise. A missing file, or one without
/// tags, gives the empty tag. Any other failure of the file ends the
/// program with its runtime error. No file stays open.
Str255 PickRandomTag(const Str255& file_name);

/// A random line of a tag text file.
Str255 PickFromTextFile(const Str255& file_name);

/// A random tag of a tag record file.
Str255 PickFromRecordFile(const Str255& file_name);

#endif  // SHOW_PICK_H_
