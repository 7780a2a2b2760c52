#ifndef LIB_SUPPORT_CASEMAP_H_
#define LIB_SUPPORT_CASEMAP_H_

#include "lib/base/str.h"

// Case mapping in code page 437, accented letters included, and the
// capitalization of personal names.

/// The capital of `c`: 'a' to 'z' and the accented small letters of code
/// page 437. A small letter with no capital of its own in the code page
/// becomes the plain capital letter (â gives A). Other codes are unchanged.
char UpCaseChar(char c);

/// The small letter of `c`: 'A' to 'Z' and the accented capitals of code
/// page 437. Other codes are unchanged.
char LoCaseChar(char c);

/// `s` with every character passed through UpCaseChar.
Str255 UpperStr(Str255 s);

/// `s` with every character passed through LoCaseChar.
Str255 LowerStr(Str255 s);

/// `s` without its outer blanks, in small letters but for the first
/// character and each one after a blank, hyphen or underscore, which become
/// capitals: "  jOHN smith-JONES " gives "John Smith-Jones".
Str255 CapitalizeName(Str255 s);

#endif  // LIB_SUPPORT_CASEMAP_H_
