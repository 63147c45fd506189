// Values, reference counting, geometry and the log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/base/Value.h"

using namespace eng;

namespace {

// Captures log lines for the length of a test, quietly.
class LogCapture {
  public:
    LogCapture() {
        setLogToStderr(false);
        // The sink holds this object's address, so a capture must stay where it was built, and
        // only one can usefully be active at a time.
        setLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    // Removes the sink before lines is destroyed, since a later log call would otherwise write
    // into a dead vector. Output to stderr is switched on whatever it was before.
    ~LogCapture() {
        setLogSink({});
        setLogToStderr(true);
    }
    std::vector<std::string> lines;
};

// Adds one to the caller's counter on destruction, which makes the moment of deletion visible. The
// counter must outlive the object.
class Counted : public Ref {
  public:
    explicit Counted(int* deaths) : m_deaths(deaths) {}
    ~Counted() override { ++*m_deaths; }

  private:
    int* m_deaths;
};

}  // namespace

TEST(BaseValue, ConversionsAreLenient) {
    struct Case {
        Value v;
        bool b;
        int i;
        double d;
        std::string s;
    };
    // Fractions are cut toward zero, so 3.7 gives 3, and 1e30 is limited to the largest int
    // instead of overflowing. Text converts by its content: "2.25" is true and gives 2, "true" is
    // true but gives 0 as a number, and "abc" is false and 0. A float prints in its short form,
    // 0.1, yet its double is the widened float, not the double 0.1.
    const std::vector<Case> cases = {
        {Value(true), true, 1, 1, "true"},
        {Value(false), false, 0, 0, "false"},
        {Value(42), true, 42, 42, "42"},
        {Value(-7), true, -7, -7, "-7"},
        {Value(3.7), true, 3, 3.7, "3.7"},
        {Value(0.5f), true, 0, 0.5, "0.5"},
        {Value(0.1f), true, 0, 0.1f, "0.1"},
        {Value("12"), true, 12, 12, "12"},
        {Value("2.25"), true, 2, 2.25, "2.25"},
        {Value("true"), true, 0, 0, "true"},
        {Value("false"), false, 0, 0, "false"},
        {Value("abc"), false, 0, 0, "abc"},
        {Value(""), false, 0, 0, ""},
        {Value(1e30), true, 2147483647, 1e30, "1e+30"},
        {Value(), false, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.s);
        EXPECT_EQ(c.v.asBool(), c.b);
        EXPECT_EQ(c.v.asInt(), c.i);
        EXPECT_DOUBLE_EQ(c.v.asDouble(), c.d);
        EXPECT_EQ(c.v.asString(), c.s);
    }
}

TEST(BaseValue, ContainersCopyDeeplyAndWrongTypesGiveEmpty) {
    ValueMap inner{{"x", Value(1)}};
    ValueVector list{Value(1), Value("two"), Value(inner)};
    Value a(list);
    Value b = a;
    // The non-const accessors return references into b, so these writes change b in place, at the
    // top level and inside the nested map. a must keep 1 in both places.
    b.asValueVector()[0] = Value(99);
    b.asValueVector()[2].asValueMap()["x"] = Value(5);
    EXPECT_EQ(a.asValueVector()[0].asInt(), 1);
    EXPECT_EQ(a.asValueVector()[2].asValueMap().at("x").asInt(), 1);
    EXPECT_EQ(b.asValueVector()[0].asInt(), 99);
    EXPECT_EQ(b.asValueVector()[2].asValueMap().at("x").asInt(), 5);

    // Assigning a value from inside itself must not read freed memory.
    Value nested(ValueVector{Value(ValueVector{Value(7)})});
    nested = nested.asValueVector()[0];
    ASSERT_EQ(nested.getType(), Value::Type::VECTOR);
    EXPECT_EQ(nested.asValueVector()[0].asInt(), 7);

    Value moved = std::move(a);
    EXPECT_EQ(moved.asValueVector().size(), 3u);
    // Moving from a Value leaves it null, a guarantee of this type that is checked on purpose.
    EXPECT_TRUE(a.isNull());

    Value number(3);
    EXPECT_TRUE(number.asValueMap().empty());
    number.asValueMap()["lost"] = Value(1);  // writes to a scratch map, not to the number
    EXPECT_EQ(number.getType(), Value::Type::INTEGER);
    // The scratch map must come back empty on the next call, or "lost" would show up in unrelated
    // values.
    EXPECT_TRUE(number.asValueMap().empty());
    EXPECT_TRUE(Value::Null.asValueVector().empty());
}

TEST(BaseRef, RetainReleaseAndThePool) {
    int deaths = 0;
    AutoreleasePool* pool = AutoreleasePool::getInstance();
    // The pool is shared by the whole process, so leftovers are drained first to make the size
    // checks below exact.
    pool->clear();
    Counted* a = new Counted(&deaths);
    Counted* b = new Counted(&deaths);
    // A new object starts with one reference, and autorelease hands that one to the pool. The
    // retain lifts b to two, so the drain takes a to zero and deletes it but leaves b with one.
    a->autorelease();
    b->autorelease();
    b->retain();  // someone keeps b
    EXPECT_TRUE(pool->contains(a));
    EXPECT_EQ(pool->size(), 2u);
    pool->clear();
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(pool->size(), 0u);
    EXPECT_EQ(b->getReferenceCount(), 1u);
    {
        RefPtr<Counted> handle(b);
        EXPECT_EQ(b->getReferenceCount(), 2u);
        RefPtr<Counted> copy = handle;
        EXPECT_EQ(b->getReferenceCount(), 3u);
        // A move passes the reference on without touching the count and empties the source, so the
        // count stays at 3. Leaving the block releases the two handles that still hold b, which
        // brings it back to 1.
        RefPtr<Counted> moved = std::move(copy);
        EXPECT_FALSE(copy);
        EXPECT_EQ(b->getReferenceCount(), 3u);
    }
    EXPECT_EQ(b->getReferenceCount(), 1u);
    b->release();
    EXPECT_EQ(deaths, 2);
}

// An object whose destructor autoreleases another: the newcomer waits for the next drain.
TEST(BaseRef, PoolDrainSurvivesAutoreleaseFromDestructors) {
    struct Chain : Ref {
        int* deaths;
        explicit Chain(int* d) : deaths(d) {}
        ~Chain() override {
            ++*deaths;
            (new Counted(deaths))->autorelease();
        }
    };
    int deaths = 0;
    AutoreleasePool* pool = AutoreleasePool::getInstance();
    pool->clear();
    (new Chain(&deaths))->autorelease();
    // The Counted is added while the pool is being drained. This drain deletes only the Chain,
    // giving one death and one waiting object; the next brings the deaths to 2. A drain that ran
    // until the pool was empty would fail here.
    pool->clear();
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(pool->size(), 1u);
    pool->clear();
    EXPECT_EQ(deaths, 2);
}

TEST(BaseGeometry, TransformsAndRects) {
    // The rightmost transform is applied first, so the order of the factors matters.
    AffineTransform t = AffineTransform::translation(10, 5) * AffineTransform::rotation(kPi / 2) *
                        AffineTransform::scaling(2, 3);
    Vec2 p = t.apply(Vec2(1, 1));  // scale (2,3), rotate ccw (-3,2), translate (7,7)
    EXPECT_TRUE(p.equals(Vec2(7, 7))) << p.x << "," << p.y;
    EXPECT_TRUE(t.inverse().apply(p).equals(Vec2(1, 1)));
    // Scaling x by 0 loses that coordinate, so no true inverse exists and the identity is returned
    // in its place.
    AffineTransform singular = AffineTransform::scaling(0, 1);
    EXPECT_TRUE(singular.inverse().apply(Vec2(3, 4)).equals(Vec2(3, 4)));  // identity, not NaN

    Rect r(0, 0, 10, 20);
    EXPECT_TRUE(r.containsPoint(Vec2(10, 20)));  // borders are inside
    EXPECT_FALSE(r.containsPoint(Vec2(10.01f, 5)));
    // Rectangles that share just the corner (10, 20) count as intersecting, while one starting at
    // x 11 lies a unit beyond the right edge.
    EXPECT_TRUE(r.intersectsRect(Rect(10, 20, 5, 5)));
    EXPECT_FALSE(r.intersectsRect(Rect(11, 0, 5, 5)));
    EXPECT_FLOAT_EQ(r.getMidY(), 10);
    // A transformed rectangle is the box around its four transformed corners: (0,0)-(10,20)
    // scaled to 20 x 60, turned a quarter to x -60..0, y 0..20, moved by (10, 5).
    const Rect box = t.apply(r);
    // Adding the offset gives x from -60 + 10 to 0 + 10 and y from 0 + 5 to 20 + 5. The tolerance
    // absorbs float rounding in the quarter turn.
    EXPECT_NEAR(box.getMinX(), -50, 1e-4);
    EXPECT_NEAR(box.getMaxX(), 10, 1e-4);
    EXPECT_NEAR(box.getMinY(), 5, 1e-4);
    EXPECT_NEAR(box.getMaxY(), 25, 1e-4);
    EXPECT_NEAR(radiansToDegrees(degreesToRadians(33)), 33, 1e-4);
}

TEST(BaseLog, SinkGetsFormattedLinesAndAssertionsGoOn) {
    LogCapture capture;
    log("score %d - %d", 3, 5);
    // Long enough to show that a line is neither cut nor split, since it must arrive as one entry.
    std::string longText(5000, 'x');
    log("%s", longText.c_str());
    bool reached = false;
    // A failed assertion logs its message with a prefix and execution carries on, which the flag
    // set afterwards proves.
    ENG_ASSERT(1 + 1 == 3, "UserFileData has some error!");
    reached = true;
    ENG_ASSERT(true, "never logged");
    EXPECT_TRUE(reached);
    // Stops the test here if lines are missing, because the indexing below would read past the
    // end.
    ASSERT_GE(capture.lines.size(), 3u);
    EXPECT_EQ(capture.lines[0], "score 3 - 5");
    EXPECT_EQ(capture.lines[1], longText);
    EXPECT_EQ(capture.lines[2], "Assert failed: UserFileData has some error!");
    for (const std::string& line : capture.lines) EXPECT_EQ(line.find("never logged"), std::string::npos);
}
