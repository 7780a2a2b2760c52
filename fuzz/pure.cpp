// Fuzzes the support library's pure functions against models written from
// their descriptions: the number rule, trimming, padding, the word wrap
// (also by its properties), case mapping and name capitalization, the
// calendar (against the standard library's calendar), the date and time
// texts, the path parts, and the code page 437 glyph table.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/support.h"
#include "lib/base/cp437.h"
#include "lib/base/str.h"
#include "lib/platform/clock.h"
#include "lib/support/calendar.h"
#include "lib/support/casemap.h"
#include "lib/support/datetext.h"
#include "lib/support/fileutil.h"
#include "lib/support/text.h"
#include "lib/support/wrap.h"
#include "testing/models.h"

namespace {

namespace chrono = std::chrono;

// Indexed by the weekday numbers the model gives (Sunday is 0, as in std::chrono's c_encoding), so
// index 7, the model's answer for no valid date, must be checked before indexing.
constexpr std::array<std::string_view, 7> kDayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                       "Thursday", "Friday", "Saturday"};

// Every failure message quotes its texts through this one helper.
std::string Show(std::string_view text) { return Quoted(text); }

// --- Numbers and texts ------------------------------------------------------

void CheckNumbers(std::string_view text, std::uint16_t word) {
  // Seeded with a value the parser cannot be expected to leave behind by accident, so the check
  // below can tell whether a failed parse wrote to it.
  std::int32_t value = 12345;
  std::int32_t expected = 0;
  const bool ok = ParseNumber(text, value);
  const bool expected_ok = model::ParseNumber(text, expected);
  // The values are compared only when both agree that the text is a number; on failure the model's
  // value is ignored.
  FUZZ_CHECK(ok == expected_ok && (!ok || value == expected),
             "ParseNumber(" + Show(text) + ") gave " + (ok ? std::to_string(value) : "no number") +
                 ", expected " + (expected_ok ? std::to_string(expected) : "no number"));
  FUZZ_CHECK(ok || value == 12345, "ParseNumber changed the value of no number");
  // StrToInt and StrToByte are compared on the Str255 form, and the model is given s.view(), so
  // both read the same bytes.
  const Str255 s(text);
  FUZZ_CHECK(StrToInt(s) == model::StrToInt(s.view()),
             "StrToInt(" + Show(s.view()) + ") = " + std::to_string(StrToInt(s)));
  FUZZ_CHECK(StrToByte(s) == model::StrToByte(s.view()),
             "StrToByte(" + Show(s.view()) + ") = " + std::to_string(StrToByte(s)));
  // IntToStr must give plain decimal for the whole unsigned 16-bit range, 0 to 65535, with no
  // padding.
  FUZZ_CHECK(IntToStr(word).view() == std::to_string(word),
             "IntToStr(" + std::to_string(word) + ")");
}

void CheckTexts(const Str255& s, std::uint8_t width, char a, char b) {
  const std::string text = s.str();
  const std::string trimmed = model::Trim(text);
  FUZZ_CHECK(Trim(s).view() == trimmed, "Trim(" + Show(text) + ")");
  // Only the blank 20h counts for trimming, as in the model; for "  ab " first is 2 and last is 3,
  // giving "ab " and "  ab", and an empty or all-blank text gives npos and so "".
  const std::size_t first = text.find_first_not_of(' ');
  const std::size_t last = text.find_last_not_of(' ');
  FUZZ_CHECK(TrimLeft(s).view() == (first == std::string::npos ? "" : text.substr(first)),
             "TrimLeft(" + Show(text) + ")");
  FUZZ_CHECK(TrimRight(s).view() == (last == std::string::npos ? "" : text.substr(0, last + 1)),
             "TrimRight(" + Show(text) + ")");

  std::string replaced = text;
  std::replace(replaced.begin(), replaced.end(), a, b);
  Str255 changed = s;
  ReplaceChar(changed, a, b);
  FUZZ_CHECK(changed.view() == replaced, "ReplaceChar(" + Show(text) + ")");

  // Padding goes on the left and never shortens: "7" at width 3 with a = '0' becomes "007", and a
  // text of at least `width` bytes comes back unchanged.
  const std::string padded =
      text.size() >= width ? text : std::string(width - text.size(), a) + text;
  FUZZ_CHECK(LeftPadChar(s, a, width).view() == padded,
             "LeftPadChar(" + Show(text) + ", " + std::to_string(width) + ")");

  FUZZ_CHECK(ExtractExt(s).view() == model::PathExt(text), "ExtractExt(" + Show(text) + ")");
  FUZZ_CHECK(ExtractName(s).view() == model::PathName(text), "ExtractName(" + Show(text) + ")");
}

