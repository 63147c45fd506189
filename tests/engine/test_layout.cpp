// Layout files: building node trees, strict rejection of bad files, custom readers, callback
// wiring by name, and timelines.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "ui_fixture.h"

using namespace eng;
using eng::ui::TouchEventType;

namespace {

// A custom root node as the game's screens have: a node and a callback handler.
class TestRoot : public Node, public CallbackHandler {
  public:
    static TestRoot* create() {
        auto* r = new TestRoot();
        r->init();
        r->autorelease();
        return r;
    }
    // Touches and clicks go into the same list, so a test sees their order across different
    // buttons.
    std::vector<std::string> calls;

    // Returning null for an unknown name leaves that widget without a handler. A known one logs
    // the sender's tag and the touch type, so pressing the button with tag 20 gives "OnPress 20
    // 0".
    ui::TouchCallback onLocateTouchCallback(const std::string& name) override {
        if (name != "OnPress") return nullptr;
        return [this](Ref* sender, TouchEventType t) {
            calls.push_back("OnPress " + std::to_string(static_cast<Node*>(sender)->getTag()) + " " +
                            std::to_string(static_cast<int>(t)));
        };
    }
    // A click is logged without tag or type, because a whole tap produces just one call.
    ui::ClickCallback onLocateClickCallback(const std::string& name) override {
        if (name != "onClick") return nullptr;
        return [this](Ref*) { calls.push_back("onClick"); };
    }
    ui::EventCallback onLocateEventCallback(const std::string&) override { return nullptr; }
};

// Stands in for a game's reader: it makes the root and applies the common properties, but leaves
// the children to the loader. It also records what it was given and how often it was asked.
class TestRootReader : public NodeReader {
  public:
    // Overwritten by each call, so it holds the options of the latest node only.
    NodeOptions last;
    int made = 0;
    Node* createNodeWithOptions(const NodeOptions& options) override {
        last = options;
        ++made;
        TestRoot* root = TestRoot::create();
        // Without this call the root would keep its default tag and position, since create() knows
        // nothing of the options.
        LayoutLoader::applyNodeProperties(root, options);
        return root;
    }
};

class LayoutTest : public bbtest::UiFixture {};

TEST_F(LayoutTest, BuildsEveryNodeTypeWithItsProperties) {
    Node* root = LayoutLoader::createNode("full.csb");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getTag(), 1);
    EXPECT_EQ(root->getName(), "root");
    EXPECT_EQ(root->getContentSize(), Size(1136, 640));
    EXPECT_TRUE(SpriteFrameCache::getInstance()->isSpriteFramesWithFileLoaded("sheet.plist"));

