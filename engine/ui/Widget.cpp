/*
 * Turns touches into presses and callbacks, copies widget trees, and lays out pinned widgets. Each
 * widget owns one touch listener, which is registered only while the widget is running and
 * touch-enabled. A touch that passes canTakeTouchAt() sets the highlight and goes through
 * fireTouch() to the callbacks until it ends or is cancelled. Cloning goes back and forth between
 * Widget::clone() and cloneNode(), so mixed trees of widgets, sprites and plain nodes are copied
 * whole, except for children a widget declines to clone. The layout is a separate pass from the
 * root down, started by doLayout().
 */
#include "engine/ui/Widget.h"

#include <cmath>

#include "engine/layout/Timeline.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Widgets.h"

namespace eng::ui {

// A margin below zero means that edge is not pinned; 0 is a real pin, flush with the edge.
bool EdgePins::any() const {
    return left >= 0 || right >= 0 || top >= 0 || bottom >= 0 || stretchWidth || stretchHeight || centreX ||
           centreY;
}

Widget::Widget() {
    Node::setAnchorPoint(Vec2(0.5f, 0.5f));
    m_listener = EventListenerTouchOneByOne::create();
    m_listener->retain();
    m_listener->setSwallowTouches(m_swallow);
    // The dispatcher may hold the listener a little longer than the widget lives (a handler that
    // removes its widget mid-touch): the functions then find the widget gone and do nothing.
    m_alive = std::make_shared<Widget*>(this);
    // The lambdas share this pointer and not `this`. It outlives the widget, and the destructor
    // sets its content to null.
    std::shared_ptr<Widget*> self = m_alive;
    m_listener->onTouchBegan = [self](Touch* t) { return *self && (*self)->onListenerBegan(t); };
    m_listener->onTouchMoved = [self](Touch* t) {
        if (*self) (*self)->onListenerMoved(t);
    };
    m_listener->onTouchEnded = [self](Touch* t) {
        if (*self) (*self)->onListenerEnded(t, false);
    };
    m_listener->onTouchCancelled = [self](Touch* t) {
        if (*self) (*self)->onListenerEnded(t, true);
    };
}

Widget::~Widget() {
    *m_alive = nullptr;
    // The dispatcher has to let go of the listener before the widget gives up its own reference.
    unregisterListener();
    m_listener->release();
}

Widget* Widget::create() {
    auto* w = new Widget();
    w->init();
    w->autorelease();
    return w;
}

bool Widget::init() { return Node::init(); }

// Called both on entering the scene and on enabling touch, so either may come first. The
// m_registered test prevents a second registration.
void Widget::registerListener() {
    if (m_registered || !m_touchEnabled || !m_running) return;
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_listener, this);
    m_registered = true;
}

void Widget::unregisterListener() {
    if (!m_registered) return;
    m_registered = false;
    Director::getInstance()->getEventDispatcher()->removeEventListener(m_listener);
}

// A widget switched off while pressed must drop its highlight here, as its listener is being
// removed.
void Widget::setTouchEnabled(bool enabled) {
    if (enabled == m_touchEnabled) return;
    m_touchEnabled = enabled;
    if (enabled) {
        registerListener();
    } else {
        unregisterListener();
        if (m_highlighted) {
            m_highlighted = false;
            onPressStateChanged();
        }
    }
}

void Widget::setSwallowTouches(bool swallow) {
    m_swallow = swallow;
    m_listener->setSwallowTouches(swallow);
}

void Widget::onEnter() {
    // The base class goes first because registerListener() does nothing unless m_running is set.
    Node::onEnter();
    registerListener();
}

// Leaves no press behind: a widget removed under the finger would otherwise still look pressed
// when it is added again.
void Widget::onExit() {
    unregisterListener();
    if (m_highlighted) {
        m_highlighted = false;
        onPressStateChanged();
    }
    Node::onExit();
}

// The point is taken into the widget's own space, so a rotated or scaled widget is tested against
// its plain rectangle.
bool Widget::hitTest(const Vec2& worldPoint) const {
    Vec2 local = convertToNodeSpace(worldPoint);
    return Rect(0, 0, m_contentSize.width, m_contentSize.height).containsPoint(local);
}