// --- Word wrap --------------------------------------------------------------

void CheckWordWrap(const Str255& s, std::uint8_t margin, bool pad) {
  const std::string text = s.str();
  Str255 line;
  Str255 overlap;
  // The library takes the outputs before margin and pad, while the model takes them last.
  WordWrap(s, line, overlap, margin, pad);
  const std::string context = "WordWrap(" + Show(text) + ", " + std::to_string(margin) +
                              (pad ? ", padded" : "") + ") gave " + Show(line.view()) + " | " +
                              Show(overlap.view());

  std::string expected_line;
  std::string expected_overlap;
  model::WordWrap(text, margin, pad, expected_line, expected_overlap);
  FUZZ_CHECK(line.view() == expected_line && overlap.view() == expected_overlap,
             context + "\n  expected " + Show(expected_line) + " | " + Show(expected_overlap));

  // The properties, whatever the model says.
  FUZZ_CHECK(pad ? line.size() == margin : line.size() <= margin, context + ": line width");
  // For a text longer than the margin the padding is the trailing blanks, and if the line is all
  // blanks find_last_not_of gives npos and npos + 1 wraps to 0, leaving an empty bare line; for a
  // text that fits, the line is the text followed by padding, so its first text.size() bytes are
  // kept.
  std::string_view bare = line.view();  // the line without its padding
  if (pad && text.size() > margin) bare = bare.substr(0, bare.find_last_not_of(' ') + 1);
  if (pad && text.size() <= margin) bare = bare.substr(0, text.size());
  // These rules hold only when a cut was needed; a text that fits may end or start with blanks.
  if (text.size() > margin) {
    FUZZ_CHECK(bare.empty() || bare.back() != ' ', context + ": the line ends in a blank");
    FUZZ_CHECK(overlap.empty() || overlap[0] != ' ', context + ": the rest starts with a blank");
    // A nonempty margin must move something into the line unless the text starts with a blank.
    FUZZ_CHECK(margin == 0 || !bare.empty() || text[0] == ' ', context + ": no progress");
  }
  // The line, blanks, then the rest give the text back.
  const std::string_view all = text;
  // The text must split as line, dropped blanks, rest: "ab cd" at margin 3 gives "ab", " "
  // dropped, and "cd".
  FUZZ_CHECK(all.starts_with(bare) && all.ends_with(overlap.view()) &&
                 bare.size() + overlap.size() <= all.size(),
             context + ": the parts are not the text's");
  const std::string_view dropped =
      all.substr(bare.size(), all.size() - bare.size() - overlap.size());
  FUZZ_CHECK(dropped.find_first_not_of(' ') == std::string_view::npos,
             context + ": dropped more than blanks");

  // The text may be passed as its own rest, as the random tag macros do.
  Str255 same = s;
  Str255 piece;
  // The same object is passed as input and as rest, so the result must not depend on the input
  // being read after the rest has been written.
  WordWrap(same, piece, same, margin, pad);
  FUZZ_CHECK(piece == line && same == overlap, context + ": differs when the rest is the text");
}

// --- Case mapping -----------------------------------------------------------

void CheckCase(const Str255& s) {
  // The expected texts are built one byte at a time, so the mapping must keep the length and treat
  // each byte on its own.
  std::string upper;
  std::string lower;
  for (char c : s.view()) {
    upper += static_cast<char>(model::Upper(static_cast<unsigned char>(c)));
    lower += static_cast<char>(model::Lower(static_cast<unsigned char>(c)));
  }
  FUZZ_CHECK(UpperStr(s).view() == upper, "UpperStr(" + Show(s.view()) + ")");
  FUZZ_CHECK(LowerStr(s).view() == lower, "LowerStr(" + Show(s.view()) + ")");
  FUZZ_CHECK(CapitalizeName(s).view() == model::CapitalizeName(s.view()),
             "CapitalizeName(" + Show(s.view()) + ") gave " + Show(CapitalizeName(s).view()) +
                 ", expected " + Show(model::CapitalizeName(s.view())));
}

// --- Calendar ---------------------------------------------------------------