    // Each node is found by tag and then cast, so the ASSERT that follows catches both a missing
    // node and one of the wrong type before it is used.
    auto* star = dynamic_cast<Sprite*>(root->getChildByTag(10));
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->getSourceName(), "star.png");
    EXPECT_EQ(star->getContentSize(), Size(32, 32));
    EXPECT_TRUE(star->getPosition().equals(Vec2(50, 60)));
    EXPECT_TRUE(star->isFlippedX());
    EXPECT_FLOAT_EQ(star->getRotation(), 30);
    EXPECT_FLOAT_EQ(star->getScaleX(), 2);
    EXPECT_FLOAT_EQ(star->getScaleY(), 3);
    EXPECT_EQ(star->getOpacity(), 128);
    EXPECT_EQ(star->getColor(), Color3B(255, 0, 0));
    EXPECT_EQ(star->getLocalZOrder(), 4);
    // The timeline id is separate from the tag: this sprite has tag 10 but id 1, and tracks find
    // their node by the id.
    EXPECT_EQ(getTimelineId(star), 1);
    EXPECT_EQ(root->getChildren().back(), star) << "the highest z-order is drawn last";

    auto* tree = dynamic_cast<Sprite*>(root->getChildByTag(11));
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->getSourceName(), "pics/tree_40x90.png");
    EXPECT_FALSE(tree->isVisible());
    EXPECT_TRUE(tree->getAnchorPoint().equals(Vec2(0, 1)));

    auto* moon = dynamic_cast<ui::ImageView*>(root->getChildByTag(12));
    ASSERT_NE(moon, nullptr);
    EXPECT_EQ(moon->getFile(), "moon.png");
    EXPECT_EQ(moon->getContentSize(), Size(32, 16));
    auto* wide = dynamic_cast<ui::ImageView*>(root->getChildByTag(13));
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->getContentSize(), Size(300, 50)) << "a size of its own stretches the picture";
    // The picture's own size is still known next to the stretched one: 100 by 20 drawn into 300 by
    // 50.
    EXPECT_EQ(wide->getVirtualRendererSize(), Size(100, 20));

    auto* text = dynamic_cast<ui::Text*>(root->getChildByTag(14));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "Hello");
    EXPECT_FLOAT_EQ(text->getFontSize(), 20);
    EXPECT_EQ(text->getTextColor(), Color4B(10, 20, 30, 255));
    EXPECT_EQ(text->getTextHorizontalAlignment(), ui::TextHAlignment::CENTER);

    auto* digits = dynamic_cast<ui::TextBMFont*>(root->getChildByTag(15));
    ASSERT_NE(digits, nullptr);
    EXPECT_EQ(digits->getString(), "05");
    EXPECT_EQ(digits->getContentSize(), Size(42, 40));

    auto* panel = dynamic_cast<ui::Panel*>(root->getChildByTag(16));
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isClippingEnabled());
    EXPECT_TRUE(panel->isTouchEnabled());
    EXPECT_FALSE(panel->isSwallowTouches());
    EXPECT_TRUE(panel->getAnchorPoint().equals(Vec2(0, 0)));
    // Loading only stores the pins. A negative value, as on the left here, means that edge is not
    // pinned.
    EXPECT_FLOAT_EQ(panel->getEdgePins().right, 10);
    EXPECT_FLOAT_EQ(panel->getEdgePins().top, 20);
    EXPECT_LT(panel->getEdgePins().left, 0);
    // Turns the pins into a position. With the anchor in the lower left corner, x is 1136 - 10 -
    // 200 = 926 and y is 640 - 20 - 100 = 520, for a panel of 200 by 100.
    ui::doLayout(root);
    EXPECT_TRUE(panel->getPosition().equals(Vec2(926, 520)));
    EXPECT_EQ(getTimelineId(panel->getChildByTag(17)), 3);

    auto* list = dynamic_cast<ui::ListView*>(root->getChildByTag(18));
    ASSERT_NE(list, nullptr);
    // An ASSERT, because the next line reads the third item.
    ASSERT_EQ(list->getItems().size(), 3u);
    EXPECT_EQ(list->getItems()[2]->getTag(), 1002);
    EXPECT_FLOAT_EQ(list->getInnerContainer()->getContentSize().width, 320);

    auto* button = dynamic_cast<ui::Button*>(root->getChildByTag(19));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getNormalFile(), "pics/b_90x40.png");
    EXPECT_EQ(button->getContentSize(), Size(90, 40));
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(button->getTitleText(), "Go");
    // Only the stored callback name and type are checked here; attaching a handler is covered by
    // the custom reader test below.
    EXPECT_EQ(button->getCallbackName(), "OnGo");
    EXPECT_EQ(button->getCallbackType(), "Click");
}

