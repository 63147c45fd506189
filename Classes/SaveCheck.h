#pragma once
// For long unattended runs (the desktop's --monkey): every store is dropped and loaded again from
// its file, and what it holds afterwards must be what it held before.
#include <string>

namespace SaveCheck {

// "" when every save file loads back to what its store held; otherwise what differs.
std::string ReloadAllStores();

}  // namespace SaveCheck
