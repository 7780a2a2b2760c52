#include "lib/platform/files.h"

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