TEST_F(LayoutTest, MalformedLayoutsLoadAsNullWithALogLine) {
    // Opens the object and ends after a comma, so a case adds the remaining keys and the closing
    // brace. Cases about the format, the version or broken text spell out everything themselves.
    const std::string head = R"({"format": "bootbrawl-layout", "version": 1, )";
    struct Case {
        const char* what;
        std::string text;
        // A piece of the expected log line, not the whole line, so the wording around it can
        // change without breaking the case.
        const char* fault;
    };
    // Each text is meant to hold a single fault. A second one could be reported first and hide the
    // check the case is there for.
    const Case cases[] = {
        {"empty", "", "empty or unreadable"},
        {"not JSON", "root: Node", "line 1 column 1"},
        {"trailing comma", head + R"("root": {"type": "Node",}})", "line 1 column"},
        {"cut short", head + R"("root": {"type": "Node")", "line 1"},
        {"an array", "[1, 2]", "one JSON object"},
        {"wrong format name", R"({"format": "other", "version": 1, "root": {"type": "Node"}})", "\"format\""},
        {"wrong version", R"({"format": "bootbrawl-layout", "version": 2, "root": {"type": "Node"}})",
         "\"version\""},
        {"no root", head + R"("sheets": []})", "no \"root\""},
        {"unknown top-level key", head + R"("root": {"type": "Node"}, "extra": 1})", "unknown key \"extra\""},
        {"node without type", head + R"("root": {"tag": 3}})", "no \"type\""},
        {"unknown node type", head + R"("root": {"type": "Slider"}})", "unknown node type \"Slider\""},
        {"unknown node key", head + R"("root": {"type": "Node", "posX": 3}})", "unknown key \"posX\""},
        {"key of another type", head + R"("root": {"type": "Sprite", "fnt": "a.fnt"}})",
         "unknown key \"fnt\""},
        {"widget key on a plain node", head + R"("root": {"type": "Node", "touchEnabled": true}})",
         "unknown key \"touchEnabled\""},
        {"key twice", head + R"("root": {"type": "Node", "tag": 1, "tag": 2}})", "given twice"},
        {"position of one number", head + R"("root": {"type": "Node", "position": [1]}})",
         "\"position\" must be [number, number]"},
        {"tag as text", head + R"("root": {"type": "Node", "tag": "7"}})", "\"tag\" must be an integer"},
        {"opacity too big", head + R"("root": {"type": "Node", "opacity": 300}})",
         "\"opacity\" must be between"},
        {"huge number", head + R"("root": {"type": "Node", "rotation": 1e300}})", "out of range"},
        {"negative size", head + R"("root": {"type": "Node", "size": [-1, 5]}})", "must not be negative"},
        {"bad colour", head + R"("root": {"type": "Node", "color": [1, 2]}})", "\"color\" must be [r, g, b]"},
        {"picture without file", head + R"("root": {"type": "Sprite", "image": {"res": "frame"}}})",
         "no \"file\""},
        {"bad res", head + R"("root": {"type": "Sprite", "image": {"file": "a.png", "res": "disk"}}})",
         "res"},
        {"bad callback type",
         head + R"("root": {"type": "Button", "callback": {"name": "A", "type": "Tap"}}})",
         "callback\" type"},
        {"children not an array", head + R"("root": {"type": "Node", "children": {}}})", "must be an array"},
        {"bad child, named by path",
         head + R"("root": {"type": "Node", "children": [{"type": "Node"}, {"type": "Nod"}]}})",
         "root/children[1]: unknown node type"},
        {"list view item not a widget",
         head + R"("root": {"type": "ListView", "children": [{"type": "Sprite"}]}})", "must be a widget"},
        {"action tag twice",
         head +
             R"("root": {"type": "Node", "actionTag": 4, "children": [{"type": "Node", "actionTag": 4}]}})",
         "used twice"},
        {"track to no node",
         head + R"("root": {"type": "Node"}, "timeline": {"duration": 10, "tracks": [{"actionTag": 9,
          "property": "position", "keys": [{"frame": 0, "value": [0, 0]}]}]}})",
         "no node has \"actionTag\" 9"},
        {"unknown property",
         head + R"("root": {"type": "Node", "actionTag": 1}, "timeline": {"duration": 10, "tracks": [
          {"actionTag": 1, "property": "colour", "keys": [{"frame": 0, "value": 1}]}]}})",
         "\"property\" must be one of"},
        {"frames not increasing",
         head + R"("root": {"type": "Node", "actionTag": 1}, "timeline": {"duration": 10, "tracks": [
          {"actionTag": 1, "property": "rotation", "keys": [{"frame": 5, "value": 1}, {"frame": 5, "value": 2}]}]}})",
         "key frames must increase"},
        {"frame beyond the duration",
         head + R"("root": {"type": "Node", "actionTag": 1}, "timeline": {"duration": 10, "tracks": [
          {"actionTag": 1, "property": "rotation", "keys": [{"frame": 11, "value": 1}]}]}})",
         "\"frame\" must be between 0 and 10"},
        {"position key of one number",
         head + R"("root": {"type": "Node", "actionTag": 1}, "timeline": {"duration": 10, "tracks": [
          {"actionTag": 1, "property": "position", "keys": [{"frame": 1, "value": 4}]}]}})",
         "\"value\" must be [number, number]"},
        {"timeline without duration", head + R"("root": {"type": "Node"}, "timeline": {"tracks": []}})",
         "no \"duration\""},
    };
    for (const Case& c : cases) {
        // Remembers where this case's log output begins; the first line added after it is the one
        // compared below.
        size_t before = logLines().size();
        Node* node = LayoutLoader::getInstance()->createNodeFromText(c.text, "bad.csb");
        EXPECT_EQ(node, nullptr) << c.what;
        // Both builders must refuse the whole file: a fault in the tree gives no timeline, and a
        // fault in the timeline gives no tree.
        EXPECT_EQ(LayoutLoader::getInstance()->createTimelineFromText(c.text, "bad.csb"), nullptr) << c.what;
        // Must stop the test on failure, since the next line would otherwise index past the end of
        // the log.
        ASSERT_GT(logLines().size(), before) << c.what;
        const std::string& line = logLines()[before];
        // rfind from position 0 can match only at the start, so this checks that the line begins
        // with the prefix and the file's name.
        EXPECT_EQ(line.rfind("layout error: bad.csb: ", 0), 0u) << c.what << ": " << line;
        EXPECT_NE(line.find(c.fault), std::string::npos) << c.what << ": " << line;
    }

    // Deep nesting is refused without exhausting the stack.
    std::string deep = head + R"("root": )";
    // Every level opened here is closed again by the second loop, and the last brace closes the
    // one from head. The text is therefore well-formed JSON, and depth is the only ground for
    // refusing it.
    for (int i = 0; i < 5000; ++i) deep += R"({"type": "Node", "children": [)";
    deep += R"({"type": "Node"})";
    for (int i = 0; i < 5000; ++i) deep += "]}";
    deep += "}";
    EXPECT_EQ(LayoutLoader::getInstance()->createNodeFromText(deep, "deep.csb"), nullptr);
    EXPECT_TRUE(logContains("nested more than"));

    // A missing file is an error too.
    EXPECT_EQ(LayoutLoader::createNode("csb/nothere.csb"), nullptr);
    EXPECT_TRUE(logContains("layout error: csb/nothere.csb: empty or unreadable file"));
}

