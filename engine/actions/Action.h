/*
 * Declares the changes a node can go through, over time or in one go. A run has a fixed cycle:
 * ActionManager::addAction calls startWithTarget, each pass calls step and then asks isDone, and
 * removal calls stop. Finite actions put their effect in update(t), which takes progress as a
 * fraction and not seconds, so a container or easing can drive an inner action with a t of its
 * own. Containers and easings retain the actions they hold, while targets are plain pointers. An
 * action serves one run at a time.
 */
#pragma once
// Actions: timed changes of a node. An action is started on a target by Node::runAction (the
// action manager retains it while it runs). `clone` gives a fresh copy; `reverse` the opposite
// motion where that is defined (null otherwise).
#include <functional>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace eng {

class Node;

class Action : public Ref {
  public:
    // Also the tag of an action that was never given one. The manager compares tags by plain
    // equality, so finding or removing by this value matches untagged actions.
    static constexpr int INVALID_TAG = -1;
    virtual Action* clone() const = 0;
    // Null unless a subclass overrides it, so check the result before running it or putting it in
    // a container. ScaleTo, RotateTo and Place keep this default: they name where to end, not
    // where they came from.
    virtual Action* reverse() const { return nullptr; }
    // addAction calls this once the action is retained and queued. Starting values have to be read
    // from the node here, since the create functions are given no node.
    virtual void startWithTarget(Node* target);
    // The manager calls this both when isDone turns true and when the action is removed early, so
    // clean-up placed here covers either ending. The action's slot is already cleared by then, but
    // the action stays retained until compact().
    virtual void stop();
    virtual void step(float dt) = 0;  // dt already scaled by the scheduler
    virtual void update(float t) {}   // t in [0, 1] for finite actions
    // Asked straight after each step; true makes the manager remove the action in that same pass.
    virtual bool isDone() const = 0;
    Node* getTarget() const { return m_target; }  // not owned
    Node* getOriginalTarget() const { return m_originalTarget; }
    void setTag(int tag) { m_tag = tag; }
    int getTag() const { return m_tag; }

  protected:
    // addAction refuses an action whose target is not null, which is how it recognises one that is
    // already running.
    Node* m_target = nullptr;
    // removeAction looks under this node first and scans the other targets only if the action is
    // not found there.
    Node* m_originalTarget = nullptr;
    int m_tag = INVALID_TAG;
};

class FiniteTimeAction : public Action {
  public:
    float getDuration() const { return m_duration; }
    // A plain store. A container keeps a duration of its own, so changing a child after it was put
    // in one does not change the container's length.
    void setDuration(float d) { m_duration = d; }

  protected:
    float m_duration = 0;
};

// Keeps the clock for its subclasses: step takes seconds, update takes the fraction done. With a
// duration of 2 s, 0.5 s elapsed is t = 0.25.
class ActionInterval : public FiniteTimeAction {
  public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    float getElapsed() const { return static_cast<float>(m_elapsed); }

  protected:
    bool initWithDuration(float d);
    // The duration has passed (within the rounding of summed frame times).
    bool timeUp() const;
    double m_elapsed = 0;  // a double: thousands of float frame times add up without drift
};

// Ended by m_done and not by elapsed time. Being a FiniteTimeAction, it can still stand among
// intervals in a Sequence or Spawn.
class ActionInstant : public FiniteTimeAction {
  public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return m_done; }

  protected:
    bool m_done = false;
};

// --- intervals --------------------------------------------------------------------------------
class MoveBy : public ActionInterval {
  public:
    static MoveBy* create(float duration, const Vec2& delta);
    MoveBy* clone() const override;
    MoveBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    Vec2 m_delta, m_start, m_previous;
};

// Inherits MoveBy::update, which cannot see m_end, so the destination has to be turned into
// MoveBy's own fields when the action starts.
class MoveTo : public MoveBy {
  public:
    static MoveTo* create(float duration, const Vec2& position);
    MoveTo* clone() const override;
    // Without this override MoveTo would inherit MoveBy's reverse and hand back a relative move.
    MoveTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;

  private:
    Vec2 m_end;
};

