/*
 * Delivers touches and keys to listeners tied to scene nodes. A touch is offered when it begins;
 * the listeners that claim it are kept in m_active under its id, and its moves and its end go to
 * them alone, whatever is on top by then. Handlers may add or remove listeners and end touches
 * during a dispatch, so dispatches work on retained copies, and a null m_node marks a listener
 * removed meanwhile. Each retain for a list, a claim or a dispatch needs its own release.
 */
#include "engine/input/EventDispatcher.h"

#include <algorithm>
#include <memory>
#include <set>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace eng {

// The caller does not own the result: a listener that is not registered goes with the autorelease,
// and registering it adds the dispatcher's own reference.
EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* l = new EventListenerTouchOneByOne();
    l->autorelease();
    return l;
}

EventListenerKeyboard* EventListenerKeyboard::create() {
    auto* l = new EventListenerKeyboard();
    l->autorelease();
    return l;
}

namespace {

// A node takes input only while it is in the scene on screen (so neither the scenes inside a
// transition nor a tree being moved between parents) and drawn.
bool inRunningScene(const Node* node) {
    if (!node->isRunning()) return false;
    const Node* root = node;
    while (root->getParent()) root = root->getParent();
    return root == Director::getInstance()->getRunningScene();
}

bool visibleChain(const Node* node) {
    for (const Node* n = node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

// Listeners in the order they are asked: the node drawn last first. Nodes the last frame did not
// draw (hidden ones, or ones that joined since) tie after the drawn ones; among equals the
// listener added last goes first.
template <class L>
std::vector<L*> byVisitOrder(const std::vector<L*>& listeners, bool needVisible) {
    // Each listener is paired with its place in the list, which is the order of adding. The places
    // differ, so the sort has no true ties and need not be stable.
    std::vector<std::pair<L*, size_t>> eligible;
    for (size_t i = 0; i < listeners.size(); ++i) {
        L* l = listeners[i];
        Node* n = l->getNode();
        if (!n || !inRunningScene(n) || (needVisible && !visibleChain(n))) continue;
        eligible.emplace_back(l, i);
    }
    std::sort(eligible.begin(), eligible.end(), [](const auto& a, const auto& b) {
        const unsigned va = a.first->getNode()->getVisitOrder(), vb = b.first->getNode()->getVisitOrder();
        if (va != vb) return va > vb;
        return a.second > b.second;
    });
    std::vector<L*> out;
    out.reserve(eligible.size());
    for (auto& e : eligible) {
        // The caller must pass the result to releaseAll once the dispatch is over.
        e.first->retain();  // held for the dispatch: a handler may remove any listener
        out.push_back(e.first);
    }
    return out;
}

template <class L>
void releaseAll(const std::vector<L*>& v) {
    for (L* l : v) l->release();
}

}  // namespace

// Removing the listeners also takes them out of the claims, which leaves mainly the touches to
// release. No ended or cancelled handler runs.
EventDispatcher::~EventDispatcher() {
    removeAllEventListeners();
    for (auto& entry : m_active) {
        for (auto* l : entry.second.claimedBy) l->release();
        entry.second.touch->release();
    }
    m_active.clear();
}

template <class L>
void EventDispatcher::addListener(L* listener, Node* node, std::vector<L*>& list, const char* kind) {
    if (!listener || !node) {
        logWarning("EventDispatcher: a %s listener needs a listener and a node", kind);
        return;
    }
    // m_node doubles as the mark of being registered, so a listener serves one node at a time and
    // must be removed before it can move to another.
    if (listener->m_node) {
        logWarning("EventDispatcher: the %s listener is already registered", kind);
        return;
    }
    // The listener is kept alive by the list, but the node is a plain pointer: its listeners have
    // to be removed before it is destroyed.
    listener->retain();
    listener->m_node = node;
    list.push_back(listener);
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListenerTouchOneByOne* listener,
                                                             Node* node) {
    addListener(listener, node, m_touchListeners, "touch");
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListenerKeyboard* listener, Node* node) {
    addListener(listener, node, m_keyListeners, "key");
}

void EventDispatcher::removeEventListener(Ref* listener) {
    if (!listener) return;
    for (auto it = m_touchListeners.begin(); it != m_touchListeners.end(); ++it) {
        if (*it != listener) continue;
        // Copied out because the erase below invalidates the iterator.
        EventListenerTouchOneByOne* l = *it;
        m_touchListeners.erase(it);
        l->m_node = nullptr;  // a dispatch in progress skips it from now on
        // Each claim holds a reference of its own. A removed listener hears no end or cancel for
        // touches it had claimed, and a touch that loses its last claimant stays in m_active until
        // it ends.
        for (auto& entry : m_active) {
            auto& claimed = entry.second.claimedBy;
            auto c = std::find(claimed.begin(), claimed.end(), l);
            if (c != claimed.end()) {
                claimed.erase(c);
                l->release();
            }
        }
        l->release();
        return;
    }
    for (auto it = m_keyListeners.begin(); it != m_keyListeners.end(); ++it) {
        if (*it != listener) continue;
        EventListenerKeyboard* l = *it;
        m_keyListeners.erase(it);
        l->m_node = nullptr;
        l->release();
        return;
    }
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    if (!node) return;
    auto belongs = [node, recursive](const Node* n) {
        if (n == node) return true;
        if (!recursive) return false;
        for (const Node* p = n ? n->getParent() : nullptr; p; p = p->getParent())
            if (p == node) return true;
        return false;
    };
    // Collected first, because removeEventListener changes the lists being walked.
    std::vector<Ref*> doomed;
    for (auto* l : m_touchListeners)
        if (belongs(l->m_node)) doomed.push_back(l);
    for (auto* l : m_keyListeners)
        if (belongs(l->m_node)) doomed.push_back(l);
    for (Ref* l : doomed) removeEventListener(l);
}

void EventDispatcher::removeAllEventListeners() {
    std::vector<Ref*> doomed(m_touchListeners.begin(), m_touchListeners.end());
    doomed.insert(doomed.end(), m_keyListeners.begin(), m_keyListeners.end());
    for (Ref* l : doomed) removeEventListener(l);
}

void EventDispatcher::dispatchTouchBegan(int id, const Vec2& location) {
    // The host lost an end: the old touch is over before a new one with its id begins.
    if (m_active.count(id)) endTouch(id, m_active[id].touch->getLocation(), true);
    // This function owns the touch until it is either handed to m_active or released unclaimed.
    auto* touch = new Touch(id, location);
    const std::vector<EventListenerTouchOneByOne*> candidates = byVisitOrder(m_touchListeners, true);
    std::vector<EventListenerTouchOneByOne*> claimed;
    for (auto* l : candidates) {
        // m_enabled counts only here: a listener disabled after its claim still gets the moves and
        // the end.
        if (!l->m_node || !l->m_enabled || !l->onTouchBegan) continue;
        if (!l->onTouchBegan(touch)) continue;
        if (!l->m_node) {
            // Removed itself while claiming (a popup closing on its touch): the touch was still
            // its own, so a swallowing listener keeps it from the ones below.
            if (l->m_swallow) break;
            continue;
        }
        // The reference from byVisitOrder is dropped after the loop, so a claim needs another that
        // lasts until the touch ends.
        l->retain();
        claimed.push_back(l);
        if (l->m_swallow) break;
    }
    releaseAll(candidates);
    if (claimed.empty()) {
        touch->release();
        return;
    }
    if (m_active.count(id))
        endTouch(id, m_active[id].touch->getLocation(), true);  // began again re-entrantly
    // A claimant that a later handler removed may still be in the list. Its null m_node makes
    // moves and the end skip it, and endTouch releases it.
    m_active[id] = ActiveTouch{touch, std::move(claimed)};
}

void EventDispatcher::dispatchTouchMoved(int id, const Vec2& location) {
    auto it = m_active.find(id);
    if (it == m_active.end()) return;
    Touch* touch = it->second.touch;
    // A handler may end this very touch, which drops the reference m_active holds, so one more is
    // kept until the loop is over.
    touch->retain();
    touch->moveTo(location);
    // Copied and retained because removing a listener from a handler edits the stored list.
    std::vector<EventListenerTouchOneByOne*> claimed = it->second.claimedBy;
    for (auto* l : claimed) l->retain();
    for (auto* l : claimed)
        if (l->m_node && l->onTouchMoved) l->onTouchMoved(touch);
    releaseAll(claimed);
    touch->release();
}

void EventDispatcher::dispatchTouchEnded(int id, const Vec2& location) { endTouch(id, location, false); }

void EventDispatcher::dispatchTouchCancelled(int id, const Vec2& location) { endTouch(id, location, true); }

void EventDispatcher::endTouch(int id, const Vec2& location, bool cancelled) {
    auto it = m_active.find(id);
    if (it == m_active.end()) return;
    // Taken out first: handlers may start new touches or cancel all.
    ActiveTouch active = std::move(it->second);
    m_active.erase(it);
    if (active.touch->getLocation() != location) active.touch->moveTo(location);
    // active is local by now, so a listener removed by an earlier handler stays in this list and
    // is told apart by its null m_node.
    for (auto* l : active.claimedBy) {
        if (!l->m_node) continue;
        if (cancelled) {
            if (l->onTouchCancelled) l->onTouchCancelled(active.touch);
        } else if (l->onTouchEnded) {
            l->onTouchEnded(active.touch);
        }
    }
    releaseAll(active.claimedBy);
    active.touch->release();
}

void EventDispatcher::cancelAllTouches() {
    // Ids and places are copied first, since endTouch erases entries and handlers may change
    // m_active. An id that has gone meanwhile is ignored by endTouch.
    std::vector<std::pair<int, Vec2>> touches;
    for (const auto& entry : m_active) touches.emplace_back(entry.first, entry.second.touch->getLocation());
    for (const auto& t : touches) endTouch(t.first, t.second, true);
}

void EventDispatcher::dispatchKeyPressed(KeyCode key) {
    // Visibility is not asked for, so listeners on hidden nodes of the running scene hear keys
    // too. There is no claiming: a key goes to all of them in turn.
    const std::vector<EventListenerKeyboard*> listeners = byVisitOrder(m_keyListeners, false);
    for (auto* l : listeners)
        if (l->m_node && l->onKeyPressed) l->onKeyPressed(key);
    releaseAll(listeners);
}

void EventDispatcher::dispatchKeyReleased(KeyCode key) {
    // The listeners are gathered anew, so one that joined while the key was down gets a release
    // without its press.
    const std::vector<EventListenerKeyboard*> listeners = byVisitOrder(m_keyListeners, false);
    for (auto* l : listeners)
        if (l->m_node && l->onKeyReleased) l->onKeyReleased(key);
    releaseAll(listeners);
}

void addKeyReleaseListener(Node* node, std::function<bool(KeyCode)> accepts,
                           std::function<void(KeyCode)> onRelease) {
    auto* listener = EventListenerKeyboard::create();
    // Keys whose press this listener heard and accepted, shared by both handlers and freed with
    // them. A key pressed before the listener was added, such as on the previous screen, therefore
    // does nothing when released here.
    auto down = std::make_shared<std::set<KeyCode>>();
    listener->onKeyPressed = [down, accepts](KeyCode key) {
        if (accepts(key)) down->insert(key);
    };
    listener->onKeyReleased = [down, onRelease](KeyCode key) {
        // The key is forgotten before onRelease runs, so one press gives at most one call. accepts
        // is not asked again on release.
        if (down->erase(key)) onRelease(key);
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
}

}  // namespace eng