int FullYear(int year) { return year >= 0 && year <= 99 ? year + 1900 : year; }

// The Gregorian rule with the further rule that years divisible by 4000 are not leap: 2000 is
// leap, 4000 is not.
bool ModelLeap(int year) { return chrono::year(year).is_leap() && year % 4000 != 0; }

// Months outside 1 to 12 give 0 days; February goes through ModelLeap so the 4000 rule also
// applies there.
int ModelDaysInMonth(int month, int year) {
  if (month < 1 || month > 12) return 0;
  if (month == 2) return ModelLeap(year) ? 29 : 28;
  return static_cast<int>(
      static_cast<unsigned>((chrono::year(year) / chrono::month(month) / chrono::last).day()));
}

// Years 0 to 99 count as 1900 to 1999 (99 becomes 1999), while 100 stays 100 and falls outside the
// 1600 to 3999 range.
bool ModelValid(int day, int month, int year) {
  year = FullYear(year);
  return year >= 1600 && year <= 3999 && month >= 1 && month <= 12 && day >= 1 &&
         day <= ModelDaysInMonth(month, year);
}

// Day numbers count from 1 January 1600, so DayNumber(1, 1, 1600) is 0.
const chrono::sys_days kDayZero = chrono::year(1600) / 1 / 1;

std::int32_t ModelDayNumber(int day, int month, int year) {
  // Invalid dates are numbered -1; the date is built from FullYear again because ModelValid
  // changes only its own copy of the year.
  if (!ModelValid(day, month, year)) return -1;
  const chrono::sys_days date = chrono::year(FullYear(year)) / month / day;
  return static_cast<std::int32_t>((date - kDayZero).count());
}

int ModelDayOfWeek(std::int64_t day_number) {
  // -1 maps to 7, the day of no date; other numbers, negative ones included, map to 0 (Sunday)
  // through 6, and 1 January 1600, day 0, gives 6, a Saturday.
  if (day_number == -1) return 7;
  return static_cast<int>(chrono::weekday(kDayZero + chrono::days(day_number)).c_encoding());
}

void CheckCalendar(std::int16_t day, std::int16_t month, std::int16_t year, std::int32_t number) {
  const std::string date =
      "(" + std::to_string(day) + ", " + std::to_string(month) + ", " + std::to_string(year) + ")";
  // -32768 lies outside the range std::chrono::year is specified for; ModelValid still gets it,
  // but its year >= 1600 test fails before ModelDaysInMonth is reached.
  if (year > -32768) {
    FUZZ_CHECK(IsLeapYear(year) == ModelLeap(year), "IsLeapYear(" + std::to_string(year) + ")");
    FUZZ_CHECK(DaysInMonth(month, year) == ModelDaysInMonth(month, FullYear(year)),
               "DaysInMonth(" + std::to_string(month) + ", " + std::to_string(year) +
                   ") = " + std::to_string(DaysInMonth(month, year)));
  }
  FUZZ_CHECK(ValidDate(day, month, year) == ModelValid(day, month, year), "ValidDate" + date);
  const std::int32_t expected = ModelDayNumber(day, month, year);
  FUZZ_CHECK(DayNumber(day, month, year) == expected,
             "DayNumber" + date + " = " + std::to_string(DayNumber(day, month, year)) +
                 ", expected " + std::to_string(expected));
  // An invalid date must give 7, through ModelDayNumber's -1.
  FUZZ_CHECK(DayOfWeekOfDate(day, month, year) == ModelDayOfWeek(expected),
             "DayOfWeekOfDate" + date);
  // DayOfWeek gets the raw number too, including negatives and numbers far past 3999.
  FUZZ_CHECK(DayOfWeek(number) == ModelDayOfWeek(number),
             "DayOfWeek(" + std::to_string(number) + ") = " + std::to_string(DayOfWeek(number)));
}

// --- Date and time texts ----------------------------------------------------

LocalTime g_now;
// Installed as the clock source in LLVMFuzzerInitialize; g_now.year is set for each input, so
// DayNameOfDateText reads the century chosen below.
LocalTime FixedNow() { return g_now; }

// Pads a single digit, 7 becomes "07"; values of 100 or more keep all their digits.
std::string TwoDigits(unsigned value) {
  std::string digits = std::to_string(value);
  return digits.size() < 2 ? "0" + digits : digits;
}

