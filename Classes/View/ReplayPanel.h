#pragma once
// The result screen's corner for replays: KEEP REPLAY keeps the match just played (it is then
// never removed), and below it the kept replays, newest first, each played back in a window of
// its own when tapped.
#include <string>

#include "engine/scene/Node.h"

namespace eng::ui {
class Button;
class Text;
}  // namespace eng::ui

class ReplayPanel : public eng::Node {
  public:
    static constexpr int kShownKept = 3;  // the newest kept ones listed
    static constexpr int TAG_KEEP = 1, TAG_LIST_FIRST = 10;

    // `replay`: the finished match's replay file ("" when it was not written: no button then).
    static ReplayPanel* create(const std::string& replay);
    void keep();
    // Plays a kept replay in a new window of the program (desktop); false when it cannot start.
    static bool playInWindow(const std::string& path);

  private:
    ReplayPanel() = default;
    using eng::Node::init;  // kept visible beside the one below (clang warns otherwise)
    bool init(const std::string& replay);
    void refreshList();
    std::string m_strReplay;
    eng::ui::Button* m_pKeep = nullptr;  // a child
};
