#pragma once
// Small pieces every menu screen repeats: sheets through the picture unscrambler, the menu
// background, widgets found by tag paths, a timeline range with a call at its end, the change to
// a new scene that holds one layer, and the autoplay's press of a button.
#include <functional>
#include <initializer_list>
#include <string>

namespace eng {
class Layer;
class Node;
class Timeline;
namespace ui {
class Widget;
}
}  // namespace eng

namespace screen {

// Loads "<base>.plist" with its texture "<base>.png"; false (logged) when it does not load.
bool loadSheet(const std::string& base);
// "bg.png" at the bottom centre of the visible area (larger on tall notched screens), z-order -1.
void addBackground(eng::Node* parent);
// The node at a path of tags below `root` (each tag a child of the previous node), or null.
eng::Node* find(eng::Node* root, std::initializer_list<int> tags);
eng::ui::Widget* widget(eng::Node* root, std::initializer_list<int> tags);
// Plays frames [from, to] once and calls `done` (when given) at the last one.
void play(eng::Timeline* timeline, int from, int to, std::function<void()> done = nullptr);
// Replaces the running scene with a new one holding `layer` (z-order and tag 1000) and hands the
// new scene to the ad policy.
void showInNewScene(eng::Layer* layer);
// With --autoplay: presses `button` through the touch path after `delay` seconds (when it is
// then visible and touchable), as a person would.
void autoPress(eng::Node* owner, eng::ui::Widget* button, float delay, const std::string& key);

}  // namespace screen
