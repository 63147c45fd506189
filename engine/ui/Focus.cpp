#include "engine/ui/Focus.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <set>
#include <utility>

#include "engine/actions/Action.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widgets.h"

namespace eng::ui {

namespace {

constexpr int kFrameTag = 0x0F0C05;   // the focus frame among the scene's children
constexpr int kFrameZ = 1 << 30;      // above every popup
constexpr float kFrameThickness = 5;  // points
constexpr float kFrameMargin = 3;     // between the button and the frame
// A move goes to a button at most this many times farther aside (edge to edge) than ahead (centre
// to centre); a gap across the move counts this many times a gap along it, and the centres' offset
// across it this much (so that a wide button in the next row does not beat the next one in line).
constexpr float kMostAside = 1.5f, kAcrossWeight = 2, kOffLineWeight = 0.25f;
const Color3B kFrameColor{255, 226, 64};
constexpr float kLargestPanelButton = 0.25f;  // of the visible area: a larger panel is a cover

InputKind g_lastInput = InputKind::TOUCH;
std::weak_ptr<Widget*> g_focused;
bool g_moveOnWhenLost = false;  // a button was given the focus, and none was taken away since
// The button the frame left when it went out of reach (hidden while a video plays, under a
// popup): the frame goes back to it once it can be reached again, unless the focus was given
// to another one meanwhile.
std::weak_ptr<Widget*> g_leftBehind;

bool onScreen(const Vec2& p) {
    Director* director = Director::getInstance();
    return Rect(director->getVisibleOrigin(), director->getVisibleSize()).containsPoint(p);
}

// The widget's bounds in world space (the box around its four turned corners).
Rect worldBounds(const Widget* w) {
    const Size& s = w->getContentSize();
    return w->getNodeToWorldTransform().apply(Rect(0, 0, s.width, s.height));
}

void collectTouchable(Node* node, std::vector<Widget*>& out) {
    if (!node->isVisible()) return;
    if (auto* w = dynamic_cast<Widget*>(node); w && w->isTouchEnabled() && w->isEnabled()) out.push_back(w);
    for (Node* child : node->getChildren()) collectTouchable(child, out);
}

// A button, or a picture, text or small panel with a handler of its own (the menu's video
// panel); never a panel that covers much of the screen (a popup's cover, a list) nor one that
// only swallows touches.
bool looksPressable(const Widget* w) {
    if (dynamic_cast<const Button*>(w)) return true;
    if (!w->hasTouchHandlers()) return false;
    if (!dynamic_cast<const Panel*>(w)) return true;
    const Size screen = Director::getInstance()->getVisibleSize();
    const Rect bounds = worldBounds(w);
    return bounds.size.width * bounds.size.height < kLargestPanelButton * screen.width * screen.height;
}

Vec2 centre(const Rect& r) { return Vec2(r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2); }

std::vector<std::string> words(const std::string& name) {
    std::vector<std::string> out;
    std::string current;
    auto flush = [&] {
        if (!current.empty()) out.push_back(current);
        current.clear();
    };
    for (size_t i = 0; i < name.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(name[i]);
        if (!std::isalnum(c)) {
            flush();
            continue;
        }
        // A capital after a small letter starts a word ("OnBackBtn").
        if (std::isupper(c) && i > 0 && std::islower(static_cast<unsigned char>(name[i - 1]))) flush();
        current += char(std::tolower(c));
    }
    flush();
    return out;
}

Widget* nearestTheMiddle(const std::vector<Widget*>& widgets) {
    Director* director = Director::getInstance();
    Size size = director->getVisibleSize();
    Vec2 middle = director->getVisibleOrigin() + Vec2(size.width / 2, size.height / 2);
    Widget* best = nullptr;
    float bestScore = 0;
    for (Widget* w : widgets) {
        float score = (getPressPoint(w) - middle).length();
        if (!best || score < bestScore) best = w, bestScore = score;
    }
    return best;
}

bool isAlive(const std::weak_ptr<Widget*>& handle) {
    std::shared_ptr<Widget*> held = handle.lock();
    return held && *held;
}

bool isReachable(const std::weak_ptr<Widget*>& handle) {
    if (!isAlive(handle)) return false;
    std::vector<Widget*> reachable = getFocusableWidgets();
    return std::find(reachable.begin(), reachable.end(), *handle.lock()) != reachable.end();
}

// The frame drawn around the focused button: four bars that follow it every frame.
class FocusFrame : public Node {
  public:
    static FocusFrame* create() {
        auto* f = new FocusFrame();
        f->init();
        f->autorelease();
        return f;
    }
    bool init() override {
        Node::init();
        for (Panel*& bar : m_bars) {
            bar = Panel::create();
            bar->setAnchorPoint(Vec2(0, 0));
            bar->setBackGroundColorType(Panel::BackGroundColorType::SOLID);
            bar->setBackGroundColor(kFrameColor);
            addChild(bar);
        }
        runAction(
            RepeatForever::create(Sequence::create(FadeTo::create(0.45f, 170), FadeTo::create(0.45f, 255))));
        return true;
    }
    // Placed as it is drawn: over a paused game no update comes, and a frame drawn where a
    // closed question's button stood would show the wrong button.
    void visit(Renderer* renderer, const AffineTransform& parentTransform, float parentOpacity,
               const Color3B& parentColor) override {
        place();
        Node::visit(renderer, parentTransform, parentOpacity, parentColor);
    }
    // Asks for a frame when the game is paused, so that the change is seen at once.
    void follow() {
        Director* director = Director::getInstance();
        if (!director->isAnimating()) director->redrawWhileStopped();
        place();
    }