void CheckDateTexts(std::uint16_t dow, std::uint16_t day, std::uint16_t month, std::uint16_t year,
                    const Str255& s) {
  const std::string year_digits = std::to_string(year);
  // Day 5, month 3, year 1987 with dow 1 gives "Monday 05.03.87"; the year part is its third and
  // fourth digits, so 12345 gives "34" and a year under 100 gives nothing.
  const std::string date = std::string(dow < 7 ? kDayNames[dow] : "Dayname") + " " +
                           TwoDigits(day) + "." + TwoDigits(month) + "." +
                           (year_digits.size() > 2 ? year_digits.substr(2, 2) : "");
  FUZZ_CHECK(
      DateText(dow, day, month, year).view() == date,
      "DateText gave " + Show(DateText(dow, day, month, year).view()) + ", expected " + Show(date));
  // No padding here: 9 and 5 give "9:5".
  FUZZ_CHECK(TimeText(day, month).view() == std::to_string(day) + ":" + std::to_string(month),
             "TimeText(" + std::to_string(day) + ", " + std::to_string(month) + ")");

  // The day name of a short date, in the century of the clock's year.
  g_now.year = year;
  // Day, month and two-digit year are read as the two bytes at offsets 0, 3 and 6 of the first
  // ten, as in "05.03.91".
  const std::string fields(s.view().substr(0, 10));
  auto piece = [&](std::size_t first) {
    return first < fields.size() ? fields.substr(first, 2) : std::string();
  };
  // The century digits come from the clock's year: 1987 with "91" gives "1991".
  const int full_year = model::StrToInt(year_digits.substr(0, 2) + piece(6));
  std::string_view name = "Dayname";
  // Results below 100 keep "Dayname", since ModelValid would otherwise read them as 1900s years.
  if (full_year >= 100) {
    const int weekday = ModelDayOfWeek(
        ModelDayNumber(model::StrToInt(piece(0)), model::StrToInt(piece(3)), full_year));
    if (weekday < 7) name = kDayNames[weekday];
  }
  FUZZ_CHECK(DayNameOfDateText(s).view() == name,
             "DayNameOfDateText(" + Show(fields) + ") in " + std::to_string(year) + " gave " +
                 Show(DayNameOfDateText(s).view()) + ", expected " + Show(name));
}

// --- Glyphs -----------------------------------------------------------------

char32_t DecodeUtf8(std::string_view bytes) {
  auto b = [&](std::size_t i) {
    return static_cast<char32_t>(static_cast<unsigned char>(bytes[i]));
  };
  // Only one to three byte forms are decoded, using the low bits of each following byte without
  // checking their top bits; anything else gives 0xFFFFFFFF. For example C3 A9 gives (03h << 6) |
  // 29h = E9h.
  switch (bytes.size()) {
    case 1:
      return b(0) < 0x80 ? b(0) : 0xFFFFFFFF;
    case 2:
      return (b(0) & 0xE0) == 0xC0 ? (b(0) & 0x1F) << 6 | (b(1) & 0x3F) : 0xFFFFFFFF;
    case 3:
      return (b(0) & 0xF0) == 0xE0 ? (b(0) & 0x0F) << 12 | (b(1) & 0x3F) << 6 | (b(2) & 0x3F)
                                   : 0xFFFFFFFF;
    default:
      return 0xFFFFFFFF;
  }
}

// The whole table, once.
void CheckGlyphTable() {
  for (int code = 0; code < 256; ++code) {
    const auto c = static_cast<std::uint8_t>(code);
    const std::string glyph(Cp437Glyph(c));
    const char32_t point = Cp437GlyphCodePoint(c);
    FUZZ_CHECK(DecodeUtf8(glyph) == point,
               "glyph of " + std::to_string(code) + " is " + Hex(glyph));
    // Every glyph must be printable: at least 20h and not in 7Fh to 9Fh.
    FUZZ_CHECK(point >= 0x20 && (point < 0x7F || point > 0x9F),
               "the glyph of " + std::to_string(code) + " is a control character");
    std::size_t used = 0;
    // The appended "tail" makes the reader stop at the glyph's own end, which `used` must report;
    // code 0 must read back as the blank 20h.
    const std::uint8_t back = Cp437FromGlyph(glyph + "tail", used);
    FUZZ_CHECK(back == (code == 0 ? 0x20 : code) && used == glyph.size(),
               "glyph of " + std::to_string(code) + " reads back as " + std::to_string(back));
    std::uint8_t again = 0;
    // The character code point, as opposed to the glyph's, must map back to the same byte.
    FUZZ_CHECK(Cp437FromCodePoint(Cp437CharCodePoint(c), again) && again == c,
               "the character of " + std::to_string(code) + " does not map back");
    FUZZ_CHECK(UpCaseChar(static_cast<char>(c)) == static_cast<char>(model::Upper(c)) &&
                   LoCaseChar(static_cast<char>(c)) == static_cast<char>(model::Lower(c)),
               "case of " + std::to_string(code));
  }
}

