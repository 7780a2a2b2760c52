#ifndef SHOW_PICK_H_
#define SHOW_PICK_H_

#include "lib/base/io_status.h"
#include "lib/base/str.h"

/// Draws `tag` at random from the tag file `file_name`, each tag of the
/// file equally likely: a tag record file when the extension is ".VQ_" in
/// any case, a tag text file otherwise. A missing file, or one without
/// tags, gives the empty tag. Any other failure of the file is returned,
/// for the program to report. No file stays open.
IoStatus PickRandomTag(const Str255& file_name, Str255& tag);

#endif  // SHOW_PICK_H_