  private:
    void place() {
        Widget* target = g_lastInput == InputKind::TOUCH ? nullptr : getFocusedWidget();
        if (g_lastInput != InputKind::TOUCH && isReachable(g_leftBehind)) {
            target = *g_leftBehind.lock();
            g_focused = g_leftBehind;
            g_leftBehind.reset();
        }
        // Keys in use and the framed button gone out of reach (a popup covers it, it closed): the
        // frame moves on to the button nearest the middle, so that a popup opens with its button
        // framed and the next Enter presses it.
        if (!target && g_moveOnWhenLost && g_lastInput != InputKind::TOUCH) {
            if (!isAlive(g_leftBehind)) g_leftBehind = g_focused;
            target = nearestTheMiddle(getFocusableWidgets());
            g_focused = target ? target->getWeakHandle() : std::weak_ptr<Widget*>();
        }
        setVisible(target != nullptr);
        if (!target) return;
        Rect r = worldBounds(target);
        float m = kFrameMargin, t = kFrameThickness;
        float x0 = r.origin.x - m - t, y0 = r.origin.y - m - t;
        float w = r.size.width + 2 * (m + t), h = r.size.height + 2 * (m + t);
        place(m_bars[0], x0, y0, t, h);          // left
        place(m_bars[1], x0 + w - t, y0, t, h);  // right
        place(m_bars[2], x0, y0, w, t);          // bottom
        place(m_bars[3], x0, y0 + h - t, w, t);  // top
    }
    static void place(Panel* bar, float x, float y, float w, float h) {
        bar->setPosition(x, y);
        bar->setContentSize(Size(w, h));
    }
    Panel* m_bars[4] = {};  // children
};

void showFrame() {
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) return;
    auto* frame = dynamic_cast<FocusFrame*>(scene->getChildByTag(kFrameTag));
    if (!frame) {
        frame = FocusFrame::create();
        scene->addChild(frame, kFrameZ, kFrameTag);
    }
    frame->follow();
}

}  // namespace

InputKind getLastInputKind() { return g_lastInput; }

void setLastInputKind(InputKind kind) {
    g_lastInput = kind;
    // After a touch the next key starts afresh: no press lands on a focus nobody sees.
    if (kind == InputKind::TOUCH) {
        g_focused.reset();
        g_leftBehind.reset();
        g_moveOnWhenLost = false;
    }
    Scene* scene = Director::getInstance()->getRunningScene();
    if (auto* frame = scene ? dynamic_cast<FocusFrame*>(scene->getChildByTag(kFrameTag)) : nullptr)
        frame->follow();
}

std::vector<Widget*> getFocusableWidgets() {
    std::vector<Widget*> all, out;
    if (Scene* scene = Director::getInstance()->getRunningScene()) collectTouchable(scene, all);
    // How high each stands: the one drawn last is topmost. One not drawn yet joined since the last
    // frame, as a popup does, and stands above every drawn one (the next frame draws it there;
    // over a paused match that frame may be a while coming), the later in the tree the higher.
    std::vector<std::pair<Widget*, std::pair<bool, unsigned>>> ranked;
    for (size_t i = 0; i < all.size(); ++i) {
        const unsigned order = all[i]->getVisitOrder();
        ranked.push_back({all[i], {order == 0, order == 0 ? unsigned(i) : order}});
    }
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    for (size_t i = 0; i < ranked.size(); ++i) {
        Widget* w = ranked[i].first;
        if (!looksPressable(w) || !w->isRunning()) continue;
        Rect bounds = worldBounds(w);
        if (bounds.size.width <= 0 || bounds.size.height <= 0) continue;
        Vec2 p = getPressPoint(w);
        if (!onScreen(p) || !w->canTakeTouchAt(p)) continue;
        // Under a cover (a popup's dim panel) or another widget that would take the touch first.
        bool covered = false;
        for (size_t j = 0; j < i && !covered; ++j) {
            Widget* above = ranked[j].first;
            covered =
                ranked[j].second > ranked[i].second && above->isSwallowTouches() && above->canTakeTouchAt(p);
        }
        if (!covered) out.push_back(w);
    }
    return out;
}

