#pragma once
// What the four challenge screens share: their sheets and layouts loaded the same way, widgets
// found by a path of tags below the layout root, and the move to a new scene.
#include <initializer_list>
#include <string>

#include "engine/Engine.h"

namespace challenge_screens {

inline constexpr int kSceneLayerTag = 1000;
inline constexpr int kSceneLayerZ = 1000;

// A sprite sheet "<name>.plist" with its texture "<name>.png" through the unscrambling loader.
void loadSheet(const std::string& name);
// The menus' background picture at the bottom centre of the visible area (larger on notched
// screens), added to `layer` at z-order -1.
void addBackground(eng::Node* layer);
// The layout sized to the visible area and laid out, added to `layer`; its timeline (if any)
// is run on it and returned through `timeline`. Null (logged) when the file does not load.
eng::Node* addLayout(eng::Node* layer, const std::string& file, eng::Timeline** timeline);
// The node at a path of tags, each a child (searched breadth-first) of the one before; null
// when any is missing.
eng::Node* find(eng::Node* root, std::initializer_list<int> tags);
template <class T>
T* findAs(eng::Node* root, std::initializer_list<int> tags) {
    return dynamic_cast<T*>(find(root, tags));
}
void setText(eng::Node* root, std::initializer_list<int> tags, const std::string& text);
void setVisibleAt(eng::Node* root, std::initializer_list<int> tags, bool visible);
// Calls `handler` when a touch begins (or ends) on the widget at `tags`.
void onTouch(eng::Node* root, std::initializer_list<int> tags, eng::ui::TouchEventType phase,
             std::function<void()> handler);
// Plays [start, end] of `timeline` once and calls `done` at the end frame.
void play(eng::Timeline* timeline, int start, int end, std::function<void()> done = nullptr);
// Replaces the running scene with a new one holding `layer` (tag and z-order 1000) and hands the
// scene to the ad policy.
void showInNewScene(eng::Node* layer);

}  // namespace challenge_screens
