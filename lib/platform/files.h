#ifndef LIB_PLATFORM_FILES_H_
#define LIB_PLATFORM_FILES_H_

#include <cstddef>
#include <cstdint>

#include "lib/str.h"

/// The outcome of a file operation, numbered as the programs report it.
enum class IoCode : int {
  kOk = 0,
  kFileNotFound = 2,
  kPathNotFound = 3,
  kNoHandle = 4,
  kAccessDenied = 5,
  kReadFault = 100,   // a read delivered fewer bytes than asked for
  kWriteFault = 101,  // a write stored fewer bytes (disk full, too large)
};

/// An open file. A default handle is closed.
struct FileHandle {
  int fd = -1;
  bool IsOpen() const { return fd >= 0; }
};

/// Opens an existing regular file for reading only. Anything that is not a
/// regular file (a directory, a FIFO, a device) is refused with
/// kAccessDenied, because every input is read twice or seeked.
IoCode OpenForReading(const Str255& name, FileHandle& file);

/// Creates a file for writing, or empties the one of that name. When
/// `input` is given and the name reaches that same file (through a link),
/// nothing is emptied and the result is kAccessDenied.
IoCode CreateForWriting(const Str255& name, FileHandle& file,
                        const FileHandle* input = nullptr);

/// Reads up to `capacity` bytes; `got` is 0 only at the end of the file.
IoCode ReadSome(FileHandle file, void* buffer, std::size_t capacity,
                std::size_t& got);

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

/// The code of a failed open or create, from the system's error number.
/// `name` decides between a missing file and a missing directory.
IoCode OpenErrorCode(int error_number, const Str255& name);

#endif  // LIB_PLATFORM_FILES_H_