class ScaleTo : public ActionInterval {
  public:
    static ScaleTo* create(float duration, float s);
    static ScaleTo* create(float duration, float sx, float sy);
    ScaleTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    float m_startX = 1, m_startY = 1, m_endX = 1, m_endY = 1, m_deltaX = 0, m_deltaY = 0;
};

// Inherits ScaleTo's update, which works from start, end and delta scales. The relative part is
// therefore settled in startWithTarget, when the node's current scale can be read.
class ScaleBy : public ScaleTo {
  public:
    static ScaleBy* create(float duration, float s);
    static ScaleBy* create(float duration, float sx, float sy);
    ScaleBy* clone() const override;
    ScaleBy* reverse() const override;
    void startWithTarget(Node* target) override;
};

class RotateTo : public ActionInterval {
  public:
    static RotateTo* create(float duration, float degrees);
    RotateTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    float m_end = 0, m_start = 0, m_delta = 0;
};

class RotateBy : public ActionInterval {
  public:
    static RotateBy* create(float duration, float degrees);
    RotateBy* clone() const override;
    RotateBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    float m_delta = 0, m_start = 0;
};

class FadeTo : public ActionInterval {
  public:
    static FadeTo* create(float duration, uint8_t opacity);
    FadeTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    uint8_t m_to = 255, m_from = 255;
};

// Runs on FadeTo's startWithTarget and update unchanged; clone is overridden so that a copy keeps
// the FadeIn type.
class FadeIn : public FadeTo {
  public:
    static FadeIn* create(float duration);
    FadeIn* clone() const override;
    // Typed as the shared base because FadeIn and FadeOut are siblings, and neither could be
    // returned as the other.
    FadeTo* reverse() const override;
};

class FadeOut : public FadeTo {
  public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override;
    FadeTo* reverse() const override;
};

class Blink : public ActionInterval {
  public:
    static Blink* create(float duration, int blinks);
    Blink* clone() const override;
    Blink* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;  // restores the visibility the target had

  private:
    int m_times = 1;
    // Kept for stop(), which also runs on early removal, when the node may be in a hidden phase.
    bool m_originalVisible = true;
};

// Has no update of its own: the inherited clock runs and the node is left alone.
class DelayTime : public ActionInterval {
  public:
    static DelayTime* create(float duration);
    DelayTime* clone() const override;
    DelayTime* reverse() const override;
};

// Two actions run by a container (one after the other, or together); both are retained.
class ActionPair : public ActionInterval {
  public:
    ~ActionPair() override;

  protected:
    // The caller supplies the duration because the containers differ: for children of 1 s and 3 s,
    // a Sequence lasts 4 s and a Spawn 3 s.
    void initWithPair(float duration, FiniteTimeAction* one, FiniteTimeAction* two);
    FiniteTimeAction* m_one = nullptr;  // retained
    FiniteTimeAction* m_two = nullptr;  // retained
};

// Runs actions one after the other.
class Sequence : public ActionPair {
  public:
    // A pair holds two children, so a longer list has to become nested pairs: three actions need
    // one Sequence inside another.
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    // The argument list needs no null terminator. Each argument must convert to FiniteTimeAction*,
    // so a RepeatForever is rejected at compile time.
    template <class... A>
    static Sequence* create(FiniteTimeAction* first, A*... rest) {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }
    Sequence* clone() const override;
    Sequence* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

  private:
    static Sequence* createPair(FiniteTimeAction* first, FiniteTimeAction* second);
    // A 1 s action followed by a 3 s one gives 0.25.
    float m_split = 0;  // where the first action ends, as a fraction of the whole
    int m_last = -1;
};

// Runs actions together; lasts as long as the longest.
class Spawn : public ActionPair {
  public:
    // With children of 1 s and 3 s, the first is padded with a 2 s delay.
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... A>
    static Spawn* create(FiniteTimeAction* first, A*... rest) {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }
    Spawn* clone() const override;
    Spawn* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

  private:
    // Pads the shorter of the two with a delay so both end together.
    static Spawn* createPair(FiniteTimeAction* one, FiniteTimeAction* two);
};

class Repeat : public ActionInterval {
  public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    ~Repeat() override;
    Repeat* clone() const override;
    Repeat* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    // Overridden so that Repeat applies its own rule for ending instead of the plain interval
    // clock.
    bool isDone() const override;

