#pragma once
// What the four challenge screens share beyond the menu screens' pieces (View/ScreenUtil.h):
// their layout sized to the visible area with its timeline, and texts, visibility and touch
// handlers set through tag paths below the layout root.
#include <functional>
#include <initializer_list>
#include <string>

#include "View/ScreenUtil.h"
#include "engine/Engine.h"

namespace challenge_screens {

// The layout sized to the visible area and laid out, added to `layer`; its timeline (if any) is
// run on it and returned through `timeline`. Null (logged) when the file does not load.
eng::Node* addLayout(eng::Node* layer, const std::string& file, eng::Timeline** timeline);
template <class T>
T* findAs(eng::Node* root, std::initializer_list<int> tags) {
    return dynamic_cast<T*>(screen::find(root, tags));
}
void setText(eng::Node* root, std::initializer_list<int> tags, const std::string& text);
void setVisibleAt(eng::Node* root, std::initializer_list<int> tags, bool visible);
// Calls `handler` when a touch on the widget at `tags` reaches `phase`.
void onTouch(eng::Node* root, std::initializer_list<int> tags, eng::ui::TouchEventType phase,
             std::function<void()> handler);

}  // namespace challenge_screens
