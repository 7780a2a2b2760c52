#include "lib/platform/files.h"

#include <windows.h>

#include <algorithm>
#include <string>

#include "lib/platform/system_error.h"
#include "lib/platform/windows/native_name.h"

namespace {

// ReadFile and WriteFile take at most this many bytes at once.
constexpr std::size_t kMaxTransfer = 1 << 30;

HANDLE Handle(FileHandle file) { return reinterpret_cast<HANDLE>(file.native); }

FileHandle Wrap(HANDLE handle) { return FileHandle{reinterpret_cast<std::intptr_t>(handle)}; }

// The code of a failed open or create, from the system's error: the DOS
// codes where Windows keeps them, the nearest one for the rest.
IoCode OpenErrorCode(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
      return IoCode::kFileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_DIRECTORY:
    case ERROR_FILENAME_EXCED_RANGE:
      return IoCode::kPathNotFound;
    case ERROR_TOO_MANY_OPEN_FILES:
      return IoCode::kNoHandle;
    default:  // access denied, sharing violation, write protection, ...
      return IoCode::kAccessDenied;
  }
}

// True when the handle is an ordinary file on a disk: not a directory,
// not a device such as CON, NUL or COM1, not a pipe.
bool IsRegularFile(HANDLE handle) {
  BY_HANDLE_FILE_INFORMATION info{};
  return GetFileType(handle) == FILE_TYPE_DISK && GetFileInformationByHandle(handle, &info) &&
         (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// True when `output` may reach the file `input`: the same volume and index.
// Without the input's identity nothing tells them apart, and an output that
// cannot be told apart from the input is never emptied; an output without
// an identity of its own is a device, never the input, a regular file.
bool MayBeTheInput(HANDLE output, HANDLE input) {
  BY_HANDLE_FILE_INFORMATION in{};
  BY_HANDLE_FILE_INFORMATION out{};
  if (!GetFileInformationByHandle(input, &in)) return true;
  if (!GetFileInformationByHandle(output, &out)) return false;
  return in.dwVolumeSerialNumber == out.dwVolumeSerialNumber &&
         in.nFileIndexHigh == out.nFileIndexHigh && in.nFileIndexLow == out.nFileIndexLow;
}

// Others may read and write a file while it is open, as on DOS without
// SHARE; an output that reaches the input is caught by MayBeTheInput.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// A failed open for reading: its reason kept for the user, its code.
IoCode Refused(SystemError why, IoCode code) {
  NoteOpenFailure(why);
  return code;
}

}  // namespace

IoCode OpenForReading(const Str255& name, FileHandle& file) {
  file = FileHandle{};
  std::wstring wide;
  // An empty name names no file, as everywhere else.
  if (name.empty() || !WideName(name.view(), wide)) {
    return Refused(ERROR_FILE_NOT_FOUND, IoCode::kFileNotFound);
  }
  HANDLE handle = CreateFileW(wide.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    return Refused(error, OpenErrorCode(error));
  }
  if (!IsRegularFile(handle)) {
    CloseHandle(handle);
    return Refused(kNotRegularFile, IoCode::kAccessDenied);
  }
  file = Wrap(handle);
  return IoCode::kOk;
}

IoCode CreateForWriting(const Str255& name, FileHandle& file, const FileHandle* input) {
  file = FileHandle{};
  std::wstring wide;
  if (name.empty()) return IoCode::kFileNotFound;
  if (!WideName(name.view(), wide)) return IoCode::kAccessDenied;
  // Opened without emptying it: the check against the input comes first.
  HANDLE handle = CreateFileW(wide.c_str(), GENERIC_WRITE, kShareAll, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return OpenErrorCode(GetLastError());
  if (input != nullptr && input->IsOpen() && MayBeTheInput(handle, Handle(*input))) {
    CloseHandle(handle);
    return IoCode::kAccessDenied;
  }
  if (GetFileType(handle) == FILE_TYPE_DISK && !SetEndOfFile(handle)) {
    CloseHandle(handle);
    return IoCode::kAccessDenied;
  }
  file = Wrap(handle);
  return IoCode::kOk;
}

IoCode ReadSome(FileHandle file, void* buffer, std::size_t capacity, std::size_t& got) {
  DWORD read = 0;
  got = 0;
  if (!ReadFile(Handle(file), buffer, static_cast<DWORD>(std::min(capacity, kMaxTransfer)), &read,
                nullptr)) {
    return IoCode::kReadFault;
  }
  got = read;
  return IoCode::kOk;
}

IoCode WriteAll(FileHandle file, const void* buffer, std::size_t count) {
  const auto* at = static_cast<const char*>(buffer);
  while (count > 0) {
    DWORD written = 0;
    if (!WriteFile(Handle(file), at, static_cast<DWORD>(std::min(count, kMaxTransfer)), &written,
                   nullptr) ||
        written == 0) {
      return IoCode::kWriteFault;
    }
    at += written;
    count -= written;
  }
  return IoCode::kOk;
}

IoCode SeekTo(FileHandle file, std::uint64_t position) {
  LARGE_INTEGER target{};
  target.QuadPart = static_cast<LONGLONG>(position);
  return SetFilePointerEx(Handle(file), target, nullptr, FILE_BEGIN) ? IoCode::kOk
                                                                     : IoCode::kReadFault;
}

IoCode Position(FileHandle file, std::uint64_t& position) {
  LARGE_INTEGER at{};
  if (!SetFilePointerEx(Handle(file), LARGE_INTEGER{}, &at, FILE_CURRENT)) {
    return IoCode::kReadFault;
  }
  position = static_cast<std::uint64_t>(at.QuadPart);
  return IoCode::kOk;
}

IoCode FileSize(FileHandle file, std::uint64_t& size) {
  LARGE_INTEGER bytes{};
  if (!GetFileSizeEx(Handle(file), &bytes)) return IoCode::kReadFault;
  size = static_cast<std::uint64_t>(bytes.QuadPart);
  return IoCode::kOk;
}

IoCode CloseFile(FileHandle& file) {
  if (!file.IsOpen()) return IoCode::kOk;
  const bool closed = CloseHandle(Handle(file));
  file = FileHandle{};
  return closed ? IoCode::kOk : IoCode::kWriteFault;
}