Widget* getFocusedWidget() { return isReachable(g_focused) ? *g_focused.lock() : nullptr; }

void setFocusedWidget(Widget* widget) {
    g_focused = widget ? widget->getWeakHandle() : std::weak_ptr<Widget*>();
    g_leftBehind.reset();
    g_moveOnWhenLost = widget != nullptr;
    if (widget) showFrame();
}

bool moveFocus(FocusDirection direction) {
    std::vector<Widget*> reachable = getFocusableWidgets();
    if (reachable.empty()) return false;
    Widget* current = getFocusedWidget();
    Widget* best = nullptr;
    float bestScore = 0;
    if (!current) {
        best = nearestTheMiddle(reachable);  // nothing focused yet
    } else {
        // What a person sees that way: the button nearest edge to edge, a gap across the move
        // counting double and the offset of the centres a little, so that one in line or a little
        // to the side beats one far ahead, and a near one a little to the side beats one in line
        // far beyond it.
        const Rect here = worldBounds(current);
        const Vec2 from = centre(here);
        const bool sideways = direction == FocusDirection::LEFT || direction == FocusDirection::RIGHT;
        const float sign = direction == FocusDirection::RIGHT || direction == FocusDirection::UP ? 1 : -1;
        // The interval a rectangle covers along the move (alongAxis) or across it.
        auto span = [sideways](const Rect& r, bool alongAxis) {
            const bool x = sideways == alongAxis;
            return std::pair(x ? r.origin.x : r.origin.y, x ? r.getMaxX() : r.getMaxY());
        };
        for (Widget* w : reachable) {
            if (w == current) continue;
            const Rect there = worldBounds(w);
            const Vec2 d = centre(there) - from;
            const float ahead = sign * (sideways ? d.x : d.y);
            if (ahead < 1) continue;  // not that way
            const auto [a0, a1] = span(here, true);
            const auto [b0, b1] = span(there, true);
            const auto [c0, c1] = span(here, false);
            const auto [e0, e1] = span(there, false);
            const float along = std::max(0.0f, sign > 0 ? b0 - a1 : a0 - b1);
            const float across = std::max({0.0f, e0 - c1, c0 - e1});
            // Nor is one far more to the side than ahead: a button straight below is not to the
            // right, nor one across the screen above.
            if (across > kMostAside * ahead) continue;
            const float score =
                along + kAcrossWeight * across + kOffLineWeight * std::fabs(sideways ? d.y : d.x);
            if (!best || score < bestScore) best = w, bestScore = score;
        }
        if (!best) best = current;
    }
    setFocusedWidget(best);
    return true;
}

namespace {

const std::set<std::string> kBackWords = {"back", "close", "resume", "return", "exit", "cancel", "home"};
const std::set<std::string> kFillerWords = {"on", "btn", "button", "touch", "click", "call", "callback"};

bool allBackWords(const std::vector<std::string>& meaning) {
    return !meaning.empty() && std::all_of(meaning.begin(), meaning.end(),
                                           [](const std::string& w) { return kBackWords.count(w) > 0; });
}

}  // namespace

bool isBackButtonName(const std::string& name) {
    std::vector<std::string> meaning;
    for (const std::string& w : words(name))
        if (!kFillerWords.count(w)) meaning.push_back(w);
    return allBackWords(meaning);
}

bool isBackButtonPicture(const std::string& file) {
    std::string base =
        file.substr(file.find_last_of('/') == std::string::npos ? 0 : file.find_last_of('/') + 1);
    base = base.substr(0, base.find('.'));
    std::vector<std::string> meaning = words(base);
    // A screen's short prefix ("c_back", "T_back") or "btn" in front says nothing.
    while (!meaning.empty() && (meaning.front().size() <= 2 || kFillerWords.count(meaning.front())))
        meaning.erase(meaning.begin());
    return allBackWords(meaning);
}

Widget* findBackButton() {
    for (Widget* w : getFocusableWidgets()) {
        auto* button = dynamic_cast<Button*>(w);
        if (isBackButtonName(w->getName()) || isBackButtonName(w->getCallbackName()) ||
            (button && isBackButtonPicture(button->getNormalFile())))
            return w;
    }
    return nullptr;
}

Vec2 getPressPoint(const Widget* widget) { return centre(worldBounds(widget)); }

}  // namespace eng::ui
