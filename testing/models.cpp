#include "testing/models.h"

#include <algorithm>
#include <charconv>
#include <utility>

namespace model {

namespace {

constexpr std::size_t kMaxLine = 255;
constexpr char kBlank = ' ';
constexpr char kReturn = '\r';
constexpr char kLineFeed = '\n';
constexpr char kCtrlZ = '\x1a';

bool IsDecimal(char c) { return c >= '0' && c <= '9'; }
bool IsHex(char c) { return IsDecimal(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// The capitals of code page 437 as a reader of the code page lists them:
// every small letter that has a capital, and the accented small letters
// and ordinal indicators that fall back to a plain capital, as pairs
// (small letter, capital).
constexpr std::pair<unsigned char, unsigned char> kUpperPairs[] = {
    {0x81, 0x9A},  // ü -> Ü
    {0x82, 0x90},  // é -> É
    {0x83, 'A'},   // â
    {0x84, 0x8E},  // ä -> Ä
    {0x85, 'A'},   // à
    {0x86, 0x8F},  // å -> Å
    {0x87, 0x80},  // ç -> Ç
    {0x88, 'E'},   // ê
    {0x89, 'E'},   // ë
    {0x8A, 'E'},   // è
    {0x8B, 'I'},   // ï
    {0x8C, 'I'},   // î
    {0x8D, 'I'},   // ì
    {0x91, 0x92},  // æ -> Æ
    {0x93, 'O'},   // ô
    {0x94, 0x99},  // ö -> Ö
    {0x95, 'O'},   // ò
    {0x96, 'U'},   // û
    {0x97, 'U'},   // ù
    {0x98, 'Y'},   // ÿ
    {0xA0, 'A'},   // á
    {0xA1, 'I'},   // í
    {0xA2, 'O'},   // ó
    {0xA3, 'U'},   // ú
    {0xA4, 0xA5},  // ñ -> Ñ
    {0xA6, 'A'},   // ª
    {0xA7, 'O'},   // º
};
// The small letters of the accented capitals, as pairs (capital, small
// letter).
constexpr std::pair<unsigned char, unsigned char> kLowerPairs[] = {
    {0x80, 0x87},  // Ç -> ç
    {0x8E, 0x84},  // Ä -> ä
    {0x8F, 0x86},  // Å -> å
    {0x90, 0x82},  // É -> é
    {0x92, 0x91},  // Æ -> æ
    {0x99, 0x94},  // Ö -> ö
    {0x9A, 0x81},  // Ü -> ü
    {0xA5, 0xA4},  // Ñ -> ñ
};

}  // namespace

Text ReadText(std::string_view bytes) {
  Text text;
  std::size_t at = 0;
  while (at < bytes.size() && bytes[at] != kCtrlZ) {
    text.starts.push_back(at);
    std::size_t end = at;
    while (end < bytes.size() && bytes[end] != kReturn && bytes[end] != kCtrlZ) ++end;
    text.lines.emplace_back(bytes.substr(at, std::min(end - at, kMaxLine)));
    at = end;
    if (at < bytes.size() && bytes[at] == kReturn) {
      ++at;
      if (at < bytes.size() && bytes[at] == kLineFeed) ++at;
    }
  }
  text.end = at;
  return text;
}

std::vector<std::string> TextLines(std::string_view bytes) { return ReadText(bytes).lines; }

std::size_t LongestLine(const std::vector<std::string>& lines) {
  std::size_t longest = 0;
  for (const std::string& line : lines) longest = std::max(longest, line.size());
  return longest;
}

std::string TextFile(const std::vector<std::string>& lines) {
  std::string file;
  for (const std::string& line : lines) file += line + "\r\n";
  return file;
}

std::string RecordFile(std::size_t width, const std::vector<std::string>& tags) {
  std::string left(width, '\0');  // what the tags so far left at each position
  std::string file(1, static_cast<char>(width));
  file += left;
  for (const std::string& tag : tags) {
    const std::size_t length = std::min(tag.size(), width);
    for (std::size_t i = 0; i < length; ++i) left[i] = tag[i];
    file += static_cast<char>(length);
    file += left;
  }
  return file;
}

std::string RecordFile(const std::vector<std::string>& tags) {
  std::size_t width = 0;
  for (const std::string& tag : tags) width = std::max(width, tag.size());
  return RecordFile(width, tags);
}

std::string RecordTag(std::string_view record, std::size_t width) {
  const std::size_t length = static_cast<unsigned char>(record[0]);
  std::string tag(record.substr(1, std::min(length, width)));
  tag.resize(length, '\0');
  return tag;
}

bool RecordTags(std::string_view file, std::vector<std::string>& tags) {
  tags.clear();
  if (file.empty()) return false;
  const std::size_t size = std::size_t{static_cast<unsigned char>(file[0])} + 1;
  if (file.size() < size) return false;
  for (std::size_t at = size; at + size <= file.size(); at += size) {
    tags.push_back(RecordTag(file.substr(at, size), size - 1));
  }
  return true;
}

bool ParseNumber(std::string_view text, std::int32_t& value) {
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  const bool hex = !text.empty() && text[0] == '$';
  if (hex) text.remove_prefix(1);
  if (text.empty()) return false;
  if (!std::all_of(text.begin(), text.end(), hex ? IsHex : IsDecimal)) return false;
  // Leading zeros never count; then at most 8 hex or 10 decimal digits.
  std::string_view significant = text.substr(std::min(text.find_first_not_of('0'), text.size()));
  if (significant.size() > (hex ? 8u : 10u)) return false;
  std::uint64_t magnitude = 0;
  std::from_chars(significant.data(), significant.data() + significant.size(), magnitude,
                  hex ? 16 : 10);
  if (!hex && magnitude > (negative ? 2147483648u : 2147483647u)) return false;
  // Hex digits are 32 bits of two's complement; "-" negates the value.
  std::int64_t number = hex ? static_cast<std::int32_t>(static_cast<std::uint32_t>(magnitude))
                            : static_cast<std::int64_t>(magnitude);
  if (negative) number = -number;
  value = static_cast<std::int32_t>(static_cast<std::uint32_t>(number & 0xFFFFFFFF));
  return true;
}

std::string Trim(std::string_view text) {
  std::size_t first = text.find_first_not_of(kBlank);
  if (first == std::string_view::npos) return {};
  std::size_t last = text.find_last_not_of(kBlank);
  return std::string(text.substr(first, last - first + 1));
}

std::int16_t StrToInt(std::string_view text) {
  std::int32_t value = 0;
  if (!ParseNumber(Trim(text), value)) return 0;
  return static_cast<std::int16_t>(value & 0xFFFF);
}

std::uint8_t StrToByte(std::string_view text) {
  std::int32_t value = 0;
  if (!ParseNumber(Trim(text), value)) return 0;
  return static_cast<std::uint8_t>(value & 0xFF);
}

void WordWrap(std::string_view text, std::size_t margin, bool pad, std::string& line,
              std::string& overlap) {
  if (text.size() <= margin) {
    line = text;
    overlap.clear();
  } else {
    // The line ends with the last word that ends at or before the margin.
    // Without one, a text that starts with a word (wider than the margin)
    // is cut inside it, and one that starts with blanks gives no line.
    std::size_t end = 0;
    bool found = false;
    for (std::size_t i = 0; i < margin; ++i) {
      bool word_ends = text[i] != kBlank && (i + 1 == text.size() || text[i + 1] == kBlank);
      if (word_ends) {
        end = i + 1;
        found = true;
      }
    }
    if (!found) end = text[0] != kBlank ? margin : 0;
    line = text.substr(0, end);
    std::size_t next = text.find_first_not_of(kBlank, end);
    overlap = next == std::string_view::npos ? std::string() : std::string(text.substr(next));
  }
  if (pad && line.size() < margin) line.append(margin - line.size(), kBlank);
}

std::string PathExt(std::string_view path) {
  std::string ext;
  bool in_ext = false;
  for (char c : path) {
    if (c == '\\' || c == ':' || c == '/') {
      ext.clear();
      in_ext = false;
    } else if (in_ext || c == '.') {
      in_ext = true;
      ext += c;
    }
  }
  return ext.substr(0, 4);
}

std::string PathName(std::string_view path) {
  std::string name;
  bool in_ext = false;
  for (char c : path) {
    if (c == '\\' || c == ':' || c == '/') {
      name.clear();
      in_ext = false;
    } else if (c == '.') {
      in_ext = true;
    } else if (!in_ext) {
      name += c;
    }
  }
  return name.substr(0, 8);
}

bool IsRecordFileName(std::string_view path) {
  std::string ext = PathExt(path);
  for (char& c : ext) c = static_cast<char>(Upper(static_cast<unsigned char>(c)));
  return ext == ".VQ_";
}

unsigned char Upper(unsigned char c) {
  if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 'a' + 'A');
  for (auto [small, capital] : kUpperPairs) {
    if (c == small) return capital;
  }
  return c;
}

unsigned char Lower(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c - 'A' + 'a');
  for (auto [capital, small] : kLowerPairs) {
    if (c == capital) return small;
  }
  return c;
}

std::string CapitalizeName(std::string_view name) {
  std::string result = Trim(name);
  bool part_starts = true;
  for (char& c : result) {
    auto code = static_cast<unsigned char>(c);
    c = static_cast<char>(part_starts ? Upper(Lower(code)) : Lower(code));
    part_starts = c == ' ' || c == '-' || c == '_';
  }
  return result;
}

}  // namespace model
