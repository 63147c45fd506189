/*
 * Plays keyframed tracks over a node tree. The play calls set a range, time and loop flag, `step`
 * turns elapsed seconds into frames, and `apply` writes the values for a frame to the nodes whose
 * timeline id matches a track. Start, pause and jump calls may come before the timeline has a
 * target; the frame they choose is then shown by `startWithTarget`. Callbacks may restart or pause
 * the timeline while it is stepping, so `m_generation`, raised on each such call, tells `step`
 * that its own state is out of date.
 */
#include "engine/layout/Timeline.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Widgets.h"

namespace eng {

// Ids are cached by `apply`, so changing one has to count as a tree change; otherwise tracks would
// keep driving the node that held the id before.
void setTimelineId(Node* node, int id) {
    if (!node) return;
    node->m_timelineId = id;
    Node::treeChanged();
}

int getTimelineId(const Node* node) { return node ? node->m_timelineId : 0; }

// A rate of zero or less becomes 60, and a negative duration becomes 0. The range starts out as
// the whole timeline.
Timeline* Timeline::create(float frameRate, int duration) {
    auto* t = new Timeline();
    t->m_frameRate = frameRate > 0 ? frameRate : 60;
    t->m_duration = std::max(0, duration);
    t->m_endFrame = t->m_duration;
    t->autorelease();
    return t;
}

// Copies tracks and speed only: range, position, loop settings and callbacks stay with the
// original.
Timeline* Timeline::clone() const {
    Timeline* t = create(m_frameRate, m_duration);
    t->m_tracks = m_tracks;
    t->m_speed = m_speed;
    return t;
}

// `apply` finds keys by binary search, so they must be in frame order. The stable sort keeps keys
// of one frame in the order given, and the last of them wins.
void Timeline::addTrack(const Track& track) {
    Track t = track;
    std::stable_sort(t.keys.begin(), t.keys.end(),
                     [](const Key& a, const Key& b) { return a.frame < b.frame; });
    m_tracks.push_back(std::move(t));
}

void Timeline::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    // A range chosen before the timeline was run starts showing now.
    if (m_target && m_generation > 0) apply(m_time, m_playing && m_appliedFrame < 0, m_time, true);
}

// Limits come in any order: with a duration of 100, start 80, end 20 and current 90 give the range
// 20 to 80, starting at 80. Without a target nothing is shown yet, and `m_appliedFrame` stays -1
// so that `startWithTarget` still fires the events of the first frame.
void Timeline::startRange(int start, int end, int current, bool loop) {
    start = std::clamp(start, 0, m_duration);
    end = std::clamp(end, 0, m_duration);
    if (end < start) std::swap(start, end);
    m_startFrame = start;
    m_endFrame = end;
    m_time = static_cast<float>(std::clamp(current, start, end));
    m_currentFrame = static_cast<int>(m_time);
    m_loop = loop;
    m_playing = true;
    m_loopStart = m_loopEnd = -1;
    ++m_generation;
    m_appliedFrame = -1;
    if (m_target) apply(m_time, true, m_time, true);
}

void Timeline::gotoFrameAndPlay(int startFrame, bool loop) {
    startRange(startFrame, m_duration, startFrame, loop);
}

void Timeline::gotoFrameAndPlay(int startFrame, int endFrame, bool loop) {
    startRange(startFrame, endFrame, startFrame, loop);
}

void Timeline::gotoFrameAndPlay(int startFrame, int endFrame, int currentFrame, bool loop) {
    startRange(startFrame, endFrame, currentFrame, loop);
}

void Timeline::playThenLoop(int start, int end, int loopStart, int loopEnd) {
    startRange(start, end, start, false);
    // Set after `startRange`, which resets both to -1, the mark for no follow-up loop. `step`
    // clamps them to the duration when it starts the loop.
    m_loopStart = std::max(0, loopStart);
    m_loopEnd = std::max(0, loopEnd);
}

void Timeline::gotoFrameAndPause(int frame) {
    m_playing = false;
    ++m_generation;
    m_time = static_cast<float>(std::clamp(frame, 0, m_duration));
    m_currentFrame = static_cast<int>(m_time);
    m_appliedFrame = -1;
    if (m_target) apply(m_time, false, m_time, true);
}

