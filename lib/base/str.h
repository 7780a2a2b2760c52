#ifndef LIB_BASE_STR_H_
#define LIB_BASE_STR_H_

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>

/// Copies `count` bytes. Texts copy through this out-of-line call: for a
/// copy whose length it knows to be at most 255, the compiler would emit a
/// "rep movs" loop, which costs far more than a call on short texts.
void CopyBytes(void* to, const void* from, std::size_t count);

/// A text of at most N bytes, stored with its length.
///
/// Every text of the system has a fixed capacity. Assigning a longer text
/// keeps its first N bytes; appending to a full text adds nothing. Neither
/// is reported: that silent cut is the rule, and this type is the one place
/// that applies it. Bytes are code page 437 characters; indexes count from 0.
template <std::size_t N>
class Str {
  static_assert(N >= 1 && N <= 255, "a text holds at most 255 bytes");

 public:
  static constexpr std::size_t kCapacity = N;

  constexpr Str() = default;
  // Copies move only the bytes in use: texts are passed by value
  // everywhere, and most are far shorter than their capacity.
  constexpr Str(const Str& other) : length_(other.length_) {
    Copy(bytes_.data(), other.bytes_.data(), length_);
  }
  constexpr Str& operator=(const Str& other) {
    length_ = other.length_;
    Copy(bytes_.data(), other.bytes_.data(), length_);
    return *this;
  }
  constexpr Str(std::string_view text) { Append(text); }            // NOLINT: implicit by design
  constexpr Str(const char* text) : Str(std::string_view(text)) {}  // NOLINT
  template <std::size_t M>
  constexpr Str(const Str<M>& other) : Str(other.view()) {}  // NOLINT

  /// Replaces the content by the first N bytes of `text`.
  constexpr void Assign(std::string_view text) {
    length_ = 0;
    Append(text);
  }

  /// Appends as much of `text` as still fits.
  constexpr void Append(std::string_view text) {
    std::size_t room = N - length_;
    std::size_t count = std::min(room, text.size());
    Copy(bytes_.data() + length_, text.data(), count);
    length_ += count;
  }

  /// Appends one byte if there is room for it.
  constexpr void Append(char c) {
    if (length_ < N) bytes_[length_++] = c;
  }

  constexpr Str& operator+=(std::string_view text) {
    Append(text);
    return *this;
  }
  constexpr Str& operator+=(char c) {
    Append(c);
    return *this;
  }
  template <std::size_t M>
  constexpr Str& operator+=(const Str<M>& other) {
    Append(other.view());
    return *this;
  }

  /// Shortens the text to `count` bytes; a longer count changes nothing.
  constexpr void Truncate(std::size_t count) {
    if (count < length_) length_ = count;
  }

  constexpr std::size_t size() const { return length_; }
  constexpr bool empty() const { return length_ == 0; }
  constexpr bool full() const { return length_ == N; }
  constexpr char operator[](std::size_t i) const { return bytes_[i]; }
  constexpr char& operator[](std::size_t i) { return bytes_[i]; }
  /// The byte at index `i` as an unsigned code.
  constexpr std::uint8_t Code(std::size_t i) const { return static_cast<std::uint8_t>(bytes_[i]); }
  constexpr const char* data() const { return bytes_.data(); }
  constexpr std::string_view view() const { return {bytes_.data(), length_}; }
  std::string str() const { return std::string(view()); }

  friend constexpr bool operator==(const Str& a, const Str& b) { return a.view() == b.view(); }
  friend std::ostream& operator<<(std::ostream& out, const Str& s) {
    return out << '\'' << s.view() << '\'';
  }

 private:
  static constexpr void Copy(char* to, const char* from, std::size_t count) {
    if (std::is_constant_evaluated()) {
      std::copy_n(from, count, to);
    } else {
      CopyBytes(to, from, count);
    }
  }

  // Only the first length_ bytes are ever read.
  std::array<char, N> bytes_;
  std::size_t length_ = 0;
};

using Str4 = Str<4>;
using Str8 = Str<8>;
using Str10 = Str<10>;
using Str20 = Str<20>;
using Str40 = Str<40>;
using Str255 = Str<255>;

#endif  // LIB_BASE_STR_H_
