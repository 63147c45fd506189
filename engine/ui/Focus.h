#pragma once
// Keyboard and gamepad focus, for every screen at once: screens register nothing. The buttons a
// key can reach are the ones a finger could press at their centre right now: touch-enabled,
// enabled, drawn (visible, not faded out to nothing), on screen, and not under a widget drawn above them that
// takes that touch (a popup's cover). The arrow keys and the d-pad move a visible frame to the nearest such
// button in their direction; Enter, Space and the pad's A press it through the touch path (see handleKeyEvent
// in platform/Launch.h); Escape and the pad's B press the screen's back button. When the framed
// button goes out of reach the frame moves on to the button nearest the middle, and goes back to
// the one it left once that can be reached again (unless the focus was moved meanwhile).
//
// The back button is found by name: a widget whose name or callback name, taken apart into words
// ("btn_back", "OnBackBtnTouch", "close"), says only back, close, resume, return, exit, cancel or
// home, leaving aside the words on, btn, button, touch, click, call and callback; or a button
// whose picture's name says so after a short prefix ("c_back.png", "T_back.png", "btn_close.png";
// not "btn_back_y.png").
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace eng::ui {

class Widget;

enum class FocusDirection { LEFT, RIGHT, UP, DOWN };

// What the person used last: the focus frame and the key hints show only while it is a key.
enum class InputKind { TOUCH, KEYBOARD, GAMEPAD };
InputKind getLastInputKind();
void setLastInputKind(InputKind kind);

// The buttons a key can reach, topmost first.
std::vector<Widget*> getFocusableWidgets();
// The focused button, or null when none is shown or it can no longer be reached.
Widget* getFocusedWidget();
// Moves the focus; with none yet, the button nearest the middle of the screen takes it. False
// when nothing can take the focus (it stays where it is when nothing lies that way).
bool moveFocus(FocusDirection direction);
// Gives the focus to `widget` (null: none).
void setFocusedWidget(Widget* widget);
// The topmost reachable back button, or null.
Widget* findBackButton();
bool isBackButtonName(const std::string& name);
bool isBackButtonPicture(const std::string& file);

// The world point a key presses `widget` at (its centre).
Vec2 getPressPoint(const Widget* widget);

}  // namespace eng::ui
