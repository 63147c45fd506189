#pragma once
// The short notice that a link did not open: where no browser opens (no display, nothing to open
// the address with, or no Java part at all), the game says so over the running scene, with the
// address, for a few seconds. It takes no touch; a newer notice replaces an older one.
#include <string>

namespace LinkNotice {

inline constexpr const char* kName = "link_notice";
inline constexpr float kSeconds = 5.0f;

// `address` may be empty when the game does not know it (the Java part builds some addresses).
void show(const std::string& address);

}  // namespace LinkNotice