// A screen, its timeline and its buttons' timelines come from one file, parsed once; each call
// still builds its own tree and timeline, and a file changed on disk is read anew.
TEST_F(LayoutTest, AFileIsParsedOnceButEveryCallBuildsAFreshTreeAndAChangedFileIsReadAgain) {
    // The file has to be in the writable folder because the test rewrites it several times.
    const std::string file = writablePath() + "changing.csb";
    auto write = [&](const std::string& text) {
        // An ASSERT in a lambda ends only the lambda. After a failed write the test goes on, but
        // is still marked as failed.
        ASSERT_TRUE(FileUtils::getInstance()->writeDataToFile({text.begin(), text.end()}, file));
    };
    // The tag tells the versions of the file apart. With tags 7, 8 and 9 the texts are equally
    // long, so a change can't be noticed by the file's size alone.
    auto layout = [](int tag) {
        return R"({"format": "bootbrawl-layout", "version": 1, "root": {"type": "Node", "tag": )" +
               std::to_string(tag) + R"(, "actionTag": 1}, "timeline": {"duration": 10, "tracks": [
                 {"actionTag": 1, "property": "scale", "keys": [{"frame": 0, "value": [1, 1]}]}]}})";
    };
    write(layout(7));
    Node* first = LayoutLoader::createNode(file);
    Node* second = LayoutLoader::createNode(file);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(second->getTag(), 7);
    Timeline* t1 = LayoutLoader::createTimeline(file);
    Timeline* t2 = LayoutLoader::createTimeline(file);
    ASSERT_TRUE(t1 && t2);
    EXPECT_NE(t1, t2) << "every caller gets a timeline of its own to play";
    // Moves one timeline to frame 5 to show that the other keeps its own playing position,
    // although both come from the same file.
    t1->gotoFrameAndPause(5);
    EXPECT_EQ(t2->getCurrentFrame(), 0);

    write(layout(8));
    Node* changed = LayoutLoader::createNode(file);
    ASSERT_NE(changed, nullptr);
    EXPECT_EQ(changed->getTag(), 8);

    // Once the file is broken, the tree built from its earlier text must not be handed out in its
    // place: the result is null and an error is logged.
    write("{");
    EXPECT_FALSE(LayoutLoader::preload(file)) << "a broken file is reported when read ahead";
    EXPECT_EQ(LayoutLoader::createNode(file), nullptr);
    EXPECT_TRUE(logContains("layout error: " + file));
    // A failed read must not stick either; the next good version loads again.
    write(layout(9));
    EXPECT_TRUE(LayoutLoader::preload(file));
    ASSERT_NE(LayoutLoader::createNode(file), nullptr);
    EXPECT_EQ(LayoutLoader::createNode(file)->getTag(), 9);
}