// Unlike `gotoFrameAndPause`, leaves the playing state and generation alone, so a running timeline
// carries on from here. No events fire.
void Timeline::setCurrentFrame(int frame) {
    m_time = static_cast<float>(std::clamp(frame, 0, m_duration));
    m_currentFrame = static_cast<int>(m_time);
    if (m_target) apply(m_time, false, m_time, true);
}

void Timeline::step(float dt) {
    if (!m_playing || !m_target) return;
    // A last-frame or event callback may remove the node and with it this action.
    RefPtr<Timeline> keep(this);
    float from = m_time;
    // At 60 frames per second and speed 1, a `dt` of 0.05 moves 3 frames. Time never runs
    // backwards, even with a negative speed.
    m_time += std::max(0.0f, dt * m_frameRate * m_speed);
    if (m_time < m_endFrame) {
        apply(m_time, true, from, false);
        return;
    }
    float over = m_time - m_endFrame;
    // Stops exactly on the end frame first, so that its values show and its events fire even when
    // the step overshoots.
    m_time = static_cast<float>(m_endFrame);
    unsigned generation = m_generation;
    apply(m_time, true, from, false);
    if (generation != m_generation) return;
    if (m_lastFrame) {
        // Called through a copy, since the callback may replace `m_lastFrame` while it runs.
        std::function<void()> f = m_lastFrame;
        f();
    }
    if (generation != m_generation || !m_playing || !m_target) return;  // restarted, paused or stopped
    if (m_loopStart >= 0) {
        int ls = m_loopStart, le = m_loopEnd;
        startRange(ls, le, ls, true);
        return;
    }
    if (!m_loop) {
        m_playing = false;
        return;
    }
    float range = static_cast<float>(m_endFrame - m_startFrame);
    // The overshoot carries into the next pass: for the range 20 to 80, 5 frames over resumes at
    // 25. An overshoot longer than the range drops whole passes, and an empty range stays on its
    // start.
    m_time = m_startFrame + (range > 0 ? std::fmod(over, range) : 0);
    // The start frame is included here because a new pass begins; ordinary steps exclude `from`,
    // whose events the previous step has fired.
    apply(m_time, true, static_cast<float>(m_startFrame), true);
}

namespace {

// Maps progress between two keys, 0 to 1, to the share of the change applied. STEP holds the
// earlier key until the next is reached; EASE_IN_OUT turns 0.25 into 0.125 and 0.75 into 0.875.
float ease(Timeline::Tween tween, float t) {
    switch (tween) {
        case Timeline::Tween::EASE_IN:
            return t * t;
        case Timeline::Tween::EASE_OUT:
            return 1 - (1 - t) * (1 - t);
        case Timeline::Tween::EASE_IN_OUT:
            return t < 0.5f ? 2 * t * t : 1 - (2 - 2 * t) * (2 - 2 * t) / 2;
        case Timeline::Tween::STEP:
            return 0;
        case Timeline::Tween::LINEAR:
            break;
    }
    return t;
}

bool isDiscrete(Timeline::Property p) {
    return p == Timeline::Property::VISIBLE || p == Timeline::Property::FRAME ||
           p == Timeline::Property::EVENT;
}

// A nonzero `a` marks the text as a file, zero as a sprite frame. This runs on every applied
// frame, so a picture already showing under that name is not loaded again.
void showPicture(Node* node, const Timeline::Key& key) {
    bool isFile = key.a != 0;
    ui::TextureResType type = isFile ? ui::TextureResType::LOCAL : ui::TextureResType::PLIST;
    if (auto* sprite = dynamic_cast<Sprite*>(node)) {
        if (sprite->getSourceName() == key.text) return;
        if (isFile)
            sprite->setTexture(key.text);
        else
            sprite->setSpriteFrame(key.text);
    } else if (auto* image = dynamic_cast<ui::ImageView*>(node)) {
        if (image->getFile() != key.text) image->loadTexture(key.text, type);
    } else if (auto* button = dynamic_cast<ui::Button*>(node)) {
        if (button->getNormalFile() != key.text) button->loadTextureNormal(key.text, type);
    }
}

}  // namespace

