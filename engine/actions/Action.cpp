/*
 * Changes a node's properties over time or at one moment, and combines such changes into larger
 * ones. An interval's step adds frame time to m_elapsed, turns the sum into a fraction of the
 * duration and hands it to update, which writes to the node. Sequences, spawns, repeats and
 * easings pass a recomputed fraction to the inner action's update, while RepeatForever steps its
 * inner action in seconds. A run goes startWithTarget, then step or update, then stop; starting
 * captures the node's current values, and stop clears m_target, which containers test to learn
 * that an inner action ended the run. Factories return autoreleased objects, and containers retain
 * what they wrap.
 */
#include "engine/actions/Action.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace eng {

namespace {

// The caller gets a pointer it does not own and has to retain it to keep it, as the containers
// below do with their inner actions.
template <class T>
T* autoreleased(T* action) {
    action->autorelease();
    return action;
}

// clone() and reverse() keep the kind of action: a finite action's copy is finite, an interval's
// reverse is an interval.
FiniteTimeAction* cloneOf(const FiniteTimeAction* a) { return static_cast<FiniteTimeAction*>(a->clone()); }
// The result can be null: ScaleBy has no reverse for a zero factor. Containers test it before
// building a new action around it.
FiniteTimeAction* reverseOf(const FiniteTimeAction* a) {
    return static_cast<FiniteTimeAction*>(a->reverse());
}
ActionInterval* cloneOf(const ActionInterval* a) { return static_cast<ActionInterval*>(a->clone()); }
ActionInterval* reverseOf(const ActionInterval* a) { return static_cast<ActionInterval*>(a->reverse()); }

// Summed frame times land a hair off the duration (0.1f * 24 != 2.4f), and leftovers handed on
// as floats lose a little more; within a millionth of the duration, or a microsecond, the action
// counts as finished, so frame counts come out as one would work them out by hand.
constexpr double kTimeTolerance = 1e-6;
// The absolute floor matters for durations under one second, where a millionth of the duration
// would be smaller still. At 2.4 s the allowance is 2.4 microseconds, at 0.5 s it is 1.
constexpr double kTimeSlack = 1e-6;

}  // namespace

// --- base classes ------------------------------------------------------------------------------

void Action::startWithTarget(Node* target) { m_originalTarget = m_target = target; }

// A null m_target is the sign that the run is over. Containers look for it after an inner update,
// because that update may have led to their own stop.
void Action::stop() { m_target = nullptr; }

// A negative, infinite or NaN duration becomes 0, so later code can rely on a finite value that is
// not below 0. An action of no length finishes on its first step.
bool ActionInterval::initWithDuration(float d) {
    m_duration = (std::isfinite(d) && d > 0) ? d : 0;
    m_elapsed = 0;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_elapsed = 0;
}

// With a duration of 0 the limit is a microsecond below 0, so even an elapsed time of 0 counts as
// up. That keeps step from dividing by zero.
bool ActionInterval::timeUp() const {
    return m_elapsed >= m_duration - std::max(m_duration * kTimeTolerance, kTimeSlack);
}

// A negative or NaN dt adds nothing, but update still runs. Once the time is up the fraction is
// exactly 1, however far m_elapsed has gone past the end; the excess stays in m_elapsed, where
// RepeatForever picks it up.
void ActionInterval::step(float dt) {
    if (dt > 0) m_elapsed += dt;
    float t = timeUp() ? 1.0f : static_cast<float>(m_elapsed / m_duration);
    update(t);
}

bool ActionInterval::isDone() const { return timeUp(); }

// Clearing m_done lets the same instant act again on a new run. Repeat depends on this, since it
// restarts its inner action for the next pass.
void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_done = false;
}

// Instants act once per run: their update sets m_done, so containers may call it again harmlessly.
void ActionInstant::step(float dt) {
    update(1);
    m_done = true;
}

// --- moves, scales, rotations, fades --------------------------------------------------------------

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    MoveBy* a = new MoveBy();
    a->initWithDuration(duration);
    a->m_delta = delta;
    return autoreleased(a);
}

MoveBy* MoveBy::clone() const { return MoveBy::create(m_duration, m_delta); }
MoveBy* MoveBy::reverse() const { return MoveBy::create(m_duration, -m_delta); }

// m_previous begins equal to m_start, so the first update sees only movement that came from
// elsewhere since the start.
void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = m_previous = target->getPosition();
}