// A missing picture is a matter for the log, not a reason to refuse the file: the tree is still
// built, and each node keeps its type and place.
TEST_F(LayoutTest, MissingPicturesLeaveTheNodeWithoutItsPicture) {
    const std::string text =
        R"({"format": "bootbrawl-layout", "version": 1, "root": {"type": "Node", "children": [
        {"type": "Sprite", "tag": 1, "image": {"file": "pics/nothere.png"}},
        {"type": "ImageView", "tag": 2, "image": {"file": "nothere.png", "res": "frame"}},
        {"type": "Button", "tag": 3, "normal": {"file": "pics/gone.png"}, "pressed": {"file": "pics/p_10x10.png"}}
    ]}})";
    Node* root = LayoutLoader::getInstance()->createNodeFromText(text, "pics.csb");
    ASSERT_NE(root, nullptr);
    auto* sprite = dynamic_cast<Sprite*>(root->getChildByTag(1));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getTexture(), nullptr);
    auto* image = dynamic_cast<ui::ImageView*>(root->getChildByTag(2));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getContentSize(), Size(0, 0));
    // The normal picture is missing while the pressed one has a usable name; the button must be
    // made all the same.
    ASSERT_NE(dynamic_cast<ui::Button*>(root->getChildByTag(3)), nullptr);
    // The path counts children from 0 while the tag is the file's own number, so the first child
    // appears as children[0] with tag 1.
    EXPECT_TRUE(
        logContains("layout: pics.csb: root/children[0](tag 1): missing picture \"pics/nothere.png\""));
    EXPECT_TRUE(logContains("missing picture \"nothere.png\""));
    EXPECT_TRUE(logContains("missing picture \"pics/gone.png\""));
    // Warnings start with "layout:" and refusals with "layout error:", so this tells the two
    // apart.
    EXPECT_FALSE(logContains("layout error"));
}

TEST_F(LayoutTest, CustomReaderBuildsTheRootAndCallbacksAreWiredByName) {
    TestRootReader reader;
    LayoutLoader::getInstance()->registerReader("TestRootReader", &reader);
    Node* node = LayoutLoader::createNode("custom_root.csb");
    ASSERT_NE(node, nullptr);
    auto* root = dynamic_cast<TestRoot*>(node);
    ASSERT_NE(root, nullptr) << "the class name finds the reader registered with \"Reader\" appended";
    EXPECT_EQ(reader.made, 1);
    // The reader receives the file's keys as a map, with the game's own data nested under
    // "custom", including lists and inner maps.
    EXPECT_EQ(reader.last.at("customClass").asString(), "TestRoot");
    EXPECT_EQ(reader.last.at("tag").asInt(), 42);
    EXPECT_FLOAT_EQ(reader.last.at("x").asFloat(), 10);
    EXPECT_EQ(reader.last.at("custom").asValueMap().at("level").asInt(), 3);
    EXPECT_EQ(reader.last.at("custom").asValueMap().at("names").asValueVector().at(1).asString(), "b");
    EXPECT_EQ(root->getTag(), 42);
    EXPECT_TRUE(root->getPosition().equals(Vec2(10, 20)));
    EXPECT_EQ(root->getChildrenCount(), 4u) << "the loader adds the children the file gives";

    // An unknown class is logged and stands in as a plain node of its type, children and all.
    Node* plain = root->getChildByTag(30);
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(plain->getPosition().equals(Vec2(1, 2)));
    EXPECT_NE(plain->getChildByTag(31), nullptr);
    EXPECT_TRUE(logContains("no reader for custom class \"Unregistered\""));

    // The tree must be on the running scene before the taps, or no touch would reach its buttons.
    show(root);
    tap(worldCentre(root->getChildByTag(20)));
    tap(worldCentre(root->getChildByTag(21)));  // unknown handler name: nothing attached
    // This button sits deeper than the root's direct children, which shows that the root handles
    // names from its whole tree.
    tap(worldCentre(root->findDescendantByTag(22)));
    // Three taps give three entries: down and up from tag 20, nothing from 21 and a single click
    // from 22.
    EXPECT_EQ(root->calls, (std::vector<std::string>{"OnPress 20 0", "OnPress 20 2", "onClick"}));

    // The same name registered exactly is found too.
    LayoutLoader::getInstance()->registerReader("TestRootReader", nullptr);
    LayoutLoader::getInstance()->registerReader("TestRoot", &reader);
    ASSERT_NE(dynamic_cast<TestRoot*>(LayoutLoader::createNode("custom_root.csb")), nullptr);
    EXPECT_EQ(reader.made, 2);
}

