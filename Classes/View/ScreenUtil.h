#pragma once
// The menu screens' shared pieces (sheets, background, layouts, tag paths, timeline ranges, the
// change of scene; see ChallengeScreens.h) under one short name, and the demo's press of a button.
#include <string>

#include "View/ChallengeScreens.h"

namespace screen {

using challenge_screens::addBackground;
using challenge_screens::addLayout;
using challenge_screens::find;
using challenge_screens::loadSheet;
using challenge_screens::play;
using challenge_screens::showInNewScene;

inline eng::ui::Widget* widget(eng::Node* root, std::initializer_list<int> tags) {
    return challenge_screens::findAs<eng::ui::Widget>(root, tags);
}

// With --autoplay: presses `button` through the touch path after `delay` seconds (when it is
// then visible and touchable), as a person would.
void autoPress(eng::Node* owner, eng::ui::Widget* button, float delay, const std::string& key);

}  // namespace screen
