#pragma once
// The scene-graph node. Parents retain their children. Children are drawn in z-order; equal
// z-orders keep their order of arrival. Positions are in the parent's space, in design points.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace eng {

class Action;
class Renderer;
class Scene;

class Node : public Ref {
  public:
    static constexpr int INVALID_TAG = -1;

    static Node* create();
    virtual bool init() { return true; }
    ~Node() override;

    // --- tree ----------------------------------------------------------------------------------
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    Node* getParent() const { return m_parent; }                          // not owned
    const std::vector<Node*>& getChildren() const { return m_children; }  // sorted by z, then arrival
    size_t getChildrenCount() const { return m_children.size(); }
    Node* getChildByTag(int tag) const;  // direct children only
    Node* getChildByName(const std::string& name) const;
    // Breadth-first over the whole subtree, so a shallower node wins over a deeper one with the
    // same tag.
    Node* findDescendantByTag(int tag) const;
    Node* findDescendantByName(const std::string& name) const;
    // `cleanup` stops the removed nodes' actions and schedules (recursively).
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren();
    void removeAllChildrenWithCleanup(bool cleanup);
    void removeFromParent();
    void removeFromParentAndCleanup(bool cleanup);
    Scene* getScene() const;  // the scene this node is in, or null

    // --- properties ----------------------------------------------------------------------------
    virtual void setPosition(const Vec2& p);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return m_position; }
    float getPositionX() const { return m_position.x; }
    float getPositionY() const { return m_position.y; }
    void setPositionX(float x) { setPosition(Vec2(x, m_position.y)); }
    void setPositionY(float y) { setPosition(Vec2(m_position.x, y)); }
    // Anchor in unit coordinates of the content size; (0, 0) by default for nodes and layers,
    // (0.5, 0.5) for sprites and widgets.
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return m_anchor; }
    // When set, the position places the node's bottom-left corner while scale and rotation still
    // turn about the anchor point. Layers and scenes work this way: they sit at (0, 0) and zoom
    // about their centre.
    void setIgnoreAnchorPointForPosition(bool ignore) {
        m_ignoreAnchorForPosition = ignore;
        m_toParentDirty = true;
    }
    bool isIgnoreAnchorPointForPosition() const { return m_ignoreAnchorForPosition; }
    Vec2 getAnchorPointInPoints() const;
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return m_contentSize; }
    Rect getBoundingBox() const;  // in the parent's space
    // Rotation in degrees, clockwise (as the editor and the game's sprite sync expect).
    void setRotation(float degrees);
    float getRotation() const { return m_rotation; }
    void setScale(float s);
    void setScale(float sx, float sy);
    void setScaleX(float sx);
    void setScaleY(float sy);
    float getScale() const { return m_scaleX; }  // the x scale
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return m_localZOrder; }
    void setTag(int tag) { m_tag = tag; }
    int getTag() const { return m_tag; }
    void setName(const std::string& name) { m_name = name; }
    const std::string& getName() const { return m_name; }
    virtual void setVisible(bool v) { m_visible = v; }
    bool isVisible() const { return m_visible; }
    // Opacity and colour multiply down the tree when drawn.
    virtual void setOpacity(uint8_t o) { m_opacity = o; }
    uint8_t getOpacity() const { return m_opacity; }
    virtual void setColor(const Color3B& c) { m_color = c; }
    const Color3B& getColor() const { return m_color; }
    void setUserData(void* p) { m_userData = p; }  // not owned
    void* getUserData() const { return m_userData; }

    // --- transforms ----------------------------------------------------------------------------
    AffineTransform getNodeToParentTransform() const {
        if (m_toParentDirty) updateNodeToParentTransform();
        return m_toParent;
    }
    AffineTransform getNodeToWorldTransform() const;  // up to the root of the tree
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToWorldSpace(const Vec2& p) const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;

    // --- lifecycle -----------------------------------------------------------------------------
    // onEnter runs when the node joins a running scene (and for its subtree); onExit when it
    // leaves. Overrides must call the base.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();
    virtual void cleanup();  // stops actions and schedules of this node and its subtree
    bool isRunning() const { return m_running; }

    // --- actions -------------------------------------------------------------------------------
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // --- schedules -----------------------------------------------------------------------------
    // update(dt) every frame while scheduled (and the node is running, i.e. not paused).
    virtual void update(float dt) {}
    void scheduleUpdate();
    void unscheduleUpdate();
    // `interval` 0 means every frame. Keys are per node.
    void schedule(const std::function<void(float)>& callback, float interval, const std::string& key);
    void schedule(const std::function<void(float)>& callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    void pause();  // pauses this node's actions and schedules
    void resume();

    // --- drawing -------------------------------------------------------------------------------
    // visit draws this node and its subtree; draw only this node. `parentTransform` is the
    // world transform of the parent, `parentOpacity`/`parentColor` the accumulated values.
    virtual void visit(Renderer* renderer, const AffineTransform& parentTransform, float parentOpacity,
                       const Color3B& parentColor);
    virtual void draw(Renderer* renderer, const AffineTransform& transform, float opacity,
                      const Color3B& color) {}
    // For a node whose drawing covers the whole screen with nothing of the scene beneath it: when
    // it is zoomed in (scaled up, not turned), it is drawn at its own size and the picture
    // stretched over the screen, where the renderer does that more cheaply (see
    // Renderer::beginFlatLayer). What shows is the same, sampled as a zoomed picture is.
    void setDrawnFlatWhenZoomed(bool flat) { m_flatWhenZoomed = flat; }

    // For event dispatch: the order in which the last drawing pass visited this node (larger is
    // on top); 0 when that pass did not visit it (hidden, or added since).
    unsigned getVisitOrder() const;
    // Restarts the visit counter; the director calls it before drawing each frame.
    static void beginVisitPass();

    // Moves on whenever any node gains, loses or reorders children, or changes its timeline id:
    // what walks a subtree may keep its findings while this stands still.
    static uint64_t treeGeneration();

    // The id a layout's timeline addresses this node by (0: none); see layout/Timeline.h.
    friend void setTimelineId(Node* node, int id);
    friend int getTimelineId(const Node* node);

  protected:
    Node();
    static void treeChanged();  // moves treeGeneration on
    void updateNodeToParentTransform() const;
    void sortChildren();
    void visitContents(Renderer* renderer, const AffineTransform& transform, float opacity,
                       const Color3B& color);
    void setParent(Node* p) { m_parent = p; }
    void detachChild(Node* child, size_t index, bool cleanup);

    Node* m_parent = nullptr;       // not owned
    std::vector<Node*> m_children;  // retained
    Vec2 m_position;
    Vec2 m_anchor;
    bool m_ignoreAnchorForPosition = false;
    Size m_contentSize;
    float m_rotation = 0;
    float m_rotationCos = 1, m_rotationSin = 0;  // of m_rotation, worked out when it changes
    // getNodeToParentTransform, kept until position, anchor, size, rotation or scale change.
    mutable AffineTransform m_toParent;
    mutable bool m_toParentDirty = true;
    float m_scaleX = 1, m_scaleY = 1;
    int m_localZOrder = 0;
    unsigned m_orderOfArrival = 0;
    int m_tag = INVALID_TAG;
    std::string m_name;
    bool m_visible = true;
    uint8_t m_opacity = 255;
    Color3B m_color;
    void* m_userData = nullptr;
    bool m_running = false;
    bool m_transitionFinished = false;
    unsigned m_visitOrder = 0;
    unsigned m_visitPass = 0;  // the pass m_visitOrder belongs to
    int m_timelineId = 0;
    bool m_flatWhenZoomed = false;
};

}  // namespace eng