TEST_F(LayoutTest, WithoutACallbackHandlerRootNothingIsWired) {
    // Without the reader the root is a plain node, so the names reach nobody.
    Node* root = LayoutLoader::createNode("custom_root.csb");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(dynamic_cast<CallbackHandler*>(root), nullptr);
    auto* button = dynamic_cast<ui::Button*>(root->getChildByTag(20));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getCallbackName(), "OnPress");
    show(root);
    int seen = 0;
    // Nothing is attached yet, so this tap leaves the counter at 0. The 2 expected below is the
    // down and the up of the second tap alone.
    tap(worldCentre(button));
    button->addTouchEventListener([&](Ref*, TouchEventType) { ++seen; });
    tap(worldCentre(button));
    EXPECT_EQ(seen, 2) << "the button works once the screen attaches its own handler";
}

TEST_F(LayoutTest, EveryGeneratedLayoutPassesTheChecks) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(resourcesDir()) / "csb";
    int layouts = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().extension() != ".csb") continue;
        ++layouts;
        // The short name is what log lines and failure messages show, while the text itself is
        // read through the full path.
        std::string name = "csb/" + entry.path().filename().string();
        std::string text = FileUtils::getInstance()->getStringFromFile(entry.path().string());
        // The pictures are scrambled for the game's own loader; only the structure counts here.
        EXPECT_NE(LayoutLoader::getInstance()->createNodeFromText(text, name), nullptr) << name;
    }
    // Without this, an empty folder would pass with nothing checked.
    EXPECT_GT(layouts, 0);
    // Looks for errors only; lines about missing pictures start with "layout:" and don't match.
    for (const std::string& line : logLines())
        EXPECT_EQ(line.find("layout error"), std::string::npos) << line;
}

// Every test starts from a new tree, and runOn gives it a timeline from the same file. The numbers
// below follow from two tracks: `inner` moves 10 units along x per frame and `b` 10 along y, so
// frame 15 puts `inner` at 150 and frame 60 at 600.
class TimelineTest : public bbtest::UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        root = LayoutLoader::createNode("timeline.csb");
        // If an ASSERT fails in SetUp, the test body is not run, so the tests can use the node
        // pointers without checking them.
        ASSERT_NE(root, nullptr);
        show(root);
        a = root->getChildByTag(1);
        inner = root->findDescendantByTag(2);
        b = root->getChildByTag(3);
        ASSERT_TRUE(a && inner && b);
    }
    // The node it is run on decides what the timeline can move: itself and what is below it.
    // ASSERT needs a void function, so a missing timeline is only noted here and each test stops
    // on the null itself.
    Timeline* runOn(Node* node) {
        Timeline* t = LayoutLoader::createTimeline("timeline.csb");
        EXPECT_NE(t, nullptr);
        if (t) node->runAction(t);
        return t;
    }
    Node* root = nullptr;
    Node* a = nullptr;      // actionTag 1, holds `inner`
    Node* inner = nullptr;  // actionTag 2
    Node* b = nullptr;      // actionTag 3
};

TEST_F(TimelineTest, PlaysARangeOnceAndCallsBackAtItsLastFrame) {
    Timeline* t = runOn(root);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getDuration(), 120);
    EXPECT_FLOAT_EQ(t->getFrameRate(), 60);
    int ends = 0;
    t->setLastFrameCallFunc([&] { ++ends; });
    t->gotoFrameAndPlay(0, 30, false);
    // The start frame is applied by the call itself, before any step has run.
    EXPECT_TRUE(inner->getPosition().equals(Vec2(0, 0)));
    step(15);
    EXPECT_NEAR(inner->getPositionX(), 150, 0.01);
    EXPECT_EQ(t->getCurrentFrame(), 15);
    EXPECT_EQ(ends, 0);
    step(15);
    EXPECT_NEAR(inner->getPositionX(), 300, 0.01);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(t->isPlaying());
    // Steps well past the end show that the last value stays and that the callback is not
    // repeated.
    step(20);
    EXPECT_NEAR(inner->getPositionX(), 300, 0.01);
    EXPECT_EQ(ends, 1);

    t->gotoFrameAndPlay(0, 30, true);
    // The range is 30 frames long, so 61 steps pass its end at 30 and 60. These two calls and the
    // one from before make 3.
    step(61);
    EXPECT_EQ(ends, 3) << "the callback comes at the end of every loop";
    EXPECT_TRUE(t->isPlaying());
}