// Moves add up: whatever else moved the node since the last tick (another move, the game) is kept.
void MoveBy::update(float t) {
    if (!m_target) return;
    // The gap between where the node is and where the last tick left it is someone else's
    // movement, and it shifts the start. With start 0 and delta 100, t = 0.5 puts the node at 50;
    // if the game pushes it to 60, the next tick at t = 0.6 moves the start to 10 and the node to
    // 70. m_previous must be written last for this to work.
    m_start += m_target->getPosition() - m_previous;
    Vec2 p = m_start + m_delta * t;
    m_target->setPosition(p);
    m_previous = p;
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    MoveTo* a = new MoveTo();
    a->initWithDuration(duration);
    a->m_end = position;
    return autoreleased(a);
}

MoveTo* MoveTo::clone() const { return MoveTo::create(m_duration, m_end); }

// The delta can be worked out only after the base has read the node's position, and it is worked
// out anew on every start. Movement from elsewhere during the run still shifts the path, so the
// node then ends off m_end by that amount.
void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    m_delta = m_end - m_start;
}

ScaleTo* ScaleTo::create(float duration, float s) { return create(duration, s, s); }

ScaleTo* ScaleTo::create(float duration, float sx, float sy) {
    ScaleTo* a = new ScaleTo();
    a->initWithDuration(duration);
    a->m_endX = sx;
    a->m_endY = sy;
    return autoreleased(a);
}

ScaleTo* ScaleTo::clone() const { return ScaleTo::create(m_duration, m_endX, m_endY); }

// Start and delta are taken from the node here and not in create, so one action can be run again
// from a different scale.
void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_startX = target->getScaleX();
    m_startY = target->getScaleY();
    m_deltaX = m_endX - m_startX;
    m_deltaY = m_endY - m_startY;
}

void ScaleTo::update(float t) {
    if (m_target) m_target->setScale(m_startX + m_deltaX * t, m_startY + m_deltaY * t);
}

ScaleBy* ScaleBy::create(float duration, float s) { return create(duration, s, s); }

// m_endX/m_endY hold the factors.
ScaleBy* ScaleBy::create(float duration, float sx, float sy) {
    ScaleBy* a = new ScaleBy();
    a->initWithDuration(duration);
    a->m_endX = sx;
    a->m_endY = sy;
    return autoreleased(a);
}

ScaleBy* ScaleBy::clone() const { return ScaleBy::create(m_duration, m_endX, m_endY); }

ScaleBy* ScaleBy::reverse() const {
    if (m_endX == 0 || m_endY == 0) return nullptr;  // a scale to nothing cannot be undone
    // The reciprocal factors undo the scale: a factor of 4 is reversed by 0.25.
    return ScaleBy::create(m_duration, 1 / m_endX, 1 / m_endY);
}

// The base treats m_endX and m_endY as final scales, so its deltas are replaced here. A node at
// scale 2 with factor 3 gets a delta of 2 * 3 - 2 = 4 and ends at 6.
void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    m_deltaX = m_startX * m_endX - m_startX;
    m_deltaY = m_startY * m_endY - m_startY;
}

RotateTo* RotateTo::create(float duration, float degrees) {
    RotateTo* a = new RotateTo();
    a->initWithDuration(duration);
    a->m_end = degrees;
    return autoreleased(a);
}

RotateTo* RotateTo::clone() const { return RotateTo::create(m_duration, m_end); }

// Turns the short way round and ends on exactly the angle asked for: the start is the current
// angle plus or minus whole turns.
void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // fmod keeps the sign of the difference and leaves it strictly between -360 and 360, so one
    // correction is enough. From 350 to 10 the difference is -340, which becomes 20; the start is
    // then -10, the same direction as 350, and the turn ends on 10. A half turn of exactly 180 or
    // -180 keeps its sign.
    float diff = std::fmod(m_end - target->getRotation(), 360.0f);
    if (diff > 180) diff -= 360;
    if (diff < -180) diff += 360;
    m_delta = diff;
    m_start = m_end - diff;
}

void RotateTo::update(float t) {
    if (m_target) m_target->setRotation(m_start + m_delta * t);
}

RotateBy* RotateBy::create(float duration, float degrees) {
    RotateBy* a = new RotateBy();
    a->initWithDuration(duration);
    a->m_delta = degrees;
    return autoreleased(a);
}

RotateBy* RotateBy::clone() const { return RotateBy::create(m_duration, m_delta); }
RotateBy* RotateBy::reverse() const { return RotateBy::create(m_duration, -m_delta); }

