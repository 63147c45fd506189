// The notice the desktop's stand-in ads and videos put over the game (natives of the Java class
// org.bootbrawl.desktop.Screen). On a phone the ad covers the game by itself; here the game shows
// why it stopped: a dimmed screen with one line of text, after which the frame loop stands still
// until the stand-in reports back through the ordinary ad callbacks. When the game's own notice of an
// interstitial is already up ("AD BREAK"), that is the ad's one notice: the stand-in adds nothing
// over it but the stop.
#include <iterator>
#include <string>

#include "AdsManager.h"
#include "SoundManager.h"
#include "bridge/QVSDKNatives.h"
#include "engine/Engine.h"
#include "engine/platform/JniHelper.h"
#include "engine/platform/MainThread.h"

namespace {
constexpr const char* kNoticeName = "desktop_ad_notice";
constexpr int kNoticeZOrder = 100000;  // over every popup

// Drawn after the rest of the notice: once the notice has been on screen, the game stops.
class StopAfterDrawn : public eng::Node {
  public:
    static StopAfterDrawn* create() {
        auto* node = new StopAfterDrawn();
        node->init();
        node->autorelease();
        return node;
    }
    void draw(eng::Renderer*, const eng::AffineTransform&, float, const eng::Color3B&) override {
        if (m_stopped) return;
        m_stopped = true;
        eng::Director::getInstance()->stopAnimation();
        SoundManager::getSoundManager()->puaseBG();
        eng::AudioEngine::getInstance()->pauseAllEffects();
    }

  private:
    bool m_stopped = false;
};

}  // namespace

void showDesktopNotice(const std::string& text) {
    eng::Scene* running = eng::Director::getInstance()->getRunningScene();
    if (!running || running->getChildByName(kNoticeName)) return;
    eng::Node* cover = AdsManager::GetInstance()->getAdCover();
    if (cover && cover->getParent()) {
        eng::Node* stop = eng::Node::create();
        stop->addChild(StopAfterDrawn::create());
        running->addChild(stop, kNoticeZOrder, kNoticeName);
        eng::log("desktop: a stand-in ad is on screen, under the game's notice");
        return;
    }
    const eng::Size size = eng::Director::getInstance()->getVisibleSize();
    const eng::Vec2 origin = eng::Director::getInstance()->getVisibleOrigin();
    // The dimmed cover and the text are siblings: a layer's colour would tint its children.
    eng::Node* notice = eng::Node::create();
    notice->setPosition(origin);
    notice->addChild(eng::LayerColor::create(eng::Color4B(8, 12, 32, 200), size.width, size.height), 0);
    eng::LayerColor* band = eng::LayerColor::create(eng::Color4B(24, 70, 160, 235), size.width, 120);
    band->setPosition(eng::Vec2(0, size.height / 2 - 60));
    notice->addChild(band, 1);
    eng::ui::Text* label = eng::ui::Text::create(text, eng::ui::Text::kDefaultFont, 30);
    label->setTextHorizontalAlignment(eng::ui::TextHAlignment::CENTER);
    label->setTextAreaSize(eng::Size(size.width * 0.8f, 0));
    label->enableOutline(eng::Color4B(10, 20, 60, 255), 3);
    label->setPosition(eng::Vec2(size.width / 2, size.height / 2));
    notice->addChild(label, 2);
    notice->addChild(StopAfterDrawn::create(), 3);
    running->addChild(notice, kNoticeZOrder, kNoticeName);
    eng::log("desktop: a stand-in ad is on screen");
}

void hideDesktopNotice() {
    if (eng::Scene* running = eng::Director::getInstance()->getRunningScene())
        running->removeChildByName(kNoticeName, true);
}

namespace {

// The stand-ins call from threads of their own; the notice is put up and taken down on the main
// thread.
void JNICALL nativeShowNotice(JNIEnv* env, jclass, jstring text) {
    eng::runOnMainThread([text = eng::JniHelper::jstring2string(env, text)] { showDesktopNotice(text); });
}

void JNICALL nativeHideNotice(JNIEnv*, jclass) {
    eng::runOnMainThread([] { hideDesktopNotice(); });
}

}  // namespace

bool registerDesktopNotice(JNIEnv* env) {
    static const JNINativeMethod kScreen[] = {
        {const_cast<char*>("nativeShowNotice"), const_cast<char*>("(Ljava/lang/String;)V"),
         reinterpret_cast<void*>(&nativeShowNotice)},
        {const_cast<char*>("nativeHideNotice"), const_cast<char*>("()V"),
         reinterpret_cast<void*>(&nativeHideNotice)},
    };
    const char* const name = "org/bootbrawl/desktop/Screen";
    jclass screen = eng::JniHelper::cacheClass(env, name);
    if (!screen) return true;  // not on a phone
    return eng::JniHelper::registerNatives(env, screen, name, kScreen, int(std::size(kScreen)));
}