TEST_F(TimelineTest, AppliesEachPropertyWithItsTween) {
    Timeline* t = runOn(root);
    ASSERT_NE(t, nullptr);
    // Frame 30 is half way. Easing out gives 1 - 0.5 * 0.5 = 0.75, and 0.75 * 255 is 191.25,
    // stored as 191.
    t->gotoFrameAndPause(30);
    EXPECT_NEAR(inner->getPositionX(), 300, 0.01);
    EXPECT_NEAR(b->getPositionY(), 300, 0.01);
    EXPECT_EQ(inner->getOpacity(), 191) << "eased out: three quarters at half the time";
    EXPECT_TRUE(b->isVisible());
    EXPECT_FLOAT_EQ(inner->getScaleX(), 1) << "a step key holds until the next";
    // `b` becomes visible exactly at frame 30. Going one frame back hides it again, so the value
    // depends on the frame and not on the direction of the jump.
    t->setCurrentFrame(29);
    EXPECT_FALSE(b->isVisible());
    t->setCurrentFrame(40);
    EXPECT_FLOAT_EQ(inner->getScaleX(), 2);
    EXPECT_FLOAT_EQ(inner->getScaleY(), 3);
    t->setCurrentFrame(100);  // after the last keys their values hold
    EXPECT_NEAR(inner->getPositionX(), 600, 0.01);
    EXPECT_EQ(inner->getOpacity(), 255);
    // Setting the frame by hand does not start playing: 30 more steps leave everything where it
    // is.
    step(30);
    EXPECT_NEAR(inner->getPositionX(), 600, 0.01) << "paused";
}

TEST_F(TimelineTest, AFreshTimelineOnASubNodeAnimatesOnlyThatSubtree) {
    Timeline* t = runOn(a);
    ASSERT_NE(t, nullptr);
    // A position no track would produce at frame 60, where `b` would otherwise be at y 600, so any
    // write to it would show.
    b->setPosition(7, 8);
    t->gotoFrameAndPlay(0, 60, false);
    step(60);
    EXPECT_NEAR(inner->getPositionX(), 600, 0.01);
    EXPECT_TRUE(b->getPosition().equals(Vec2(7, 8)));
    EXPECT_TRUE(b->isVisible());

    // And one run on `b` leaves `inner` alone.
    inner->setPosition(1, 1);
    Timeline* tb = runOn(b);
    ASSERT_NE(tb, nullptr);
    tb->gotoFrameAndPause(60);
    // The node a timeline runs on belongs to its own subtree, so `b` is moved although its track
    // names the node itself.
    EXPECT_NEAR(b->getPositionY(), 600, 0.01);
    EXPECT_TRUE(inner->getPosition().equals(Vec2(1, 1)));
}

// The timeline keeps what it found in its subtree between frames; a node taken out and another
// put in under the same id mid-play must be what it moves from then on.
TEST_F(TimelineTest, ANodeSwappedInMidPlayIsTheOneAnimated) {
    Timeline* t = runOn(root);
    ASSERT_NE(t, nullptr);
    t->gotoFrameAndPlay(0, 60, false);
    step(15);
    EXPECT_NEAR(inner->getPositionX(), 150, 0.01);
    // Keeps the node alive after its removal, so its position can still be read at the end.
    RefPtr<Node> old(inner);
    inner->removeFromParent();
    Node* swapped = Node::create();
    setTimelineId(swapped, 2);
    // Added under the root, not under `a` where the old node was: the id has to be looked up in
    // the whole subtree, not at the old place.
    root->addChild(swapped);
    step(15);
    // The new node takes over in mid-range, at 300 for frame 30, while the old one stays at the
    // 150 it had when taken out.
    EXPECT_NEAR(swapped->getPositionX(), 300, 0.01);
    EXPECT_NEAR(old->getPositionX(), 150, 0.01);
}

TEST_F(TimelineTest, FollowsItsSpeedAndTheSchedulersTimeScale) {
    Timeline* t = runOn(root);
    ASSERT_NE(t, nullptr);
    t->setTimeSpeed(2);
    t->gotoFrameAndPlay(0, 60, false);
    // At double speed 15 steps cover 30 frames, hence 300.
    step(15);
    EXPECT_NEAR(inner->getPositionX(), 300, 0.01);

    t->setTimeSpeed(1);
    t->gotoFrameAndPlay(0, 60, false);
    Director::getInstance()->getScheduler()->setTimeScale(0.5f);
    // At half time scale 20 steps cover 10 frames, hence 100.
    step(20);
    EXPECT_NEAR(inner->getPositionX(), 100, 0.01);
    // Back to normal before the loop is stopped; otherwise the next check would run at half speed.
    Director::getInstance()->getScheduler()->setTimeScale(1);

    // A stopped frame loop stops the timeline too.
    Director::getInstance()->stopAnimation();
    // A running loop would bring `inner` to 300 in these 20 steps, so staying at 100 shows the
    // stop.
    step(20);
    EXPECT_NEAR(inner->getPositionX(), 100, 0.01);
}

