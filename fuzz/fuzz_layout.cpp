// Layout texts from outside bytes: the loader must reject or build, never crash.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "engine/Engine.h"

// The same text is tried twice, as a node tree and as a timeline, and a null from either load
// skips only that half.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The initializer runs on the first input only, so the renderer is in place before any load
    // and later inputs keep it.
    static bool ready = [] {
        bbfuzz::useNullRenderer();
        return true;
    }();
    (void)ready;
    const std::string text(reinterpret_cast<const char*>(data), size);
    eng::LayoutLoader* loader = eng::LayoutLoader::getInstance();
    if (eng::Node* node = loader->createNodeFromText(text, "fuzz.csb")) {
        eng::ui::doLayout(node);
        eng::ui::cloneNode(node);
    }
    if (eng::Timeline* timeline = loader->createTimelineFromText(text, "fuzz.csb")) {
        eng::Node* target = eng::Node::create();
        eng::setTimelineId(target, 1);
        target->runAction(timeline);
        timeline->gotoFrameAndPlay(0, true);
        for (int i = 0; i < 4; ++i) timeline->step(0.5f);
        target->stopAllActions();
    }
    // Emptied after each input, or pooled objects would pile up over a long run.
    eng::AutoreleasePool::getInstance()->clear();
    return 0;
}
