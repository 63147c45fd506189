#pragma once
// Widgets: nodes that take touches. A widget claims a touch that begins inside it (hit test in
// its own space, honouring scale, rotation and anchor) while it and its ancestors are visible
// and it is enabled and touch enabled. Its listener receives BEGAN, MOVED, and ENDED, or
// CANCELED when the touch ends outside it. Widgets swallow the touches they claim by default.
#include <functional>
#include <memory>
#include <string>

#include "engine/input/EventDispatcher.h"
#include "engine/scene/Node.h"

namespace eng::ui {

enum class TouchEventType { BEGAN = 0, MOVED = 1, ENDED = 2, CANCELED = 3 };
enum class TextureResType { LOCAL = 0, PLIST = 1 };  // a file, or a frame of a loaded sheet

using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;
using ClickCallback = std::function<void(Ref* sender)>;
using EventCallback = std::function<void(Ref* sender, int eventType)>;

// Pins a widget to its parent's edges when the parent is laid out (see doLayout). A negative
// margin leaves that edge free.
struct EdgePins {
    float left = -1, right = -1, top = -1, bottom = -1;
    bool stretchWidth = false, stretchHeight = false;  // to the parent's size minus the margins
    bool centreX = false, centreY = false;             // by percent position instead (0..1)
    float percentX = 0.5f, percentY = 0.5f;
    bool any() const;
};

class Widget : public Node {
  public:
    static Widget* create();
    bool init() override;
    ~Widget() override;

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return m_touchEnabled; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return m_swallow; }
    virtual void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    virtual void setBright(bool bright) { m_bright = bright; }
    bool isBright() const { return m_bright; }
    bool isHighlighted() const { return m_highlighted; }

    void addTouchEventListener(const TouchCallback& callback) { m_touchCallback = callback; }
    void addClickEventListener(const ClickCallback& callback) { m_clickCallback = callback; }
    // Receives every touch phase as an int (0 began, 1 moved, 2 ended, 3 cancelled).
    void addEventListener(const EventCallback& callback) { m_eventCallback = callback; }

    // `worldPoint` in world (design) space.
    virtual bool hitTest(const Vec2& worldPoint) const;
    // Whether a touch beginning at `worldPoint` would be claimed by this widget (enabled, touch
    // enabled, visible, not faded out to nothing unless a panel, hit, and inside any clipping
    // panel around it).
    bool canTakeTouchAt(const Vec2& worldPoint) const;
    bool hasTouchHandlers() const { return m_touchCallback || m_clickCallback || m_eventCallback; }
    // Empty once the widget is gone: for code that must not keep a widget alive.
    std::weak_ptr<Widget*> getWeakHandle() const { return m_alive; }
    Vec2 getTouchBeganPosition() const { return m_touchBegan; }
    Vec2 getTouchEndPosition() const { return m_touchEnd; }

    // Layout pins applied by doLayout.
    void setEdgePins(const EdgePins& pins) { m_pins = pins; }
    const EdgePins& getEdgePins() const { return m_pins; }

    // The name of the layout callback wired to this widget, and its kind ("Touch", "Click",
    // "Event"), as the layout gave them.
    void setCallbackName(const std::string& n) { m_callbackName = n; }
    const std::string& getCallbackName() const { return m_callbackName; }
    void setCallbackType(const std::string& t) { m_callbackType = t; }
    const std::string& getCallbackType() const { return m_callbackType; }

    // A deep copy of this widget and its children (listeners included).
    Widget* clone() const;

    void onEnter() override;
    void onExit() override;

  protected:
    Widget();
    virtual Widget* createCloneInstance() const;
    virtual void copySpecialProperties(const Widget* model);  // subclasses copy their own
    void copyProperties(const Widget* model);
    virtual void onPressStateChanged() {}
    // Whether clone() copies `child` as a plain child (a list view copies its items itself).
    virtual bool clonesChild(const Node* child) const { return true; }
    void fireTouch(TouchEventType type);

    bool m_touchEnabled = false;
    bool m_swallow = true;
    bool m_enabled = true;
    bool m_bright = true;
    bool m_highlighted = false;
    Vec2 m_touchBegan, m_touchEnd;
    TouchCallback m_touchCallback;
    ClickCallback m_clickCallback;
    EventCallback m_eventCallback;
    EventListenerTouchOneByOne* m_listener = nullptr;  // retained
    EdgePins m_pins;
    std::string m_callbackName, m_callbackType;

  private:
    bool onListenerBegan(Touch* touch);
    void onListenerMoved(Touch* touch);
    void onListenerEnded(Touch* touch, bool cancelled);
    void registerListener();
    void unregisterListener();
    bool m_registered = false;
    std::shared_ptr<Widget*> m_alive;  // what the listener's functions reach this widget through
};

// Applies the edge pins of `root`'s descendants against their parents' sizes, top down. Screens
// call it after sizing a layout to the visible area.
void doLayout(Node* root);

// Clones any node tree: widgets through Widget::clone, sprites and plain nodes by their
// properties.
Node* cloneNode(const Node* node);

}  // namespace eng::ui
