#include "lib/platform/files.h"

#include "lib/platform/system_error.h"

namespace {

// Why the last open for reading failed. The programs run one thread.
SystemError g_open_failure = 0;

}  // namespace

void NoteOpenFailure(SystemError error) { g_open_failure = error; }

std::string OpenFailureReason() {
  if (g_open_failure == kNotRegularFile) return "not a regular file";
  return SystemErrorText(g_open_failure);
}

// The same on every system: built on ReadSome.
IoCode ReadExact(FileHandle file, void* buffer, std::size_t count) {
  auto* at = static_cast<char*>(buffer);
  while (count > 0) {
    std::size_t got = 0;
    if (ReadSome(file, at, count, got) != IoCode::kOk || got == 0) return IoCode::kReadFault;
    at += got;
    count -= got;
  }
  return IoCode::kOk;
}