// Decides whether a touch may start here: the widget is enabled, it and all its ancestors are
// visible, and the point lies inside it and inside each clipping panel above it. Later moves and
// the release use hitTest() alone.
bool Widget::canTakeTouchAt(const Vec2& worldPoint) const {
    if (!m_enabled || !m_touchEnabled) return false;
    // What is not drawn cannot be pressed: hidden, or faded out to nothing (a closed popup's
    // button). A panel is a cover or an area and keeps taking touches whatever it shows.
    const bool drawnOnly = !dynamic_cast<const Panel*>(this);
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible() || (drawnOnly && n->getOpacity() == 0)) return false;
    if (!hitTest(worldPoint)) return false;
    // Inside a clipping panel (a list view) only the part that shows takes touches.
    for (const Node* n = getParent(); n; n = n->getParent()) {
        auto* panel = dynamic_cast<const Panel*>(n);
        if (panel && panel->isClippingEnabled() && !panel->hitTest(worldPoint)) return false;
    }
    return true;
}

bool Widget::onListenerBegan(Touch* touch) {
    // Returning false turns the touch down; returning true below claims it, and its moves and end
    // then come to this widget.
    if (!canTakeTouchAt(touch->getLocation())) return false;
    m_touchBegan = touch->getLocation();
    m_highlighted = true;
    onPressStateChanged();
    fireTouch(TouchEventType::BEGAN);
    return true;
}

// The highlight follows the finger out of the widget and back in, and the look changes only on
// crossing the edge. MOVED is sent for every move, inside or not.
void Widget::onListenerMoved(Touch* touch) {
    bool inside = hitTest(touch->getLocation());
    if (inside != m_highlighted) {
        m_highlighted = inside;
        onPressStateChanged();
    }
    fireTouch(TouchEventType::MOVED);
}

void Widget::onListenerEnded(Touch* touch, bool cancelled) {
    m_touchEnd = touch->getLocation();
    // A release outside the widget counts as CANCELED, just like a touch that was cancelled, so
    // sliding off a button avoids the click.
    bool inside = !cancelled && hitTest(m_touchEnd);
    // The pressed look is cleared before the callbacks run, as they may remove the widget.
    if (m_highlighted) {
        m_highlighted = false;
        onPressStateChanged();
    }
    fireTouch(inside ? TouchEventType::ENDED : TouchEventType::CANCELED);
}

// Calls the touch callback first, then the click callback for ENDED only, then the event callback
// with the type as a number. Each is copied before the call, so a handler can replace itself while
// it runs.
void Widget::fireTouch(TouchEventType type) {
    // A handler may remove this widget (or replace its own handler): keep both alive meanwhile.
    RefPtr<Widget> keep(this);
    if (m_touchCallback) {
        TouchCallback cb = m_touchCallback;
        cb(this, type);
    }
    if (type == TouchEventType::ENDED && m_clickCallback) {
        ClickCallback cb = m_clickCallback;
        cb(this);
    }
    if (m_eventCallback) {
        EventCallback cb = m_eventCallback;
        cb(this, static_cast<int>(type));
    }
}

// --- cloning ------------------------------------------------------------------------------------

namespace {

void copyNodeProperties(Node* dst, const Node* src) {
    dst->setAnchorPoint(src->getAnchorPoint());
    dst->setContentSize(src->getContentSize());
    dst->setPosition(src->getPosition());
    dst->setRotation(src->getRotation());
    dst->setScale(src->getScaleX(), src->getScaleY());
    dst->setLocalZOrder(src->getLocalZOrder());
    dst->setTag(src->getTag());
    dst->setName(src->getName());
    dst->setVisible(src->isVisible());
    dst->setOpacity(src->getOpacity());
    dst->setColor(src->getColor());
    setTimelineId(dst, getTimelineId(src));
}

// Recurses through cloneNode(), so each child is copied according to its own kind.
void cloneChildren(Node* dst, const Node* src) {
    for (Node* child : src->getChildren()) dst->addChild(cloneNode(child), child->getLocalZOrder());
}

}  // namespace

// A subclass returns an empty object of its own type here and fills it in copySpecialProperties();
// clone() joins the two.
Widget* Widget::createCloneInstance() const { return Widget::create(); }

void Widget::copySpecialProperties(const Widget*) {}

// The common properties come first, then those of the subclass, which may correct them (a text
// sets its size anew), and the children last. clonesChild() lets a widget hold back children that
// should not be copied.
void Widget::copyProperties(const Widget* model) {
    copyNodeProperties(this, model);
    setTouchEnabled(model->m_touchEnabled);
    setSwallowTouches(model->m_swallow);
    setEnabled(model->m_enabled);
    setBright(model->m_bright);
    m_touchCallback = model->m_touchCallback;
    m_clickCallback = model->m_clickCallback;
    m_eventCallback = model->m_eventCallback;
    m_pins = model->m_pins;
    m_callbackName = model->m_callbackName;
    m_callbackType = model->m_callbackType;
    copySpecialProperties(model);
    for (Node* child : model->getChildren())
        if (model->clonesChild(child)) addChild(cloneNode(child), child->getLocalZOrder());
}

