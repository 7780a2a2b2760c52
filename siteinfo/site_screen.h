#ifndef SITEINFO_SITE_SCREEN_H_
#define SITEINFO_SITE_SCREEN_H_

#include <cstdint>
#include <span>

/// The packed information screen of the distribution and support site. The
/// bytes are those of siteinfo/screen.bin, built into the program from that
/// file (see embed_screen.cmake).
std::span<const std::uint8_t> SiteScreenData();

#endif  // SITEINFO_SITE_SCREEN_H_