void CheckGlyphs(std::string_view bytes, char32_t point) {
  // Starting at 99 means a call that leaves `used` unset fails the length check for any input
  // shorter than 99 bytes.
  std::size_t used = 99;
  const std::uint8_t code = Cp437FromGlyph(bytes, used);
  // When bytes are consumed they must be exactly the glyph of the code returned; when none are, no
  // code's glyph may start the input.
  if (used > 0) {
    FUZZ_CHECK(used <= bytes.size() && Cp437Glyph(code) == bytes.substr(0, used),
               "Cp437FromGlyph(" + Hex(bytes.substr(0, 4)) + ") gave " + std::to_string(code));
  } else {
    for (int c = 0; c < 256; ++c) {
      FUZZ_CHECK(!bytes.starts_with(Cp437Glyph(static_cast<std::uint8_t>(c))),
                 "Cp437FromGlyph missed the glyph of " + std::to_string(c));
    }
  }
  std::uint8_t byte = 0;
  // Only points that map to a byte are checked, and they must map back to the same point.
  if (Cp437FromCodePoint(point, byte)) {
    FUZZ_CHECK(Cp437CharCodePoint(byte) == point,
               "Cp437FromCodePoint(" + std::to_string(point) + ")");
  }
}

}  // namespace

// Runs once before any input: the fixed clock is installed and the whole glyph table is checked.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SetClockSource(FixedNow);
  CheckGlyphTable();
  return 0;
}

// The input is a text for the text functions; read from the front, its
// bytes also give the numbers the other functions take.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The numbers are read from the front of the same bytes that form the text, so the two are
  // correlated.
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const Str255 text(bytes);
  ByteReader input(data, size);
  const std::uint8_t first = input.Byte();
  const std::uint8_t second = input.Byte();
  const std::uint16_t word = input.Word();
  const std::uint32_t quad = input.Quad();

  // Numbers are parsed from at most the first 300 bytes.
  CheckNumbers(bytes.substr(0, 300), word);
  CheckTexts(text, first, static_cast<char>(second), static_cast<char>(first));
  // The first byte is the margin (0 to 255), and the second byte's low bit chooses padding.
  CheckWordWrap(text, first, (second & 1) != 0);
  CheckCase(text);

  // Dates: mostly near the calendar's range, sometimes any 16-bit numbers.
  std::int16_t day = static_cast<std::int16_t>(word);
  std::int16_t month = static_cast<std::int16_t>(quad);
  std::int16_t year = static_cast<std::int16_t>(quad >> 16);
  // Bits 1 and 2 of the second byte: 0 keeps the raw 16-bit values, 2 gives years 0 to 100 to
  // reach the two-digit rule, and 4 or 6 give years 1590 to 4009 around the valid range; day 0 to
  // 32 and month 0 to 13 reach just past their limits.
  if ((second & 6) != 0) {
    day = static_cast<std::int16_t>(word % 33);
    month = static_cast<std::int16_t>(quad % 14);
    year = static_cast<std::int16_t>((second & 6) == 2 ? (quad >> 16) % 101
                                                       : 1590 + (quad >> 16) % 2420);
  }
  // Bit 3 keeps the day number below 900000, which covers 1600 to 3999 (about 876,600 days);
  // otherwise the raw 32 bits may be negative or far out of range.
  const auto number = static_cast<std::int32_t>((second & 8) ? quad % 900000 : quad);
  CheckCalendar(day, month, year, number);
  // first % 9 gives 0 to 8, so 7 and 8 test the "Dayname" fallback.
  CheckDateTexts(first % 9, word, static_cast<std::uint16_t>(quad),
                 static_cast<std::uint16_t>(quad >> 16), text);

  // The point is cut to 21 bits, at most 1FFFFFh.
  CheckGlyphs(bytes, static_cast<char32_t>(quad & 0x1FFFFF));
  return 0;
}
