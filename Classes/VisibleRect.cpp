/*
 * Computes edge, corner and centre points from one rectangle, the director's visible origin and
 * size. The origin is added in each point because the visible area need not start at zero: with
 * origin (0, 60) and size 640 x 840, center() gives (320, 480). Y grows upward, so top() adds the
 * height and bottom() keeps the origin's y.
 */
#include "VisibleRect.h"

#include "engine/scene/Director.h"

eng::Rect VisibleRect::getVisibleRect() {
    auto* director = eng::Director::getInstance();
    return {director->getVisibleOrigin(), director->getVisibleSize()};
}

eng::Vec2 VisibleRect::left() {
    auto r = getVisibleRect();
    return {r.origin.x, r.origin.y + r.size.height / 2};
}

eng::Vec2 VisibleRect::right() {
    auto r = getVisibleRect();
    return {r.origin.x + r.size.width, r.origin.y + r.size.height / 2};
}

eng::Vec2 VisibleRect::top() {
    auto r = getVisibleRect();
    return {r.origin.x + r.size.width / 2, r.origin.y + r.size.height};
}

eng::Vec2 VisibleRect::bottom() {
    auto r = getVisibleRect();
    return {r.origin.x + r.size.width / 2, r.origin.y};
}

eng::Vec2 VisibleRect::center() {
    auto r = getVisibleRect();
    return {r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2};
}

eng::Vec2 VisibleRect::leftTop() {
    auto r = getVisibleRect();
    return {r.origin.x, r.origin.y + r.size.height};
}

eng::Vec2 VisibleRect::rightTop() {
    auto r = getVisibleRect();
    return {r.origin.x + r.size.width, r.origin.y + r.size.height};
}

// The rectangle's origin is its lower left corner, so no arithmetic is needed.
eng::Vec2 VisibleRect::leftBottom() { return getVisibleRect().origin; }

eng::Vec2 VisibleRect::rightBottom() {
    auto r = getVisibleRect();
    return {r.origin.x + r.size.width, r.origin.y};
}