Widget* Widget::clone() const {
    Widget* w = createCloneInstance();
    w->copyProperties(this);
    return w;
}

// Widgets copy themselves, sprites keep their picture, flips and blend, and any other kind of node
// becomes a plain Node with the common properties. Null gives null.
Node* cloneNode(const Node* node) {
    if (!node) return nullptr;
    if (auto* w = dynamic_cast<const Widget*>(node)) return w->clone();
    if (auto* s = dynamic_cast<const Sprite*>(node)) {
        Sprite* copy = nullptr;
        if (s->getSpriteFrame())
            copy = Sprite::createWithSpriteFrame(s->getSpriteFrame());
        else if (s->getTexture())
            copy = Sprite::createWithTexture(s->getTexture(), s->getTextureRect());
        else
            copy = Sprite::create();
        copy->setFlippedX(s->isFlippedX());
        copy->setFlippedY(s->isFlippedY());
        copy->setBlend(s->getBlend());
        // Comes after the picture is set, so the source's content size is the one that remains.
        copyNodeProperties(copy, s);
        cloneChildren(copy, s);
        return copy;
    }
    Node* copy = Node::create();
    copyNodeProperties(copy, node);
    cloneChildren(copy, node);
    return copy;
}

// --- layout -------------------------------------------------------------------------------------

namespace {

// One axis of a pinned widget: `low`/`high` are the margins from the left/bottom and right/top.
struct Axis {
    // The resulting position of the anchor point, and the size before scaling.
    float pos, size;
};

// Stretching sets the size first, then one rule sets the position: centre, else the low margin,
// else the high one; with none of them the position stays. Parent 400, margins 20 and 30, scale 2,
// anchor 0.5: size = 350 / 2 = 175, extent 350, pos = 20 + 175 = 195. Unstretched, size 100, scale
// 1 and only the high margin 30: pos = 400 - 30 - 50 = 320.
Axis pinAxis(float parent, float pos, float size, float scale, float anchor, float low, float high,
             bool stretch, bool centre, float percent) {
    // A mirrored widget covers as much as an upright one, so the sign is dropped; a scale of 0
    // counts as 1 to keep the division below valid.
    float s = std::fabs(scale);
    if (s == 0) s = 1;
    // An edge without a pin counts as margin 0, and margins wider than the parent give size 0, not
    // a negative one.
    if (stretch) size = std::max(0.0f, (parent - std::max(low, 0.0f) - std::max(high, 0.0f)) / s);
    float extent = size * s;
    if (centre)
        pos = percent * parent;
    else if (low >= 0 || (stretch && high < 0))
        pos = std::max(low, 0.0f) + anchor * extent;
    else if (high >= 0)
        pos = parent - high - (1 - anchor) * extent;
    return {pos, size};
}

// Each child gets its size before its own children are visited, because their pins are measured
// against it. Nodes without pins stay as they are but are still searched for pinned widgets.
void layoutChildren(Node* parent) {
    const Size ps = parent->getContentSize();
    for (Node* child : parent->getChildren()) {
        if (auto* w = dynamic_cast<Widget*>(child); w && w->getEdgePins().any()) {
            const EdgePins& p = w->getEdgePins();
            Size cs = w->getContentSize();
            Vec2 a = w->getAnchorPoint();
            Axis x = pinAxis(ps.width, w->getPositionX(), cs.width, w->getScaleX(), a.x, p.left, p.right,
                             p.stretchWidth, p.centreX, p.percentX);
            Axis y = pinAxis(ps.height, w->getPositionY(), cs.height, w->getScaleY(), a.y, p.bottom, p.top,
                             p.stretchHeight, p.centreY, p.percentY);
            // An axis that is not stretched comes back from pinAxis() with its old size, so
            // setting both is harmless.
            if (p.stretchWidth || p.stretchHeight) w->setContentSize(Size(x.size, y.size));
            w->setPosition(x.pos, y.pos);
        }
        layoutChildren(child);
    }
}

}  // namespace

// The root itself is neither moved nor resized; its content size must be right before the call, as
// everything below is measured from it.
void doLayout(Node* root) {
    if (root) layoutChildren(root);
}

}  // namespace eng::ui