// The delta is not reduced to one turn, so 720 degrees spins the node twice and leaves its angle
// 720 higher.
void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getRotation();
}

// Unlike MoveBy, this writes start plus delta outright, so a rotation set by other code during the
// run is overwritten at the next update.
void RotateBy::update(float t) {
    if (m_target) m_target->setRotation(m_start + m_delta * t);
}

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    FadeTo* a = new FadeTo();
    a->initWithDuration(duration);
    a->m_to = opacity;
    return autoreleased(a);
}

FadeTo* FadeTo::clone() const { return FadeTo::create(m_duration, m_to); }

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_from = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!m_target) return;
    float v = m_from + (static_cast<float>(m_to) - m_from) * t;
    // An overshooting easing can pass a t outside 0 to 1. Fading from 0 to 255 at t = 1.1 gives
    // about 281 after rounding; without the clamp the narrowing cast would wrap that to 25.
    m_target->setOpacity(static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)));
}

// Only the end value is fixed. The fade begins at whatever opacity the node has when the action
// starts, which need not be 0.
FadeIn* FadeIn::create(float duration) {
    FadeIn* a = new FadeIn();
    a->initWithDuration(duration);
    a->m_to = 255;
    return autoreleased(a);
}

FadeIn* FadeIn::clone() const { return FadeIn::create(m_duration); }
// The reverse fades to 0, not back to the opacity the node had before the fade in.
FadeTo* FadeIn::reverse() const { return FadeOut::create(m_duration); }

FadeOut* FadeOut::create(float duration) {
    FadeOut* a = new FadeOut();
    a->initWithDuration(duration);
    a->m_to = 0;
    return autoreleased(a);
}

FadeOut* FadeOut::clone() const { return FadeOut::create(m_duration); }
FadeTo* FadeOut::reverse() const { return FadeIn::create(m_duration); }

Blink* Blink::create(float duration, int blinks) {
    Blink* a = new Blink();
    a->initWithDuration(duration);
    // At least one blink, so that update never divides by zero.
    a->m_times = std::max(1, blinks);
    return autoreleased(a);
}

Blink* Blink::clone() const { return Blink::create(m_duration, m_times); }
Blink* Blink::reverse() const { return clone(); }

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_originalVisible = target->isVisible();
}

// Each of the m_times slices is hidden in its first half and shown in its second.
void Blink::update(float t) {
    if (!m_target) return;
    float slice = 1.0f / m_times;
    // With 2 blinks a slice is 0.5: t = 0.6 leaves about 0.1, in the first half, so the node is
    // hidden; t = 0.9 leaves about 0.4, so it is shown.
    float within = std::fmod(t, slice);
    m_target->setVisible(within > slice / 2);
}

void Blink::stop() {
    // The last update can leave the node hidden, since with 2 blinks t = 1 leaves a remainder of
    // 0. The visibility saved at the start is put back here, before the base clears m_target.
    if (m_target) m_target->setVisible(m_originalVisible);
    ActionInterval::stop();
}

DelayTime* DelayTime::create(float duration) {
    DelayTime* a = new DelayTime();
    a->initWithDuration(duration);
    return autoreleased(a);
}

DelayTime* DelayTime::clone() const { return DelayTime::create(m_duration); }
DelayTime* DelayTime::reverse() const { return clone(); }

// --- sequence ---------------------------------------------------------------------------------

namespace {

// Sequences and spawns of many actions are built as pairs nested to the left; a single action is
// paired with an empty delay. Null actions are skipped (and logged).
template <class Pair>
Pair* nestedPairs(const std::vector<FiniteTimeAction*>& actions, const char* who,
                  Pair* (*makePair)(FiniteTimeAction*, FiniteTimeAction*)) {
    std::vector<FiniteTimeAction*> list;
    for (FiniteTimeAction* a : actions) {
        if (a)
            list.push_back(a);
        else
            logWarning("%s: a null action in the list is skipped", who);
    }
    // Also reached when the list held nothing but null actions. Callers of create have to expect
    // null.
    if (list.empty()) {
        logWarning("%s: no actions", who);
        return nullptr;
    }
    // Four actions A, B, C, D become (((A, B), C), D). The inner pairs are autoreleased, and the
    // pair built around them keeps them alive by retaining them.
    Pair* pair = makePair(list[0], list.size() == 1 ? DelayTime::create(0) : list[1]);
    for (size_t i = 2; i < list.size(); ++i) pair = makePair(pair, list[i]);
    return pair;
}

}  // namespace

