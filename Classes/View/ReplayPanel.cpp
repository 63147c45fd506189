/*
 * Puts a keep button and a short list of kept replays on a node, and starts a separate process to
 * play one. init builds the button only for a non-empty replay name, then refreshList fills the
 * list; keep runs refreshList again so that the new entry appears. Positions are relative to the
 * panel's own origin, with the list running downwards from it.
 */
#include "View/ReplayPanel.h"

#include <thread>

#include "Constants.h"
#include "GameProcess.h"
#include "Replay.h"
#include "SoundManager.h"
#include "View/ScreenKit.h"
#include "VisibleRect.h"
#include "engine/Engine.h"

namespace {
constexpr const char* kSheet = "csb/confirm";  // the grey pill of the dialogs
constexpr float kButtonTextSize = 22, kListTitleSize = 20, kListSize = 18;
constexpr float kRowHeight = 30, kListGap = 58;
const eng::Color4B kInk(255, 255, 255, 255), kDim(200, 220, 255, 255), kOutline(16, 40, 90, 255);

eng::ui::Text* text(const std::string& s, float size, const eng::Color4B& colour) {
    auto* t = eng::ui::Text::create(s, eng::ui::Text::kDefaultFont, size);
    t->setTextColor(colour);
    t->enableOutline(kOutline, 2);
    return t;
}
}  // namespace

// Returns an autoreleased panel, so the caller must add it to a parent or retain it. A panel whose
// init fails is deleted here and null is returned.
ReplayPanel* ReplayPanel::create(const std::string& replay) {
    auto* panel = new ReplayPanel();
    if (panel->init(replay)) {
        panel->autorelease();
        return panel;
    }
    delete panel;
    return nullptr;
}

bool ReplayPanel::init(const std::string& replay) {
    if (!eng::Node::init()) return false;
    m_strReplay = replay;
    screen::loadSheet(kSheet);
    if (!replay.empty()) {
        m_pKeep = eng::ui::Button::create("confirm/no.png", "confirm/no_down.png", "",
                                          eng::ui::TextureResType::PLIST);
        m_pKeep->setName("keep_replay");
        m_pKeep->setTouchEnabled(true);
        eng::ui::Text* label = text("KEEP REPLAY", kButtonTextSize, kInk);
        label->setPosition({m_pKeep->getContentSize().width / 2, m_pKeep->getContentSize().height / 2 + 2});
        m_pKeep->addChild(label, 1, 1);
        m_pKeep->addTouchEventListener([this](eng::Ref*, eng::ui::TouchEventType type) {
            if (type == eng::ui::TouchEventType::BEGAN)
                SoundManager::getSoundManager()->playEffect(SOUND_CLICK);
            if (type == eng::ui::TouchEventType::ENDED) keep();
        });
        addChild(m_pKeep, 1, TAG_KEEP);
    }
    refreshList();
    return true;
}

void ReplayPanel::keep() {
    // The pointer is null when there was no replay to keep, and touch is switched off after a
    // success, so one match is kept once even if this is called again.
    if (!m_pKeep || !m_pKeep->isTouchEnabled()) return;
    if (!Replay::Keep(m_strReplay)) return;  // logged; the button stays for another try
    m_strReplay = Replay::LastSaved();
    if (auto* label = dynamic_cast<eng::ui::Text*>(m_pKeep->getChildByTag(1))) label->setString("KEPT");
    m_pKeep->setTouchEnabled(false);
    m_pKeep->setBright(false);
    refreshList();
}

void ReplayPanel::refreshList() {
    // Clears tags 10 to 13, the title and up to three rows, so a rebuild never leaves two nodes
    // with one tag.
    for (int i = 0; i <= kShownKept; ++i) removeChildByTag(TAG_LIST_FIRST + i);
    const auto kept = Replay::ListKept();
    if (kept.empty()) return;
    // The title stands at -58 and the rows follow at -88, -118 and -148.
    float y = -kListGap;
    eng::ui::Text* title = text("KEPT REPLAYS", kListTitleSize, kDim);
    title->setPosition({0, y});
    addChild(title, 1, TAG_LIST_FIRST);
    for (int i = 0; i < kShownKept && i < int(kept.size()); ++i) {
        y -= kRowHeight;
        eng::ui::Text* row = text(kept[size_t(i)].second, kListSize, kInk);
        row->setPosition({0, y});
        row->setTouchEnabled(true);
        // Copied into the handler, because the list it comes from is gone when the row is tapped.
        const std::string path = kept[size_t(i)].first;
        row->addTouchEventListener([path](eng::Ref*, eng::ui::TouchEventType type) {
            if (type == eng::ui::TouchEventType::ENDED) playInWindow(path);
        });
        addChild(row, 1, TAG_LIST_FIRST + 1 + i);
    }
}

// True means only that the process was started, not that the replay played. Headless and offscreen
// runs log the path and open nothing.
bool ReplayPanel::playInWindow(const std::string& path) {
    const eng::LaunchOptions& options = eng::getLaunchOptions();
    if (options.headless || options.offscreen) {
        eng::log("ReplayPanel: %s would open in a window", path.c_str());
        return false;
    }
    const pid_t pid = GameProcess::Start({"--replay", path});
    if (pid < 0) {
        eng::logWarning("ReplayPanel: the replay %s did not start", path.c_str());
        return false;
    }
    // Reaped when it ends, without holding up the game.
    std::thread([pid] { GameProcess::Wait(pid); }).detach();
    return true;
}