TEST_F(TimelineTest, FiresFrameEventsOnceAsPlayingPassesThem) {
    Timeline* t = runOn(root);
    ASSERT_NE(t, nullptr);
    std::vector<std::string> events;
    t->setFrameEventCallFunc([&](const std::string& e, Node* node, int frame) {
        events.push_back(e + "@" + std::to_string(frame) + " tag " + std::to_string(node->getTag()));
    });
    t->gotoFrameAndPlay(0, 60, false);
    // One frame short of the event at 20; the single step after it must fire it.
    step(19);
    EXPECT_TRUE(events.empty());
    step(1);
    // Runs to step 70, past the end at 60, to show that neither event comes twice. An event on the
    // last frame still fires.
    step(50);
    EXPECT_EQ(events, (std::vector<std::string>{"half@20 tag 1", "done@60 tag 1"}));
    t->gotoFrameAndPause(20);
    EXPECT_EQ(events.size(), 2u) << "jumping to a frame fires nothing";
}

TEST_F(TimelineTest, PlayThenLoopAndRestartsFromTheCallback) {
    Timeline* t = runOn(root);
    ASSERT_NE(t, nullptr);
    int ends = 0;
    t->setLastFrameCallFunc([&] { ++ends; });
    // Plays frames 0 to 10 once and then repeats 20 to 30.
    t->playThenLoop(0, 10, 20, 30);
    step(10);
    EXPECT_EQ(ends, 1);
    // The end of the first range and the start of the loop fall into the same step, so the frame
    // reads 20 and never rests on 10.
    EXPECT_EQ(t->getCurrentFrame(), 20);
    step(5);
    EXPECT_NEAR(inner->getPositionX(), 250, 0.01);
    step(5);
    // The callback counts the end of the first range and then each end of the loop.
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(t->getCurrentFrame(), 20);
    step(5);
    EXPECT_NEAR(inner->getPositionX(), 250, 0.01) << "looping over 20..30";

    // A callback that starts another range wins over the loop.
    t->setLastFrameCallFunc([&] {
        ++ends;
        // Starts the new range from inside the callback, at the moment the loop would go back to
        // 20.
        t->gotoFrameAndPlay(50, 60, false);
    });
    step(5);
    // Frame 30 is reached in this step. 50 and not 20 means the loop did not overwrite the range
    // the callback chose.
    EXPECT_EQ(t->getCurrentFrame(), 50);
    EXPECT_TRUE(t->isPlaying());
}

TEST_F(TimelineTest, RangeChosenBeforeRunningStartsWhenRun) {
    Timeline* t = LayoutLoader::createTimeline("timeline.csb");
    ASSERT_NE(t, nullptr);
    // There is no node to move yet, so the range is only remembered.
    t->gotoFrameAndPlay(30, 60, false);
    root->runAction(t);
    // Running it applies the start frame at once: 300 for frame 30, with no step in between.
    EXPECT_NEAR(inner->getPositionX(), 300, 0.01);
    step(30);
    EXPECT_NEAR(inner->getPositionX(), 600, 0.01);

    // A layout without a timeline has none, and that is no error.
    EXPECT_EQ(LayoutLoader::createTimeline("panel_button.csb"), nullptr);
    // Null alone can't tell a layout without a timeline from a broken one; the log does.
    EXPECT_FALSE(logContains("layout error"));
}

TEST_F(TimelineTest, RemovingTheNodeFromTheLastFrameCallbackIsSafe) {
    Timeline* t = runOn(a);
    ASSERT_NE(t, nullptr);
    // Removes the very node the timeline runs on while the timeline is in the middle of its step.
    // Looping is on, so without the removal it would carry on after the callback.
    t->setLastFrameCallFunc([&] { a->removeFromParent(); });
    t->gotoFrameAndPlay(0, 10, true);
    // The callback comes at step 10; the two steps after it check that nothing goes on using the
    // removed node.
    step(12);
    // Asks the root by tag, because `a` may no longer point to a living node.
    EXPECT_EQ(root->getChildByTag(1), nullptr);
}

}  // namespace