ActionPair::~ActionPair() {
    if (m_one) m_one->release();
    if (m_two) m_two->release();
}

// Both actions must be non-null, which nestedPairs and the reverse methods check beforehand. The
// two retains are balanced by the releases in the destructor.
void ActionPair::initWithPair(float duration, FiniteTimeAction* one, FiniteTimeAction* two) {
    initWithDuration(duration);
    one->retain();
    two->retain();
    m_one = one;
    m_two = two;
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return nestedPairs(actions, "Sequence", &Sequence::createPair);
}

Sequence* Sequence::createPair(FiniteTimeAction* first, FiniteTimeAction* second) {
    Sequence* s = new Sequence();
    s->initWithPair(first->getDuration() + second->getDuration(), first, second);
    return autoreleased(s);
}

Sequence* Sequence::clone() const { return createPair(cloneOf(m_one), cloneOf(m_two)); }

// Both the order and the actions are reversed: (A, B) becomes (B reversed, A reversed). If either
// half has no reverse, neither has the whole.
Sequence* Sequence::reverse() const {
    FiniteTimeAction* second = reverseOf(m_two);
    FiniteTimeAction* first = reverseOf(m_one);
    if (!first || !second) return nullptr;
    return createPair(second, first);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The split is the fraction of the run that belongs to the first action: 1 s followed by 3 s
    // gives 0.25. With no total length it is 0, and the first update at t = 1 runs both actions to
    // their ends.
    m_split = m_duration > 0 ? m_one->getDuration() / m_duration : 0;
    // -1 means neither action has been started; 0 and 1 name the one now running.
    m_last = -1;
}

// Only the running half is stopped. The first was already stopped when update moved on to the
// second, and with m_last at -1 neither has begun.
void Sequence::stop() {
    if (m_last == 0)
        m_one->stop();
    else if (m_last == 1)
        m_two->stop();
    ActionInterval::stop();
}

// An inner action may end the whole run (a call-back that removes the node stops this sequence):
// after each inner update a cleared target means stop here.
void Sequence::update(float t) {
    if (!m_target) return;
    int found;
    float local;
    if (t < m_split) {
        found = 0;
        // A split of 0 gets here only when t is below 0; the first action then has no length and
        // is simply at its end. Otherwise t is rescaled: with a split of 0.25, t = 0.1 becomes
        // 0.4.
        local = m_split > 0 ? t / m_split : 1;
    } else {
        found = 1;
        // A split of 1 means the second action has no length, so it goes straight to its end
        // instead of dividing by zero. With a split of 0.25, t = 0.4 becomes 0.15 / 0.75 = 0.2.
        local = m_split >= 1 ? 1 : (t - m_split) / (1 - m_split);
    }
    if (found == 1 && m_last != 1) {
        // The first action ends before the second begins, even when a long frame skipped it.
        if (m_last == -1) m_one->startWithTarget(m_target);
        // The full update makes the first action land on its end value, so that the second
        // captures the right starting values when it is started further down.
        m_one->update(1);
        m_one->stop();
        if (!m_target) return;
    } else if (found == 0 && m_last == 1) {
        // Time ran backwards (an easing that overshoots): undo the second action.
        m_two->update(0);
        m_two->stop();
        if (!m_target) return;
    }
    FiniteTimeAction* current = found == 0 ? m_one : m_two;
    bool starting = found != m_last;
    m_last = found;  // set first, so a stop from inside the update stops this one
    if (starting) current->startWithTarget(m_target);
    current->update(local);
}

// --- spawn --------------------------------------------------------------------------------------

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    return nestedPairs(actions, "Spawn", &Spawn::createPair);
}

// The shorter action is followed by a delay so that both halves last equally long and update can
// give them the same fraction. With 1 s and 3 s, the first becomes a sequence of itself and a 2 s
// delay.
Spawn* Spawn::createPair(FiniteTimeAction* one, FiniteTimeAction* two) {
    float d1 = one->getDuration(), d2 = two->getDuration();
    if (d1 > d2)
        two = Sequence::create(two, DelayTime::create(d1 - d2));
    else if (d2 > d1)
        one = Sequence::create(one, DelayTime::create(d2 - d1));
    Spawn* s = new Spawn();
    s->initWithPair(std::max(d1, d2), one, two);
    return autoreleased(s);
}

Spawn* Spawn::clone() const { return createPair(cloneOf(m_one), cloneOf(m_two)); }