void Timeline::apply(float frame, bool fireEvents, float from, bool includeFrom) {
    m_currentFrame = static_cast<int>(std::floor(frame));
    if (!m_target) return;
    m_appliedFrame = frame;

    // Nodes of the target's subtree by timeline id, walked breadth first: the first of an id in
    // that order is the shallowest, and wins.
    if (m_walkedTarget != m_target || m_walkedGeneration != Node::treeGeneration()) {
        m_walkedTarget = m_target;
        m_walkedGeneration = Node::treeGeneration();
        // The list grows while it is walked, hence the index loop. Its raw pointers are used only
        // while the target and tree generation stay the same.
        m_walk.assign(1, m_target);
        m_byId.clear();
        for (size_t i = 0; i < m_walk.size(); ++i) {
            Node* n = m_walk[i];
            if (int id = getTimelineId(n)) m_byId.emplace_back(id, i);
            for (Node* c : n->getChildren()) m_walk.push_back(c);
        }
        // Pairs sort by id, then by walk position, so `lower_bound` with position 0 lands on the
        // shallowest node of an id.
        std::sort(m_byId.begin(), m_byId.end());
    }
    auto nodeOf = [this](int id) -> Node* {
        auto it = std::lower_bound(m_byId.begin(), m_byId.end(), std::pair<int, size_t>(id, 0));
        return it != m_byId.end() && it->first == id ? m_walk[it->second] : nullptr;
    };

    struct Fired {
        std::string event;
        RefPtr<Node> node;
        int frame;
    };
    // Events are gathered now and fired after all tracks are applied, as a callback may change the
    // tree or the tracks. The `RefPtr` keeps a node alive if an earlier callback removes it.
    std::vector<Fired> fired;
    for (const Track& track : m_tracks) {
        Node* node = nodeOf(track.actionTag);
        if (!node || track.keys.empty()) continue;
        const std::vector<Key>& keys = track.keys;
        if (track.property == Property::EVENT) {
            if (!fireEvents || !m_frameEvent) continue;
            for (const Key& k : keys) {
                float f = static_cast<float>(k.frame);
                if ((f > from || (includeFrom && f >= from)) && f <= frame)
                    fired.push_back({k.text, node, k.frame});
            }
            continue;
        }
        // Finds the first key after `frame`; the one before it is in force. Ahead of the first key
        // the first value holds, past the last key the last one.
        auto next = std::upper_bound(keys.begin(), keys.end(), frame,
                                     [](float f, const Key& k) { return f < static_cast<float>(k.frame); });
        const Key& k0 = next == keys.begin() ? keys.front() : *(next - 1);
        float a = k0.a, b = k0.b;
        if (next != keys.begin() && next != keys.end() && !isDiscrete(track.property)) {
            const Key& k1 = *next;
            // `k1` lies strictly after `frame` and `k0` does not, so the divisor is at least 1.
            // Linear keys of 0 at frame 10 and 100 at frame 20 give 50 at frame 15.
            float t = ease(k0.tween, (frame - k0.frame) / static_cast<float>(k1.frame - k0.frame));
            a += (k1.a - k0.a) * t;
            b += (k1.b - k0.b) * t;
        }
        switch (track.property) {
            case Property::POSITION:
                node->setPosition(a, b);
                break;
            case Property::SCALE:
                node->setScale(a, b);
                break;
            case Property::ROTATION:
                node->setRotation(a);
                break;
            case Property::OPACITY:
                // Clamped before the cast, which would otherwise wrap 256 to 0.
                node->setOpacity(static_cast<uint8_t>(std::clamp(std::lround(a), 0L, 255L)));
                break;
            case Property::VISIBLE:
                node->setVisible(a != 0);
                break;
            case Property::FRAME:
                showPicture(node, k0);
                break;
            case Property::EVENT:
                break;
        }
    }
    if (!fired.empty()) {
        // Tracks were scanned one by one, so events are put in frame order here; those of one
        // frame keep track order.
        std::stable_sort(fired.begin(), fired.end(),
                         [](const Fired& x, const Fired& y) { return x.frame < y.frame; });
        auto callback = m_frameEvent;
        for (const Fired& f : fired) callback(f.event, f.node.get(), f.frame);
    }
}

}  // namespace eng