  private:
    FiniteTimeAction* m_inner = nullptr;  // retained
    unsigned m_times = 1, m_total = 0;    // m_total: passes completed
};

// Derives from Action directly, having no duration, and so cannot be a child of the finite
// containers or easings. It ends only by being removed. If 0.05 s of a pass remains and dt is 0.1,
// the next pass starts 0.05 s in.
class RepeatForever : public Action {
  public:
    static RepeatForever* create(ActionInterval* action);
    ~RepeatForever() override;
    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    // A pass that ends within dt starts the next one with the time left over.
    void step(float dt) override;
    bool isDone() const override { return false; }

  private:
    ActionInterval* m_inner = nullptr;  // retained
};

// --- easing -------------------------------------------------------------------------------
class ActionEase : public ActionInterval {
  public:
    ~ActionEase() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ActionInterval* getInnerAction() const { return m_inner; }

  protected:
    bool initWithAction(ActionInterval* action);
    // The curve, and the one piece of the easing arithmetic a subclass must supply; it maps plain
    // progress to eased progress.
    virtual float ease(float t) const = 0;
    ActionInterval* m_inner = nullptr;  // retained
};

#define ENG_DECLARE_EASE(Name, ...)                              \
    class Name : public ActionEase {                             \
      public:                                                    \
        static Name* create(ActionInterval* action __VA_ARGS__); \
        Name* clone() const override;                            \
        ActionEase* reverse() const override;                    \
                                                                 \
      protected:                                                 \
        float ease(float t) const override;                      \
        float m_rate = 2;                                        \
    };

// The empty second argument is deliberate: it makes __VA_ARGS__ start with a comma, giving
// create(ActionInterval* action, float rate). Easings declared by name alone get
// create(ActionInterval* action).
ENG_DECLARE_EASE(EaseIn, , float rate)
ENG_DECLARE_EASE(EaseOut, , float rate)
ENG_DECLARE_EASE(EaseInOut, , float rate)
ENG_DECLARE_EASE(EaseSineIn)
ENG_DECLARE_EASE(EaseSineOut)
ENG_DECLARE_EASE(EaseSineInOut)
ENG_DECLARE_EASE(EaseBackIn)
ENG_DECLARE_EASE(EaseBackOut)
ENG_DECLARE_EASE(EaseBackInOut)
ENG_DECLARE_EASE(EaseBounceOut)
ENG_DECLARE_EASE(EaseElasticOut)
ENG_DECLARE_EASE(EaseExponentialOut)
#undef ENG_DECLARE_EASE

// --- instants -----------------------------------------------------------------------------
class Show : public ActionInstant {
  public:
    static Show* create();
    Show* clone() const override;
    // Returns the common base so that the opposite may be an instant of another class.
    ActionInstant* reverse() const override;
    void update(float t) override;
};

class Hide : public ActionInstant {
  public:
    static Hide* create();
    Hide* clone() const override;
    ActionInstant* reverse() const override;
    void update(float t) override;
};

// Removes the target from its parent (with cleanup).
class RemoveSelf : public ActionInstant {
  public:
    static RemoveSelf* create(bool cleanup = true);
    RemoveSelf* clone() const override;
    // Under the manager this runs in the middle of a pass. The manager retains both node and
    // action until the pass is over, so neither is freed while still stepping.
    void update(float t) override;

  private:
    bool m_cleanup = true;
};

class CallFunc : public ActionInstant {
  public:
    static CallFunc* create(const std::function<void()>& func);
    CallFunc* clone() const override;
    CallFunc* reverse() const override;
    void update(float t) override;

  private:
    // Holds its own copy of the callable, but pointers or references captured in it must stay
    // valid until the action has run.
    std::function<void()> m_func;
};

// Like CallFunc, with the target node handed to the function.
class CallFuncN : public ActionInstant {
  public:
    static CallFuncN* create(const std::function<void(Node*)>& func);
    CallFuncN* clone() const override;
    void update(float t) override;

  private:
    std::function<void(Node*)> m_func;
};

// Sets a position in one go and inherits the null reverse.
class Place : public ActionInstant {
  public:
    static Place* create(const Vec2& pos);
    Place* clone() const override;
    void update(float t) override;

  private:
    Vec2 m_pos;
};

}  // namespace eng