// Reversing a padded half puts its delay in front, so the shorter action now waits and both finish
// together, the mirror image of starting together.
Spawn* Spawn::reverse() const {
    FiniteTimeAction* one = reverseOf(m_one);
    FiniteTimeAction* two = reverseOf(m_two);
    if (!one || !two) return nullptr;
    return createPair(one, two);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_one->startWithTarget(target);
    m_two->startWithTarget(target);
}

void Spawn::stop() {
    m_one->stop();
    m_two->stop();
    ActionInterval::stop();
}

void Spawn::update(float t) {
    if (!m_target) return;
    m_one->update(t);
    // The first action's update may have stopped this spawn, and with it the second action, so the
    // target is tested again.
    if (m_target) m_two->update(t);
}

// --- repeats ------------------------------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    if (!action) {
        logWarning("Repeat: no action to repeat");
        return nullptr;
    }
    Repeat* r = new Repeat();
    // A count of 0 is allowed: the duration is 0, the inner action is never started and isDone
    // holds at once.
    r->initWithDuration(action->getDuration() * static_cast<float>(times));
    r->m_inner = action;
    r->m_times = times;
    action->retain();
    return autoreleased(r);
}

Repeat::~Repeat() { m_inner->release(); }

Repeat* Repeat::clone() const { return Repeat::create(cloneOf(m_inner), m_times); }

Repeat* Repeat::reverse() const {
    FiniteTimeAction* inner = reverseOf(m_inner);
    return inner ? Repeat::create(inner, m_times) : nullptr;
}

// m_total counts finished passes. The inner action is running just when m_total is below m_times,
// a rule that stop and update both rely on.
void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_total = 0;
    if (m_times > 0) m_inner->startWithTarget(target);
}

void Repeat::stop() {
    // After the last pass update has already stopped the inner action and not restarted it.
    if (m_total < m_times) m_inner->stop();
    ActionInterval::stop();
}

void Repeat::update(float t) {
    if (!m_target || m_total >= m_times) return;
    // Passes of no length all happen the moment the repeat is reached.
    bool instant = m_inner->getDuration() <= 0 || m_duration <= 0;
    // Progress measured in passes: with 3 passes, t = 0.5 is 1.5, one whole pass and half of the
    // next.
    double position = instant ? m_times : static_cast<double>(t) * m_times;
    // The bounds are tested before the cast because converting a negative or too large double to
    // unsigned is undefined, and easings can push t outside 0 to 1.
    unsigned whole = position <= 0 ? 0 : position >= m_times ? m_times : static_cast<unsigned>(position);
    // A long frame may cover several passes, and none is skipped. With 4 passes and 1 finished, t
    // = 0.8 gives 3.2: the second and third are run to their ends, then the fourth gets 0.2.
    // Restarting in between lets a MoveBy go on from where it arrived and lets instants act again.
    while (m_total < whole) {
        m_inner->update(1);
        m_inner->stop();
        ++m_total;
        if (!m_target) return;
        if (m_total < m_times) m_inner->startWithTarget(m_target);
    }
    // Finished passes are not taken back when an easing lowers t: position 1.9 with 2 passes done
    // hands the inner action -0.1.
    if (m_total < m_times) m_inner->update(static_cast<float>(position - m_total));
}

// Counted in passes, not time. When the time is up step passes t = 1, which completes the
// remaining passes in that same update.
bool Repeat::isDone() const { return m_total >= m_times; }

RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (!action) {
        logWarning("RepeatForever: no action to repeat");
        return nullptr;
    }
    RepeatForever* r = new RepeatForever();
    r->m_inner = action;
    action->retain();
    return autoreleased(r);
}

RepeatForever::~RepeatForever() { m_inner->release(); }

RepeatForever* RepeatForever::clone() const { return RepeatForever::create(cloneOf(m_inner)); }

