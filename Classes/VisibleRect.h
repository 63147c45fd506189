#pragma once
// Points of the visible part of the design area. Every call rereads the rectangle from the
// engine's view, so the results follow a change of frame size.
#include "engine/base/Geometry.h"

class VisibleRect {
  public:
    static eng::Rect getVisibleRect();
    static eng::Vec2 left();
    static eng::Vec2 right();
    static eng::Vec2 top();
    static eng::Vec2 bottom();
    static eng::Vec2 center();
    static eng::Vec2 leftTop();
    static eng::Vec2 rightTop();
    static eng::Vec2 leftBottom();
    static eng::Vec2 rightBottom();
};
