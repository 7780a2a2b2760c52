#ifndef LIB_PLATFORM_FILES_H_
#define LIB_PLATFORM_FILES_H_

#include <cstddef>
#include <cstdint>
#include <string>

#include "lib/base/io_status.h"
#include "lib/base/str.h"

// Files as the programs use them: names of up to 255 bytes that reach the
// file system whole, byte-exact reads and writes, and the error codes the
// programs report (2, 3, 4, 5 for a failed open or create, 100 for a short
// read, 101 for a short write).

/// An open file: a descriptor or a handle of the system. A default handle
/// is closed.
struct FileHandle {
  static constexpr std::intptr_t kClosed = -1;
  std::intptr_t native = kClosed;
  bool IsOpen() const { return native != kClosed; }
};

/// Opens an existing regular file for reading only. Anything that is not a
/// regular file (a directory, a FIFO, a device) is refused with
/// kAccessDenied, because every input is read twice or seeked.
IoCode OpenForReading(const Str255& name, FileHandle& file);

/// The system's own words for why the last OpenForReading failed, such as
/// "No such file or directory", for a message that names the file.
std::string OpenFailureReason();

/// Creates a file for writing, or empties the one of that name. When
/// `input` is given and the name reaches that same file (through a link),
/// nothing is emptied and the result is kAccessDenied.
IoCode CreateForWriting(const Str255& name, FileHandle& file, const FileHandle* input = nullptr);

/// Reads up to `capacity` bytes; `got` is 0 only at the end of the file.
IoCode ReadSome(FileHandle file, void* buffer, std::size_t capacity, std::size_t& got);

/// Reads exactly `count` bytes, or reports kReadFault.
IoCode ReadExact(FileHandle file, void* buffer, std::size_t count);

/// Writes all `count` bytes, or reports kWriteFault.
IoCode WriteAll(FileHandle file, const void* buffer, std::size_t count);

/// Sets the position, counted from the start of the file.
IoCode SeekTo(FileHandle file, std::uint64_t position);

/// The current position.
IoCode Position(FileHandle file, std::uint64_t& position);

/// The size of the file in bytes.
IoCode FileSize(FileHandle file, std::uint64_t& size);

/// Closes the file; the handle is closed afterwards whatever happens. A
/// failed close loses written data, so it is a kWriteFault.
IoCode CloseFile(FileHandle& file);

#endif  // LIB_PLATFORM_FILES_H_