RepeatForever* RepeatForever::reverse() const {
    ActionInterval* inner = reverseOf(m_inner);
    return inner ? RepeatForever::create(inner) : nullptr;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void RepeatForever::stop() {
    m_inner->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    if (!m_target) return;
    // The inner action keeps its own time here, so it is stepped in seconds and its isDone and
    // elapsed time drive the loop below.
    m_inner->step(dt);
    if (!m_target) return;
    // Without this branch the loop below would never end for a dt above 0: a pass of no length is
    // always done and would hand the whole leftover on to the next one.
    if (m_inner->getDuration() <= 0) {  // a pass of no length: once a frame
        m_inner->stop();
        m_inner->startWithTarget(m_target);
        return;
    }
    while (m_inner->isDone()) {
        // Time past the end goes into the next pass, so the rhythm does not drift with the frame
        // rate. An inner action of 1 s stepped by 2.5 s leaves 1.5, then 0.5, and ends halfway
        // through the third pass. The value must be read before the restart resets the elapsed
        // time.
        double over = static_cast<double>(m_inner->getElapsed()) - m_inner->getDuration();
        m_inner->stop();
        m_inner->startWithTarget(m_target);
        // The time tolerance can end a pass a hair early, which leaves nothing to carry over.
        if (over <= 0) break;
        m_inner->step(static_cast<float>(over));
        if (!m_target) return;
    }
}

// --- easing -------------------------------------------------------------------------------------

namespace {

constexpr float kBackOvershoot = 1.70158f;

// Powers keep their sign below 0, where an overshooting outer easing may take them.
float signedPow(float t, float e) { return t < 0 ? -powf(-t, e) : powf(t, e); }

// With rate 2, t = 0.5 gives 0.25. curveOut is the inverse function, so it takes 0.25 back to 0.5.
float curveIn(float t, float rate) { return signedPow(t, rate); }
float curveOut(float t, float rate) { return signedPow(t, 1 / rate); }
float curveInOut(float t, float rate) {
    t *= 2;
    return t < 1 ? 0.5f * signedPow(t, rate) : 1 - 0.5f * signedPow(2 - t, rate);
}
// The unnamed second parameter is there so that curves without a rate still fit the Curve type.
float curveSineIn(float t, float) { return 1 - cosf(t * kPi / 2); }
float curveSineOut(float t, float) { return sinf(t * kPi / 2); }
float curveSineInOut(float t, float) { return -0.5f * (cosf(kPi * t) - 1); }
// Dips below 0 before rising: t = 0.5 gives about -0.088. curveBackOut is its mirror and rises
// above 1, to about 1.088 at the same point.
float curveBackIn(float t, float) { return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot); }
float curveBackOut(float t, float) {
    t -= 1;
    return t * t * ((kBackOvershoot + 1) * t + kBackOvershoot) + 1;
}
float curveBackInOut(float t, float) {
    const float o = kBackOvershoot * 1.525f;
    t *= 2;
    if (t < 1) return t * t * ((o + 1) * t - o) / 2;
    t -= 2;
    return t * t * ((o + 1) * t + o) / 2 + 1;
}
// Four parabolas that meet at height 1, with low points of 0.75, 0.9375 and 0.984375 between the
// bounces. The shifts of t centre each later parabola on its low point.
float curveBounceOut(float t, float) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}
float curveElasticOut(float t, float) {
    // The ends are returned as they are; at t = 1 the formula would give about 1.0005, and the
    // action would stop slightly off its end value.
    if (t <= 0 || t >= 1) return t;
    const float period = 0.3f;
    return powf(2.0f, -10 * t) * sinf((t - period / 4) * 2 * kPi / period) + 1;
}
// Without the test, t = 1 would give 1 - 1/1024 and never quite arrive.
float curveExponentialOut(float t, float) { return t >= 1 ? 1 : 1 - powf(2.0f, -10 * t); }

using Curve = float (*)(float, float);
using EaseMaker = ActionEase* (*)(ActionInterval*, float);

// The exact reverse of an easing without a named opposite: run the reversed action along the
// mirrored curve, 1 - f(1 - t). Its own reverse is the original easing again.
class MirroredEase : public ActionEase {
  public:
    // The action passed in is already reversed, while curve and rate are those of the forward
    // easing. original is the factory that reverse uses to build that forward easing again.
    static MirroredEase* create(ActionInterval* action, Curve curve, EaseMaker original, float rate) {
        MirroredEase* e = new MirroredEase();
        e->initWithAction(action);
        e->m_curve = curve;
        e->m_original = original;
        e->m_rate = rate;
        return autoreleased(e);
    }
    MirroredEase* clone() const override { return create(cloneOf(m_inner), m_curve, m_original, m_rate); }
    ActionEase* reverse() const override {
        ActionInterval* inner = reverseOf(m_inner);
        return inner ? m_original(inner, m_rate) : nullptr;
    }

  protected:
    // With curveIn at rate 2, t = 0.25 gives 1 - 0.75 * 0.75 = 0.4375.
    float ease(float t) const override { return 1 - m_curve(1 - t, m_rate); }

