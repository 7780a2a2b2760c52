#include "lib/base/str.h"

#include <cstring>

// Kept out of line, and out of reach of interprocedural optimization, so
// that callers never see a bound on `count`.
[[gnu::noipa]] void CopyBytes(void* to, const void* from, std::size_t count) {
  if (count == 0) return;  // an empty view may carry a null pointer
  std::memcpy(to, from, count);
}
