#ifndef TESTING_WINE_COLOURS_H_
#define TESTING_WINE_COLOURS_H_

#include <cstdint>

// The colours that wine 8's console shows on a terminal for cells that it
// paints one after the other. It sends each part of an attribute that
// changes, but a foreground of light grey as a reset of all colours, which
// loses the background too; the background comes back only when it
// changes. The real Windows console shows every cell as its attribute
// says; under wine a test expects what wine shows.

/// An ANSI colour index and the PC colour it shows.
struct WineCellColours {
  int foreground = 7;
  int background = 0;
};

class WineColourModel {
 public:
  /// The colours of the next cell painted in `attr`.
  WineCellColours Paint(std::uint8_t attr) {
    if ((attr & 0x0F) != (sent_ & 0x0F)) {
      if ((attr & 0x0F) != kLightGrey) {
        shown_.foreground = Ansi(attr & 0x0F);
      } else {
        shown_ = WineCellColours{};
      }
    }
    if ((attr & 0xF0) != (sent_ & 0xF0) && attr != kLightGrey) {
      shown_.background = Ansi(attr >> 4);
    }
    sent_ = attr;
    return shown_;
  }

 private:
  static constexpr int kLightGrey = 7;

  // Windows numbers its colours blue, green, red; ANSI red, green, blue.
  static int Ansi(int colour) {
    static constexpr int kSwap[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    return kSwap[colour & 7] + (colour & 8);
  }

  std::uint8_t sent_ = kLightGrey;  // what wine believes the terminal shows
  WineCellColours shown_;           // what the terminal really shows
};

#endif  // TESTING_WINE_COLOURS_H_
