#include "lib/base/str.h"

#include <cstring>

// Kept out of line, and out of reach of interprocedural optimization, so
// that callers never see a bound on `count`. Clang has no noipa; it does
// not carry facts about a function's body to callers in other files.
#if __has_cpp_attribute(gnu::noipa)
[[gnu::noipa]]
#else
[[gnu::noinline]]
#endif
void CopyBytes(void* to, const void* from, std::size_t count) {
  if (count == 0) return;  // an empty view may carry a null pointer
  std::memcpy(to, from, count);
}