  private:
    Curve m_curve = nullptr;
    EaseMaker m_original = nullptr;
    float m_rate = 2;
};

}  // namespace

ActionEase::~ActionEase() {
    if (m_inner) m_inner->release();
}

// The easing takes over the action's duration and does the timekeeping; the inner action only
// receives eased fractions. A null action is refused before anything is changed.
bool ActionEase::initWithAction(ActionInterval* action) {
    if (!action) return false;
    initWithDuration(action->getDuration());
    m_inner = action;
    action->retain();
    return true;
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void ActionEase::stop() {
    m_inner->stop();
    ActionInterval::stop();
}

// The eased value may lie outside 0 to 1, so actions that can be eased have to cope with such a t,
// as FadeTo does by clamping.
void ActionEase::update(float t) {
    if (m_target) m_inner->update(ease(t));
}

// Defines create, clone and ease for easings whose curve ignores the rate; m_rate is passed only
// to fit the shared curve signature.
#define ENG_EASE_BASICS(Name, curve)                                     \
    Name* Name::create(ActionInterval* action) {                         \
        if (!action) {                                                   \
            log(#Name ": no action to ease");                            \
            return nullptr;                                              \
        }                                                                \
        Name* e = new Name();                                            \
        e->initWithAction(action);                                       \
        return autoreleased(e);                                          \
    }                                                                    \
    Name* Name::clone() const { return Name::create(cloneOf(m_inner)); } \
    float Name::ease(float t) const { return curve(t, m_rate); }

// A rate that is 0, negative or NaN becomes 1, which makes the power curves linear and keeps
// curveOut from dividing by zero.
#define ENG_EASE_BASICS_RATE(Name, curve)                                        \
    Name* Name::create(ActionInterval* action, float rate) {                     \
        if (!action) {                                                           \
            log(#Name ": no action to ease");                                    \
            return nullptr;                                                      \
        }                                                                        \
        Name* e = new Name();                                                    \
        e->initWithAction(action);                                               \
        e->m_rate = rate > 0 ? rate : 1;                                         \
        return autoreleased(e);                                                  \
    }                                                                            \
    Name* Name::clone() const { return Name::create(cloneOf(m_inner), m_rate); } \
    float Name::ease(float t) const { return curve(t, m_rate); }

// Reverses: a curve whose mirror has a name of its own becomes that one; symmetric curves stay;
// the rest are mirrored.
#define ENG_EASE_REVERSE_AS(Name, Opposite, ...)                      \
    ActionEase* Name::reverse() const {                               \
        ActionInterval* inner = reverseOf(m_inner);                   \
        return inner ? Opposite::create(inner __VA_ARGS__) : nullptr; \
    }

// The last argument is an expression that builds the original easing from the names a and rate.
// The lambda captures nothing, so it converts to the plain function pointer that MirroredEase
// stores.
#define ENG_EASE_REVERSE_MIRRORED(Name, curve, ...)                                                          \
    ActionEase* Name::reverse() const {                                                                      \
        ActionInterval* inner = reverseOf(m_inner);                                                          \
        if (!inner) return nullptr;                                                                          \
        return MirroredEase::create(                                                                         \
            inner, curve, [](ActionInterval* a, float rate) -> ActionEase* { return __VA_ARGS__; }, m_rate); \
    }

// EaseIn and EaseOut are mirrored rather than swapped because they are inverse functions, not
// mirror images: at rate 2 and t = 0.25 the mirror of EaseIn gives 0.4375 but EaseOut gives 0.5.
// The sine and back pairs are true mirrors, so they name each other. The empty argument for
// EaseInOut supplies the comma in front of m_rate.
ENG_EASE_BASICS_RATE(EaseIn, curveIn)
ENG_EASE_REVERSE_MIRRORED(EaseIn, curveIn, EaseIn::create(a, rate))
ENG_EASE_BASICS_RATE(EaseOut, curveOut)
ENG_EASE_REVERSE_MIRRORED(EaseOut, curveOut, EaseOut::create(a, rate))
ENG_EASE_BASICS_RATE(EaseInOut, curveInOut)
ENG_EASE_REVERSE_AS(EaseInOut, EaseInOut, , m_rate)
ENG_EASE_BASICS(EaseSineIn, curveSineIn)
ENG_EASE_REVERSE_AS(EaseSineIn, EaseSineOut)
ENG_EASE_BASICS(EaseSineOut, curveSineOut)
ENG_EASE_REVERSE_AS(EaseSineOut, EaseSineIn)
ENG_EASE_BASICS(EaseSineInOut, curveSineInOut)
ENG_EASE_REVERSE_AS(EaseSineInOut, EaseSineInOut)
ENG_EASE_BASICS(EaseBackIn, curveBackIn)
ENG_EASE_REVERSE_AS(EaseBackIn, EaseBackOut)
ENG_EASE_BASICS(EaseBackOut, curveBackOut)
ENG_EASE_REVERSE_AS(EaseBackOut, EaseBackIn)
ENG_EASE_BASICS(EaseBackInOut, curveBackInOut)
ENG_EASE_REVERSE_AS(EaseBackInOut, EaseBackInOut)
ENG_EASE_BASICS(EaseBounceOut, curveBounceOut)
ENG_EASE_REVERSE_MIRRORED(EaseBounceOut, curveBounceOut, EaseBounceOut::create(a))
ENG_EASE_BASICS(EaseElasticOut, curveElasticOut)
ENG_EASE_REVERSE_MIRRORED(EaseElasticOut, curveElasticOut, EaseElasticOut::create(a))
ENG_EASE_BASICS(EaseExponentialOut, curveExponentialOut)
ENG_EASE_REVERSE_MIRRORED(EaseExponentialOut, curveExponentialOut, EaseExponentialOut::create(a))

#undef ENG_EASE_BASICS
#undef ENG_EASE_BASICS_RATE
#undef ENG_EASE_REVERSE_AS
#undef ENG_EASE_REVERSE_MIRRORED

// --- instants -----------------------------------------------------------------------------------

Show* Show::create() { return autoreleased(new Show()); }
Show* Show::clone() const { return Show::create(); }
// The reverse hides the node whatever its visibility was before Show ran.
ActionInstant* Show::reverse() const { return Hide::create(); }
// The fraction is ignored, so any update makes the instant act, and m_done keeps later ones in the
// same run from repeating it.
void Show::update(float t) {
    if (m_done) return;
    m_done = true;
    if (m_target) m_target->setVisible(true);
}

Hide* Hide::create() { return autoreleased(new Hide()); }
Hide* Hide::clone() const { return Hide::create(); }
ActionInstant* Hide::reverse() const { return Show::create(); }
void Hide::update(float t) {
    if (m_done) return;
    m_done = true;
    if (m_target) m_target->setVisible(false);
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
    RemoveSelf* a = new RemoveSelf();
    a->m_cleanup = cleanup;
    return autoreleased(a);
}

RemoveSelf* RemoveSelf::clone() const { return RemoveSelf::create(m_cleanup); }

void RemoveSelf::update(float t) {
    if (m_done) return;
    // Set before the removal, which may stop the running action; no member is touched after the
    // call.
    m_done = true;
    if (m_target) m_target->removeFromParentAndCleanup(m_cleanup);
}

CallFunc* CallFunc::create(const std::function<void()>& func) {
    CallFunc* a = new CallFunc();
    a->m_func = func;
    return autoreleased(a);
}

CallFunc* CallFunc::clone() const { return CallFunc::create(m_func); }
// A function cannot be undone, so the reverse calls the same one again.
CallFunc* CallFunc::reverse() const { return clone(); }

void CallFunc::update(float t) {
    if (m_done) return;
    m_done = true;
    // Calling an empty std::function would throw, so an empty one is passed over.
    if (!m_func) return;
    std::function<void()> func = m_func;  // the call may stop and release this action
    func();
}

CallFuncN* CallFuncN::create(const std::function<void(Node*)>& func) {
    CallFuncN* a = new CallFuncN();
    a->m_func = func;
    return autoreleased(a);
}

CallFuncN* CallFuncN::clone() const { return CallFuncN::create(m_func); }

void CallFuncN::update(float t) {
    if (m_done) return;
    m_done = true;
    if (!m_func) return;
    // Copied for the same reason as in CallFunc: the function object has to outlive this action if
    // the call releases it.
    std::function<void(Node*)> func = m_func;
    func(m_target);
}

Place* Place::create(const Vec2& pos) {
    Place* a = new Place();
    a->m_pos = pos;
    return autoreleased(a);
}

Place* Place::clone() const { return Place::create(m_pos); }

void Place::update(float t) {
    if (m_done) return;
    m_done = true;
    // A MoveBy running on the same node takes this jump as outside movement and carries on from
    // the new place.
    if (m_target) m_target->setPosition(m_pos);
}

}  // namespace eng
