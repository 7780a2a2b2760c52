// screentool: packs the readable source of the site screen into the packed
// screen format that SITEINFO draws, and unpacks a packed screen back into
// its source.
//
//   screentool pack SOURCE PACKED
//   screentool unpack PACKED SOURCE
//
// Exit code 0 on success, 1 on a failure (with a message on standard
// error), 2 on a wrong command line.

#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lib/base/str.h"
#include "lib/platform/files.h"
#include "siteinfo/pack.h"
#include "siteinfo/source_text.h"

namespace {

constexpr std::string_view kUsage =
    "usage: screentool pack SOURCE PACKED\n"
    "       screentool unpack PACKED SOURCE\n";

// Reads the whole file `name`.
IoCode ReadWholeFile(const Str255& name, std::string& content) {
  FileHandle file;
  IoCode code = OpenForReading(name, file);
  std::uint64_t size = 0;
  if (code == IoCode::kOk) code = FileSize(file, size);
  if (code == IoCode::kOk) {
    content.resize(size);
    code = ReadExact(file, content.data(), content.size());
  }
  if (file.IsOpen()) CloseFile(file);
  return code;
}

// Writes `content` as the whole of the file `name`.
IoCode WriteWholeFile(const Str255& name, std::string_view content) {
  FileHandle file;
  IoCode code = CreateForWriting(name, file);
  if (code == IoCode::kOk) code = WriteAll(file, content.data(), content.size());
  if (file.IsOpen()) {
    IoCode closed = CloseFile(file);
    if (code == IoCode::kOk) code = closed;
  }
  return code;
}

int Complain(std::string_view name, const std::string& what) {
  std::fprintf(stderr, "screentool: %.*s: %s\n", static_cast<int>(name.size()), name.data(),
               what.c_str());
  return 1;
}

int FileFailure(std::string_view name, IoCode code) {
  return Complain(name, "file error " + std::to_string(static_cast<int>(code)));
}

int PackFile(std::string_view source_name, std::string_view packed_name) {
  std::string text;
  if (IoCode code = ReadWholeFile(source_name, text); code != IoCode::kOk) {
    return FileFailure(source_name, code);
  }
  ScreenSource source;
  std::string error;
  if (!ParseScreenSource(text, source, error)) {
    return Complain(source_name, error);
  }
  std::vector<std::uint8_t> packed = Pack(source);
  std::string_view bytes(reinterpret_cast<const char*>(packed.data()), packed.size());
  if (IoCode code = WriteWholeFile(packed_name, bytes); code != IoCode::kOk) {
    return FileFailure(packed_name, code);
  }
  return 0;
}

int UnpackFile(std::string_view packed_name, std::string_view source_name) {
  std::string packed;
  if (IoCode code = ReadWholeFile(packed_name, packed); code != IoCode::kOk) {
    return FileFailure(packed_name, code);
  }
  std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(packed.data()),
                                      packed.size());
  ScreenSource source;
  std::string error;
  if (!Unpack(bytes, source, error)) {
    return Complain(packed_name, error);
  }
  IoCode code = WriteWholeFile(source_name, FormatScreenSource(source));
  if (code != IoCode::kOk) return FileFailure(source_name, code);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string_view> args(argv + 1, argv + argc);
  if (args.size() == 3 && args[0] == "pack") return PackFile(args[1], args[2]);
  if (args.size() == 3 && args[0] == "unpack") {
    return UnpackFile(args[1], args[2]);
  }
  std::fputs(kUsage.data(), stderr);
  return 2;
}
