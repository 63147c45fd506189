#pragma once
// A layout's timeline: key frames per node (found by the node's timeline id within the tree it
// runs on) and property: position, scale, rotation, opacity, visibility, sprite frame. Run it on
// the layout's root, or a fresh timeline of the same file on any sub-node, which then animates
// only that sub-tree. Advances with the scheduler's scaled time.
#include <functional>
#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Value.h"

namespace eng {

class Timeline : public Action {
  public:
    // Built by the layout loader.
    static Timeline* create(float frameRate, int duration);
    Timeline* clone() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return false; }  // a timeline stays on its node

    void gotoFrameAndPlay(int startFrame, bool loop);  // to the last frame
    void gotoFrameAndPlay(int startFrame, int endFrame, bool loop);
    void gotoFrameAndPlay(int startFrame, int endFrame, int currentFrame, bool loop);
    // Plays [start, end] once, then loops [loopStart, loopEnd].
    void playThenLoop(int start, int end, int loopStart, int loopEnd);
    void gotoFrameAndPause(int frame);
    void pause() { m_playing = false; }
    void resume() { m_playing = true; }
    bool isPlaying() const { return m_playing; }
    void setCurrentFrame(int frame);  // applies that frame's values
    int getCurrentFrame() const { return m_currentFrame; }
    int getStartFrame() const { return m_startFrame; }
    int getEndFrame() const { return m_endFrame; }
    int getDuration() const { return m_duration; }
    void setTimeSpeed(float speed) { m_speed = speed; }
    float getTimeSpeed() const { return m_speed; }
    float getFrameRate() const { return m_frameRate; }

    // Called when playing reaches the end frame of the range (each loop too).
    void setLastFrameCallFunc(std::function<void()> f) { m_lastFrame = std::move(f); }
    void clearLastFrameCallFunc() { m_lastFrame = nullptr; }
    // Called for a key frame that carries an event name.
    void setFrameEventCallFunc(std::function<void(const std::string& event, Node* node, int frame)> f) {
        m_frameEvent = std::move(f);
    }

    // --- building (used by the loader) ---------------------------------------------------------
    enum class Property { POSITION, SCALE, ROTATION, OPACITY, VISIBLE, FRAME, EVENT };
    enum class Tween { LINEAR, STEP, EASE_IN, EASE_OUT, EASE_IN_OUT };
    struct Key {
        int frame = 0;
        Tween tween = Tween::LINEAR;
        float a = 0, b = 0;  // x, y / scale x, y / rotation / opacity / visible
        std::string text;    // frame name or event name
    };
    struct Track {
        int actionTag = 0;  // the node's timeline id in the layout
        Property property = Property::POSITION;
        std::vector<Key> keys;  // sorted by frame
    };
    void addTrack(const Track& track);
    const std::vector<Track>& getTracks() const { return m_tracks; }

  private:
    // Applies the values at `frame`; with `fireEvents`, fires the event keys in (from, frame]
    // (or [from, frame] when `includeFrom`).
    void apply(float frame, bool fireEvents, float from, bool includeFrom);
    void startRange(int start, int end, int current, bool loop);
    float m_appliedFrame = -1;
    unsigned m_generation = 0;  // bumped by every restart, so a callback that restarts wins
    float m_frameRate = 60;
    int m_duration = 0;
    int m_startFrame = 0, m_endFrame = 0, m_currentFrame = 0;
    float m_time = 0;  // in frames, within [start, end]
    bool m_loop = false, m_playing = false;
    int m_loopStart = -1, m_loopEnd = -1;
    float m_speed = 1;
    std::vector<Track> m_tracks;
    std::function<void()> m_lastFrame;
    std::function<void(const std::string&, Node*, int)> m_frameEvent;
    // The target's subtree as the last apply found it, kept while no tree changes.
    std::vector<Node*> m_walk;
    const Node* m_walkedTarget = nullptr;
    uint64_t m_walkedGeneration = 0;
    std::vector<std::pair<int, size_t>> m_byId;  // timeline id, place in m_walk
};

// The timeline id of a node (key frames address nodes by it); the loader sets it.
void setTimelineId(Node* node, int id);
int getTimelineId(const Node* node);

}  // namespace eng
