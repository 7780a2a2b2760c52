#ifndef LIB_SUPPORT_TEXTBYTES_H_
#define LIB_SUPPORT_TEXTBYTES_H_

// The bytes that shape a text file: a carriage return ends a line, and one
// line feed right after it belongs to that line end; a line feed anywhere
// else is an ordinary byte; a Ctrl-Z ends the text.
inline constexpr char kCarriageReturn = 0x0D;
inline constexpr char kLineFeed = 0x0A;
inline constexpr char kCtrlZ = 0x1A;

#endif  // LIB_SUPPORT_TEXTBYTES_H_
