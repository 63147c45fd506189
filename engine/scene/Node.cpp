/*
 * Keeps a tree of reference-counted nodes and takes them through entering, running, drawing and
 * leaving. A parent holds a reference to each child and keeps its children sorted by z-order, then
 * by arrival; adding, reordering and drawing rely on that order. The position, size, rotation and
 * scale setters mark the local matrix stale, and visit combines it with the parent's on the way
 * down, along with opacity and colour. Actions, timers and listeners sit in the Director's
 * managers with the node as their target: onEnter resumes the first two, onExit pauses them, and
 * cleanup or the destructor removes all three.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"

namespace eng {

namespace {
unsigned s_arrivalCounter = 0;
// Restarted for each pass and raised before it is used, so the first node drawn gets 1, and 0 is
// free to mean "not drawn in this pass".
unsigned s_visitCounter = 0;
unsigned s_visitPass = 0;
// Moves when nodes are added, removed, reordered or destroyed, not when they are moved, turned or
// scaled. A changed value means the tree may differ, not that it does: clearing an empty child
// list raises it too.
uint64_t s_treeGeneration = 0;

// Equal z-orders compare as not less, which makes upper_bound in addChild stop after them: a child
// of z 0 added to siblings of z 0, 0, 1 goes in at index 2.
bool zLess(const Node* a, const Node* b) {
    if (a->getLocalZOrder() != b->getLocalZOrder()) return a->getLocalZOrder() < b->getLocalZOrder();
    return false;
}

// A channel of 255 leaves the other factor unchanged. The division drops the fraction, so 128 with
// 128 gives 16384 / 255 = 64.
Color3B multiply(const Color3B& a, const Color3B& b) {
    return Color3B(static_cast<uint8_t>(a.r * b.r / 255), static_cast<uint8_t>(a.g * b.g / 255),
                   static_cast<uint8_t>(a.b * b.b / 255));
}

// Children are copied and retained while a lifecycle call runs over them, since an override may
// add or remove siblings (or drop the last reference to one).
struct RetainedChildren {
    explicit RetainedChildren(const std::vector<Node*>& children) : nodes(children) {
        for (Node* n : nodes) n->retain();
    }
    ~RetainedChildren() {
        for (Node* n : nodes) n->release();
    }
    // A snapshot: it can still hold nodes that have left the parent since, so the loops over it
    // check m_parent before each call.
    std::vector<Node*> nodes;
};
}  // namespace

void Node::beginVisitPass() {
    s_visitCounter = 0;
    ++s_visitPass;
}

// An order left from an earlier pass would rank a node the last frame did not draw among (or
// above) the ones it did.
unsigned Node::getVisitOrder() const { return m_visitPass == s_visitPass ? m_visitOrder : 0; }

Node::Node() = default;

Node* Node::create() {
    Node* n = new Node();
    if (!n->init()) {
        delete n;
        return nullptr;
    }
    // The pool takes over the creation reference, and the Director empties the pool at the end of
    // a frame. A node that must last longer has to be added to a parent or retained before then.
    n->autorelease();
    return n;
}

uint64_t Node::treeGeneration() { return s_treeGeneration; }
void Node::treeChanged() { ++s_treeGeneration; }

Node::~Node() {
    treeChanged();
    for (Node* child : m_children) {
        // A child that someone else retains outlives this node, so its parent pointer is cleared
        // before the reference is given up.
        child->m_parent = nullptr;
        child->release();
    }
    m_children.clear();
    // A node removed without cleanup may still have actions, timers or listeners; they must not
    // outlive it.
    if (Director* d = Director::peekInstance()) {
        d->getActionManager()->removeAllActionsFromTarget(this);
        d->getScheduler()->unscheduleAllForTarget(this);
        d->getEventDispatcher()->removeEventListenersForTarget(this);
    }
}

// --- tree ------------------------------------------------------------------------------------

void Node::addChild(Node* child) {
    // Keeps the z-order the child already has, such as one given by setLocalZOrder before it had a
    // parent.
    if (child) addChild(child, child->m_localZOrder);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (child) child->m_tag = tag;
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child) child->m_name = name;
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder) {
    if (!child) {
        logWarning("Node::addChild: null child");
        return;
    }
    if (child->m_parent) {
        logWarning("Node::addChild: the child (tag %d) already has a parent", child->m_tag);
        return;
    }
    // The walk starts at this node, so adding a node to itself is caught as well as adding an
    // ancestor. A cycle would make the loops that climb m_parent run forever.
    for (const Node* p = this; p; p = p->m_parent) {
        if (p == child) {
            logWarning("Node::addChild: a node cannot be added below itself");
            return;
        }
    }
    // This is the parent's own reference; detachChild, removeAllChildrenWithCleanup and the
    // destructor each give it back.
    child->retain();
    child->m_parent = this;
    child->m_localZOrder = localZOrder;
    child->m_orderOfArrival = ++s_arrivalCounter;
    // The newest arrival goes after every sibling of the same z-order.
    auto pos = std::upper_bound(m_children.begin(), m_children.end(), child, zLess);
    m_children.insert(pos, child);
    treeChanged();
    // Under a running parent the child enters at once. While a transition is still going on it
    // gets only onEnter; the second call reaches it later through the parent's
    // onEnterTransitionDidFinish.
    if (m_running) {
        child->onEnter();
        if (m_transitionFinished && child->m_parent == this) child->onEnterTransitionDidFinish();
    }
}

// Looks at direct children only. With duplicate tags the first in drawing order wins.
Node* Node::getChildByTag(int tag) const {
    for (Node* c : m_children)
        if (c->m_tag == tag) return c;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* c : m_children)
        if (c->m_name == name) return c;
    return nullptr;
}

namespace {

// The first descendant that `matches`, breadth first (nearer generations before deeper ones).
template <class Match>
Node* findBreadthFirst(const Node* root, Match matches) {
    // The root itself is not tested. Children are tested as they are queued, so a match ends the
    // search before its siblings' subtrees are opened.
    std::deque<const Node*> queue{root};
    while (!queue.empty()) {
        const Node* n = queue.front();
        queue.pop_front();
        for (Node* c : n->getChildren()) {
            if (matches(c)) return c;
            queue.push_back(c);
        }
    }
    return nullptr;
}

}  // namespace

Node* Node::findDescendantByTag(int tag) const {
    return findBreadthFirst(this, [tag](const Node* c) { return c->getTag() == tag; });
}

Node* Node::findDescendantByName(const std::string& name) const {
    return findBreadthFirst(this, [&name](const Node* c) { return c->getName() == name; });
}

void Node::detachChild(Node* child, size_t index, bool cleanup) {
    // Unlinked first, so that whatever onExit or cleanup does sees a consistent tree.
    m_children.erase(m_children.begin() + static_cast<std::ptrdiff_t>(index));
    treeChanged();
    // The parent pointer stays set through onExit and cleanup, so overrides can still reach the
    // parent. Without cleanup, actions and timers stay registered but paused, and resume if the
    // node is added to a running parent again.
    if (child->m_running) child->onExit();
    if (cleanup) child->cleanup();
    child->m_parent = nullptr;
    // May delete the child, so it comes last.
    child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child) return;
    auto it = std::find(m_children.begin(), m_children.end(), child);
    // Also ends a nested call: an onExit that removes its own node finds it already unlinked and
    // does nothing more.
    if (it == m_children.end()) return;
    detachChild(child, static_cast<size_t>(it - m_children.begin()), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* c = getChildByTag(tag)) removeChild(c, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* c = getChildByName(name)) removeChild(c, cleanup);
}

void Node::removeAllChildren() { removeAllChildrenWithCleanup(true); }

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    std::vector<Node*> children;
    // The list is emptied before any callback runs, so a child that an onExit adds to this node
    // lands in the new list and survives the loop.
    children.swap(m_children);
    treeChanged();
    for (Node* child : children) {
        if (child->m_running) child->onExit();
        if (cleanup) child->cleanup();
        child->m_parent = nullptr;
        child->release();
    }
}

void Node::removeFromParent() { removeFromParentAndCleanup(true); }

// The parent's reference may be the last one, so the caller must not touch the node afterwards
// unless it holds its own.
void Node::removeFromParentAndCleanup(bool cleanup) {
    if (m_parent) m_parent->removeChild(this, cleanup);
}

Scene* Node::getScene() const {
    const Node* root = this;
    while (root->m_parent) root = root->m_parent;
    // Null when the topmost node is not a scene, as in a subtree not yet added to one. A scene
    // without a parent returns itself.
    return dynamic_cast<Scene*>(const_cast<Node*>(root));
}

// Must give the same order that addChild builds by insertion, since later insertions and
// visitContents depend on it.
void Node::sortChildren() {
    treeChanged();
    std::stable_sort(m_children.begin(), m_children.end(), [](const Node* a, const Node* b) {
        if (a->m_localZOrder != b->m_localZOrder) return a->m_localZOrder < b->m_localZOrder;
        return a->m_orderOfArrival < b->m_orderOfArrival;
    });
}

// --- properties ------------------------------------------------------------------------------

void Node::setPosition(const Vec2& p) {
    if (p == m_position) return;
    m_position = p;
    m_toParentDirty = true;
}
void Node::setAnchorPoint(const Vec2& anchor) {
    if (anchor == m_anchor) return;  // a shadow is given its body's anchor every frame
    m_anchor = anchor;
    m_toParentDirty = true;
}
void Node::setContentSize(const Size& size) {
    m_contentSize = size;
    // The anchor is a fraction of the size, so a resize shifts the origin: with anchor 0.5,
    // growing from 100 to 200 wide moves the anchor point from 50 to 100.
    m_toParentDirty = true;
}

Vec2 Node::getAnchorPointInPoints() const {
    return {m_anchor.x * m_contentSize.width, m_anchor.y * m_contentSize.height};
}

// In the parent's space and from this node's own content size; children reaching outside it do not
// count.
Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().apply(Rect(0, 0, m_contentSize.width, m_contentSize.height));
}

void Node::setRotation(float degrees) {
    if (degrees == m_rotation) return;  // bodies at rest are set to the same angle every frame
    m_rotation = degrees;
    const float rad = degreesToRadians(degrees);
    // Kept so that a later move or scale can rebuild the matrix without computing the sine and
    // cosine again.
    m_rotationCos = cosf(rad);
    m_rotationSin = sinf(rad);
    m_toParentDirty = true;
}

void Node::setScale(float s) { setScale(s, s); }

void Node::setScale(float sx, float sy) {
    m_scaleX = sx;
    m_scaleY = sy;
    m_toParentDirty = true;
}

void Node::setScaleX(float sx) { setScale(sx, m_scaleY); }
void Node::setScaleY(float sy) { setScale(m_scaleX, sy); }

void Node::setLocalZOrder(int z) {
    if (z == m_localZOrder) return;
    m_localZOrder = z;
    if (m_parent) {
        // A reordered node counts as the newest arrival among its new equals.
        m_orderOfArrival = ++s_arrivalCounter;
        m_parent->sortChildren();
    }
}

// --- transforms ------------------------------------------------------------------------------

void Node::updateNodeToParentTransform() const {
    m_toParentDirty = false;
    // position * rotation (clockwise) * scale * -anchor, composed by hand.
    const float cs = m_rotationCos, sn = m_rotationSin;
    // Worked through for a 100 x 40 node, anchor 0.5 each way, at (200, 100), turned 90 degrees,
    // scale 1: the anchor is (50, 20) and a, b, c, d are 0, -1, 1, 0. So tx = 200 - 20 = 180 and
    // ty = 100 + 50 = 150. The corner (100, 0) then lands at (180, 50), straight below the origin,
    // which is a clockwise turn with y upwards.
    const Vec2 ap = getAnchorPointInPoints();
    AffineTransform t;
    t.a = cs * m_scaleX;
    t.b = -sn * m_scaleX;
    t.c = sn * m_scaleY;
    t.d = cs * m_scaleY;
    // With the flag set, the position places the lower left corner of the unturned, unscaled node,
    // while turning and scaling still happen about the anchor.
    const Vec2 pivot = m_ignoreAnchorForPosition ? m_position + ap : m_position;
    t.tx = pivot.x - (t.a * ap.x + t.c * ap.y);
    t.ty = pivot.y - (t.b * ap.x + t.d * ap.y);
    m_toParent = t;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Each parent multiplies from the left, so the node's own transform applies first and the
    // root's last. Nothing is cached here; every call climbs the whole chain.
    for (const Node* p = m_parent; p; p = p->m_parent) t = p->getNodeToParentTransform() * t;
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }

Vec2 Node::convertToWorldSpace(const Vec2& p) const { return getNodeToWorldTransform().apply(p); }

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

// --- lifecycle -------------------------------------------------------------------------------

void Node::onEnter() {
    // Set before the children are visited: a child added by one of their onEnter overrides is then
    // entered by addChild itself. The m_running test below keeps a child already entered that way
    // from entering twice.
    m_running = true;
    m_transitionFinished = false;
    resume();
    RetainedChildren children(m_children);
    for (Node* c : children.nodes)
        if (c->m_parent == this && !c->m_running) c->onEnter();
}

void Node::onEnterTransitionDidFinish() {
    m_transitionFinished = true;
    RetainedChildren children(m_children);
    for (Node* c : children.nodes)
        if (c->m_parent == this && c->m_running) c->onEnterTransitionDidFinish();
}

void Node::onExit() {
    pause();
    // Cleared before the children leave, so a node added to this one during their onExit is not
    // entered.
    m_running = false;
    m_transitionFinished = false;
    RetainedChildren children(m_children);
    for (Node* c : children.nodes)
        if (c->m_parent == this && c->m_running) c->onExit();
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this);
    // Goes down to every child, running or not, since paused actions and timers need removing too.
    RetainedChildren children(m_children);
    for (Node* c : children.nodes)
        if (c->m_parent == this) c->cleanup();
}

// --- actions ---------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    // While the node is not running the action is added paused, and the resume in onEnter starts
    // it.
    Director::getInstance()->getActionManager()->addAction(action, this, !m_running);
    return action;
}

void Node::stopAllActions() { Director::getInstance()->getActionManager()->removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) {
    if (action) Director::getInstance()->getActionManager()->removeAction(action);
}

void Node::stopActionByTag(int tag) {
    Director::getInstance()->getActionManager()->removeActionByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag) {
    Director::getInstance()->getActionManager()->removeAllActionsByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return Director::getInstance()->getActionManager()->getActionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const {
    return Director::getInstance()->getActionManager()->getNumberOfRunningActionsInTarget(this);
}

// --- schedules -------------------------------------------------------------------------------
// A node that is not running schedules paused; onEnter resumes it.

void Node::scheduleUpdate() { Director::getInstance()->getScheduler()->scheduleUpdate(this, 0, !m_running); }

void Node::unscheduleUpdate() { Director::getInstance()->getScheduler()->unscheduleUpdate(this); }

void Node::schedule(const std::function<void(float)>& callback, float interval, const std::string& key) {
    schedule(callback, interval, Scheduler::REPEAT_FOREVER, 0, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    Director::getInstance()->getScheduler()->schedule(callback, this, interval, repeat, delay, !m_running,
                                                      key);
}

void Node::scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key) {
    // A repeat of 0 means no further runs after the first, and the interval of 0 leaves the delay
    // as the only wait.
    schedule(callback, 0, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
    Director::getInstance()->getScheduler()->unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
    return Director::getInstance()->getScheduler()->isScheduled(key, const_cast<Node*>(this));
}

void Node::unscheduleAllCallbacks() { Director::getInstance()->getScheduler()->unscheduleAllForTarget(this); }

// Affects this node alone; a subtree is paused because onExit calls this on each running child in
// turn. Event listeners are left as they are.
void Node::pause() {
    Director* d = Director::getInstance();
    d->getScheduler()->pauseTarget(this);
    d->getActionManager()->pauseTarget(this);
}

void Node::resume() {
    Director* d = Director::getInstance();
    d->getScheduler()->resumeTarget(this);
    d->getActionManager()->resumeTarget(this);
}

// --- drawing ---------------------------------------------------------------------------------

void Node::visit(Renderer* renderer, const AffineTransform& parentTransform, float parentOpacity,
                 const Color3B& parentColor) {
    // Skips the whole subtree, so its nodes get no visit order in this pass and getVisitOrder
    // returns 0 for them.
    if (!m_visible) return;
    const AffineTransform transform = parentTransform * getNodeToParentTransform();
    // Opacity multiplies down the tree: 128 under a parent of 128 gives about 0.502 x 0.502 =
    // 0.252.
    const float opacity = parentOpacity * (m_opacity / 255.0f);
    const Color3B color = multiply(parentColor, m_color);
    // Zoomed in: scaled up, not turned.
    if (m_flatWhenZoomed && renderer && transform.b == 0 && transform.c == 0 && transform.a > 1 &&
        transform.d > 1) {
        // The part of the node that reaches the screen, drawn unzoomed and then stretched.
        Director* director = Director::getInstance();
        const Rect screen(director->getVisibleOrigin(), director->getVisibleSize());
        // The screen in the node's own points. At scale 2 and offset (-100, -50), a 1136 x 640
        // screen at the origin becomes a 568 x 320 area at (50, 25).
        const Rect seen = transform.inverse().apply(screen);
        // If the renderer declines the layer, the contents are drawn the usual way below, with the
        // full transform.
        if (renderer->beginFlatLayer(seen)) {
            visitContents(renderer, AffineTransform::identity(), opacity, color);
            renderer->endFlatLayer(screen);
            return;
        }
    }
    visitContents(renderer, transform, opacity, color);
}

void Node::visitContents(Renderer* renderer, const AffineTransform& transform, float opacity,
                         const Color3B& color) {
    // Indexed, and re-checked each step: drawing must not change the tree, but if it does this
    // stays in bounds.
    size_t i = 0;
    // Depends on the sorted list: with z-orders -2, -1, 0, 3 this stops at index 2, the node draws
    // itself, and the last loop carries on from there.
    for (; i < m_children.size() && m_children[i]->m_localZOrder < 0; ++i)
        m_children[i]->visit(renderer, transform, opacity, color);
    // Numbered after the children behind and before those in front, so a higher number means drawn
    // later, and so on top.
    m_visitOrder = ++s_visitCounter;
    m_visitPass = s_visitPass;
    draw(renderer, transform, opacity, color);
    for (; i < m_children.size(); ++i) m_children[i]->visit(renderer, transform, opacity, color);
}

}  // namespace eng
