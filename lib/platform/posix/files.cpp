#include "lib/platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <string_view>

#include "lib/platform/posix/native_name.h"
#include "lib/platform/system_error.h"

// Tag files beyond 2 GiB need a 64-bit off_t; 32-bit systems build with
// _FILE_OFFSET_BITS=64 (see CMakeLists.txt).
static_assert(sizeof(off_t) >= 8, "files need a 64-bit off_t");

namespace {

int Fd(FileHandle file) { return static_cast<int>(file.native); }

// True when the directory part of `name` (up to its last '/') exists, or
// when the name has no directory part.
bool DirectoryPartExists(const Str255& name) {
  std::string_view path = name.view();
  std::size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return true;
  std::string dir(slash == 0 ? "/" : path.substr(0, slash));
  struct stat info {};
  return stat(dir.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The code of a failed open or create, from the system's error number.
// `name` decides between a missing file and a missing directory.
IoCode OpenErrorCode(int error_number, const Str255& name) {
  switch (error_number) {
    case ENOENT:
      return DirectoryPartExists(name) ? IoCode::kFileNotFound : IoCode::kPathNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return IoCode::kPathNotFound;
    case EMFILE:
    case ENFILE:
      return IoCode::kNoHandle;
    default:  // EACCES, EPERM, EROFS, EISDIR and the rest: access denied
      return IoCode::kAccessDenied;
  }
}

// A failed open for reading: its reason kept for the user, its code.
IoCode Refused(SystemError why, IoCode code) {
  NoteOpenFailure(why);
  return code;
}

}  // namespace

IoCode OpenForReading(const Str255& name, FileHandle& file) {
  file = FileHandle{};
  std::string path;
  if (!NativeName(name.view(), path)) return Refused(ENOENT, IoCode::kFileNotFound);
  // Non-blocking, so that naming a FIFO cannot hang the open itself.
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    return Refused(error, OpenErrorCode(error, name));
  }
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    const SystemError why = S_ISDIR(info.st_mode) ? EISDIR : kNotRegularFile;
    close(fd);
    return Refused(why, IoCode::kAccessDenied);
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  file.native = fd;
  return IoCode::kOk;
}

IoCode CreateForWriting(const Str255& name, FileHandle& file, const FileHandle* input) {
  file = FileHandle{};
  std::string path;
  if (!NativeName(name.view(), path)) return IoCode::kAccessDenied;
  // An output that cannot be told apart from the input is never emptied:
  // without the input's identity, nothing is created either.
  const bool check_input = input != nullptr && input->IsOpen();
  struct stat in {};
  if (check_input && fstat(Fd(*input), &in) != 0) return IoCode::kAccessDenied;
  // Opened without O_TRUNC: the check against the input comes first.
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) return OpenErrorCode(errno, name);
  struct stat info {};
  if (fstat(fd, &info) != 0 ||
      (check_input && in.st_dev == info.st_dev && in.st_ino == info.st_ino)) {
    close(fd);
    return IoCode::kAccessDenied;
  }
  if (S_ISREG(info.st_mode) && info.st_size > 0 && ftruncate(fd, 0) != 0) {
    close(fd);
    return IoCode::kAccessDenied;
  }
  file.native = fd;
  return IoCode::kOk;
}

IoCode ReadSome(FileHandle file, void* buffer, std::size_t capacity, std::size_t& got) {
  got = 0;
  for (;;) {
    ssize_t n = read(Fd(file), buffer, capacity);
    if (n >= 0) {
      got = static_cast<std::size_t>(n);
      return IoCode::kOk;
    }
    if (errno != EINTR) return IoCode::kReadFault;
  }
}

IoCode WriteAll(FileHandle file, const void* buffer, std::size_t count) {
  const auto* at = static_cast<const char*>(buffer);
  while (count > 0) {
    ssize_t n = write(Fd(file), at, count);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return IoCode::kWriteFault;
    at += n;
    count -= static_cast<std::size_t>(n);
  }
  return IoCode::kOk;
}

IoCode SeekTo(FileHandle file, std::uint64_t position) {
  off_t target = static_cast<off_t>(position);
  return lseek(Fd(file), target, SEEK_SET) == target ? IoCode::kOk : IoCode::kReadFault;
}

IoCode Position(FileHandle file, std::uint64_t& position) {
  off_t at = lseek(Fd(file), 0, SEEK_CUR);
  if (at < 0) return IoCode::kReadFault;
  position = static_cast<std::uint64_t>(at);
  return IoCode::kOk;
}

IoCode FileSize(FileHandle file, std::uint64_t& size) {
  struct stat info {};
  if (fstat(Fd(file), &info) != 0) return IoCode::kReadFault;
  size = static_cast<std::uint64_t>(info.st_size);
  return IoCode::kOk;
}

IoCode CloseFile(FileHandle& file) {
  if (!file.IsOpen()) return IoCode::kOk;
  int result = close(Fd(file));
  file.native = FileHandle::kClosed;
  return result == 0 ? IoCode::kOk : IoCode::kWriteFault;
}
