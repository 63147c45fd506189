// Button, image view, panel and list view.
#include "engine/ui/Widgets.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/image/TextureCache.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/ui/Quads.h"

namespace eng::ui {

namespace {

// A retained sprite showing a picture file (through the texture cache, so the game's loader
// applies) or a sheet frame. An empty name gives null; a missing picture an empty sprite (logged).
Sprite* makePicture(const std::string& name, TextureResType type) {
    if (name.empty()) return nullptr;
    Sprite* sprite = nullptr;
    if (type == TextureResType::LOCAL) {
        if (Texture* tex = Director::getInstance()->getTextureCache()->addImage(name))
            sprite = Sprite::createWithTexture(tex);
    } else if (SpriteFrameCache::getInstance()->hasSpriteFrame(name)) {
        sprite = Sprite::createWithSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(name));
    }
    if (!sprite) {
        logWarning("ui: missing picture \"%s\"", name.c_str());
        sprite = Sprite::create();
    }
    // The factories hand back autoreleased sprites, so this takes the reference that the caller
    // then owns and later gives up through replace().
    sprite->retain();
    return sprite;
}

// Takes over the reference `sprite` already carries and drops the one the slot held, so it must
// not be given a sprite that nobody retained for it. Null just empties the slot, which is how the
// destructors use it.
void replace(Sprite*& slot, Sprite* sprite) {
    if (slot) slot->release();
    slot = sprite;
}

// Draws `sprite` centred in `box` (local space of the widget), stretched to it.
void drawStretched(Sprite* sprite, const Size& box, float zoom, Renderer* renderer, const AffineTransform& t,
                   float opacity, const Color3B& color) {
    if (!sprite) return;
    const Size pic = sprite->getContentSize();
    if (pic.width <= 0 || pic.height <= 0) return;
    sprite->setPosition(box.width / 2, box.height / 2);
    // Each axis scales on its own, so proportions are not kept: a 100x50 picture in a 200x50 box
    // gets scales 2 and 1, and with a zoom of 0.9 it gets 1.8 and 0.9, covering 180x45.
    sprite->setScale(box.width / pic.width * zoom, box.height / pic.height * zoom);
    sprite->visit(renderer, t, opacity, color);
}

Size pictureSize(const Sprite* s) { return s ? s->getContentSize() : Size(); }

}  // namespace

// --- Button -------------------------------------------------------------------------------------

Button* Button::create() {
    auto* b = new Button();
    b->init();
    b->autorelease();
    return b;
}

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                       TextureResType type) {
    Button* b = create();
    b->loadTextures(normal, pressed, disabled, type);
    return b;
}

// The title is created here and the title setters and draw() use it unchecked, so a button has to
// go through init() before anything else. create() sees to that.
bool Button::init() {
    if (!Widget::init()) return false;
    setTouchEnabled(true);
    m_title = Text::create();
    m_title->retain();
    return true;
}

Button::~Button() {
    replace(m_normal, nullptr);
    replace(m_pressed, nullptr);
    replace(m_disabled, nullptr);
    if (m_title) m_title->release();
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          TextureResType type) {
    loadTextureNormal(normal, type);
    loadTexturePressed(pressed, type);
    loadTextureDisabled(disabled, type);
}

void Button::loadTextureNormal(const std::string& name, TextureResType type) {
    m_normalFile = name;
    m_normalType = type;
    replace(m_normal, makePicture(name, type));
    // Goes to Node directly because Button's own setContentSize() would set m_customSize and stop
    // later pictures from sizing the button.
    if (!m_customSize) Node::setContentSize(pictureSize(m_normal));
    // m_shown may still point at the sprite replace() has just released, so it has to be chosen
    // again after every change of picture.
    refreshRenderers();
}

void Button::loadTexturePressed(const std::string& name, TextureResType type) {
    m_pressedFile = name;
    m_pressedType = type;
    replace(m_pressed, makePicture(name, type));
    refreshRenderers();
}

void Button::loadTextureDisabled(const std::string& name, TextureResType type) {
    m_disabledFile = name;
    m_disabledType = type;
    replace(m_disabled, makePicture(name, type));
    refreshRenderers();
}

// From here on the button keeps this size: loading another normal picture no longer changes it,
// and draw() stretches whichever picture is shown.
void Button::setContentSize(const Size& size) {
    m_customSize = true;
    Node::setContentSize(size);
}

void Button::setTitleText(const std::string& text) { m_title->setString(text); }
std::string Button::getTitleText() const { return m_title->getString(); }
void Button::setTitleFontName(const std::string& font) { m_title->setFontName(font); }
void Button::setTitleFontSize(float size) { m_title->setFontSize(size); }
void Button::setTitleColor(const Color3B& color) { m_title->setTextColor(Color4B(color, 255)); }

void Button::setEnabled(bool enabled) {
    Widget::setEnabled(enabled);
    refreshRenderers();
}

void Button::setBright(bool bright) {
    Widget::setBright(bright);
    refreshRenderers();
}

void Button::onPressStateChanged() { refreshRenderers(); }

// Disabled or not bright wins over pressed, so a highlighted button that gets disabled stops
// showing its pressed picture. Everything falls back to the normal picture, and if that is null
// too, m_shown is null and only the title is drawn.
void Button::refreshRenderers() {
    if (!m_enabled || !m_bright)
        m_shown = m_disabled ? m_disabled : m_normal;
    else if (m_highlighted && m_pressed)
        m_shown = m_pressed;
    else
        m_shown = m_normal;
}

void Button::draw(Renderer* renderer, const AffineTransform& transform, float opacity, const Color3B& color) {
    // The shrink stands in for a missing pressed picture, so having one turns it off. Only the
    // picture is scaled: a 200x80 button draws it at 180x72, while the content size and the title
    // stay as they are.
    bool zoom = m_highlighted && m_enabled && m_bright && !m_pressed && m_zoomOnPress;
    drawStretched(m_shown, m_contentSize, zoom ? 0.9f : 1.0f, renderer, transform, opacity, color);
    if (!m_title->getString().empty()) {
        // Placed again on each draw, so the title stays centred after the button changes size. It
        // is visited after the picture and so lies on top of it.
        m_title->setPosition(m_contentSize.width / 2, m_contentSize.height / 2);
        m_title->visit(renderer, transform, opacity, color);
    }
}

Widget* Button::createCloneInstance() const { return Button::create(); }

void Button::copySpecialProperties(const Widget* model) {
    auto* b = dynamic_cast<const Button*>(model);
    if (!b) return;
    // Copied before the pictures load, since loadTextureNormal() reads it to decide whether to
    // take the picture's size. A custom size is then set through Node below.
    m_customSize = b->m_customSize;
    loadTextureNormal(b->m_normalFile, b->m_normalType);
    loadTexturePressed(b->m_pressedFile, b->m_pressedType);
    loadTextureDisabled(b->m_disabledFile, b->m_disabledType);
    if (m_customSize) Node::setContentSize(b->getContentSize());
    m_title->setFontName(b->m_title->getFontName());
    m_title->setFontSize(b->m_title->getFontSize());
    m_title->setTextColor(b->m_title->getTextColor());
    m_title->setString(b->m_title->getString());
    m_zoomOnPress = b->m_zoomOnPress;
}

// --- ImageView ----------------------------------------------------------------------------------

ImageView* ImageView::create() {
    auto* v = new ImageView();
    v->init();
    v->autorelease();
    return v;
}

ImageView* ImageView::create(const std::string& file, TextureResType type) {
    ImageView* v = create();
    v->loadTexture(file, type);
    return v;
}

bool ImageView::init() {
    if (!Widget::init()) return false;
    m_sprite = Sprite::create();
    m_sprite->retain();
    return true;
}

ImageView::~ImageView() { replace(m_sprite, nullptr); }

void ImageView::loadTexture(const std::string& file, TextureResType type) {
    m_file = file;
    m_type = type;
    Sprite* s = makePicture(file, type);
    // makePicture() gives null for an empty name. An empty sprite takes its place because the rest
    // of the class uses m_sprite without a null check.
    if (!s) {
        s = Sprite::create();
        s->retain();
    }
    replace(m_sprite, s);
    if (m_adaptToPicture) Node::setContentSize(m_sprite->getContentSize());
}

Size ImageView::getVirtualRendererSize() const { return m_sprite->getContentSize(); }

// Passing true only freezes the current size. Passing false resizes the widget to the picture at
// once, discarding any size set before.
void ImageView::ignoreContentAdaptWithSize(bool ignore) {
    m_adaptToPicture = !ignore;
    if (m_adaptToPicture) Node::setContentSize(m_sprite->getContentSize());
}

void ImageView::setContentSize(const Size& size) {
    // Without this the next loadTexture() would overwrite the size given here.
    m_adaptToPicture = false;
    Node::setContentSize(size);
}

void ImageView::draw(Renderer* renderer, const AffineTransform& transform, float opacity,
                     const Color3B& color) {
    drawStretched(m_sprite, m_contentSize, 1.0f, renderer, transform, opacity, color);
}

Widget* ImageView::createCloneInstance() const { return ImageView::create(); }

void ImageView::copySpecialProperties(const Widget* model) {
    auto* v = dynamic_cast<const ImageView*>(model);
    if (!v) return;
    // Has to precede loadTexture(), which resizes the view only while this flag is set. With the
    // flag off, the model's size is copied afterwards.
    m_adaptToPicture = v->m_adaptToPicture;
    loadTexture(v->m_file, v->m_type);
    if (!m_adaptToPicture) Node::setContentSize(v->getContentSize());
}

// --- Panel --------------------------------------------------------------------------------------

Panel* Panel::create() {
    auto* p = new Panel();
    p->init();
    p->autorelease();
    return p;
}

bool Panel::init() {
    if (!Widget::init()) return false;
    // With a zero anchor the panel's position is that of its own origin corner, not of its middle.
    Node::setAnchorPoint(Vec2(0, 0));
    return true;
}

Panel::~Panel() { replace(m_bgImage, nullptr); }

void Panel::setBackGroundImage(const std::string& file, TextureResType type) {
    m_bgFile = file;
    m_bgType = type;
    replace(m_bgImage, makePicture(file, type));
}

void Panel::visit(Renderer* renderer, const AffineTransform& parentTransform, float parentOpacity,
                  const Color3B& parentColor) {
    // An invisible panel skips the clip as well, and Widget::visit() deals with visibility.
    if (!m_clipping || !m_visible) {
        Widget::visit(renderer, parentTransform, parentOpacity, parentColor);
        return;
    }
    // Worked out here only for the clip rectangle. Widget::visit() is still given the parent's
    // transform, as passing this one would apply the panel's own transform twice.
    AffineTransform world = parentTransform * getNodeToParentTransform();
    renderer->pushClip(world.apply(Rect(0, 0, m_contentSize.width, m_contentSize.height)));
    Widget::visit(renderer, parentTransform, parentOpacity, parentColor);
    // Must match the push above, or the clip would go on cutting whatever is drawn after this
    // panel.
    renderer->popClip();
}

// The colour goes down first and the picture covers it. m_bgOpacity fades only the colour; the
// picture gets just the opacity passed in.
void Panel::draw(Renderer* renderer, const AffineTransform& transform, float opacity, const Color3B& color) {
    if (m_colorType == BackGroundColorType::SOLID) {
        Color4B c = detail::tint(m_bgColor, color, detail::vertexAlpha(opacity, m_bgOpacity));
        renderer->drawSolidQuad(detail::makeQuad(
            transform, Rect(0, 0, m_contentSize.width, m_contentSize.height), 0, 0, 1, 1, c));
    }
    drawStretched(m_bgImage, m_contentSize, 1.0f, renderer, transform, opacity, color);
}

Widget* Panel::createCloneInstance() const { return Panel::create(); }

void Panel::copySpecialProperties(const Widget* model) {
    auto* p = dynamic_cast<const Panel*>(model);
    if (!p) return;
    m_colorType = p->m_colorType;
    m_bgColor = p->m_bgColor;
    m_bgOpacity = p->m_bgOpacity;
    setBackGroundImage(p->m_bgFile, p->m_bgType);
    m_clipping = p->m_clipping;
}

// --- ListView -----------------------------------------------------------------------------------

ListView* ListView::create() {
    auto* l = new ListView();
    l->init();
    l->autorelease();
    return l;
}

bool ListView::init() {
    if (!Panel::init()) return false;
    // Items scrolled past the edges still exist as children of the container, and the clip is what
    // keeps them from being drawn outside the list.
    m_clipping = true;
    m_inner = Node::create();
    m_inner->retain();
    addChild(m_inner);
    return true;
}

ListView::~ListView() {
    for (Widget* item : m_items) item->release();
    if (m_inner) m_inner->release();
}

void ListView::pushBackCustomItem(Widget* item) {
    if (!item) return;
    // This is the list's own reference, given back in removeAllItems() or the destructor.
    item->retain();
    m_items.push_back(item);
    m_inner->addChild(item);
    refreshView();
}

void ListView::removeAllItems() {
    // Taken out first: an item's exit may add items (which stay) or remove them again.
    std::vector<Widget*> items;
    items.swap(m_items);
    for (Widget* item : items) {
        item->removeFromParentAndCleanup(true);
        // Released only after the removal, so the item stays alive while it leaves the scene.
        item->release();
    }
    // A scroll in progress aimed at an offset among the old items. The scheduled update stays on
    // and returns early until another scroll starts.
    m_scrolling = false;
    refreshView();
    setOffset(0);
}

void ListView::setContentSize(const Size& size) {
    Node::setContentSize(size);
    // Both the vertical centring of the items and the scroll range depend on the list's size. The
    // container is null until init() has made it.
    if (m_inner) refreshView();
}

// A 500 wide container in a 300 wide list can scroll by 200; one that fits gives 0.
float ListView::maxOffset() const {
    return std::max(0.0f, m_inner->getContentSize().width - m_contentSize.width);
}

// Scrolling right moves the container left, hence the minus sign. With a maximum of 200, an offset
// of 250 puts it at x = -200.
void ListView::setOffset(float offset) { m_inner->setPosition(-std::clamp(offset, 0.0f, maxOffset()), 0); }

void ListView::refreshView() {
    float x = 0;
    for (size_t i = 0; i < m_items.size(); ++i) {
        Widget* item = m_items[i];
        // The absolute value lets a mirrored item, with a negative scale, still take up its width
        // in the row.
        float w = item->getContentSize().width * std::fabs(item->getScaleX());
        float h = item->getContentSize().height * std::fabs(item->getScaleY());
        Vec2 a = item->getAnchorPoint();
        // Turns the item's slot into a position for its anchor: an item 50 wide, anchored at 0.5,
        // whose slot starts at 60 is placed at x = 85.
        item->setPosition(x + a.x * w, (m_contentSize.height - h) / 2 + a.y * h);
        x += w;
        // The margin goes between items only, so three items 100 wide with a margin of 10 take
        // 320.
        if (i + 1 < m_items.size()) x += m_margin;
    }
    // The current offset is put back once the container has its new width, so adding items does
    // not move the view, and a shorter row pulls it back into range.
    float offset = -m_inner->getPositionX();
    m_inner->setContentSize(Size(std::max(x, m_contentSize.width), m_contentSize.height));
    setOffset(offset);
}

float ListView::getScrolledPercentHorizontal() const {
    float max = maxOffset();
    // When everything fits there is no range to divide by, and the answer is 0.
    return max > 0 ? -m_inner->getPositionX() / max * 100 : 0;
}

void ListView::jumpToPercentHorizontal(float percent) {
    // Otherwise the next update() would carry on the old scroll and undo the jump.
    m_scrolling = false;
    setOffset(std::clamp(percent, 0.0f, 100.0f) / 100 * maxOffset());
}

void ListView::scrollToPercentHorizontal(float percent, float seconds, bool attenuated) {
    // Also keeps a zero duration out of the division in update().
    if (seconds <= 0) {
        jumpToPercentHorizontal(percent);
        return;
    }
    m_scrollFrom = -m_inner->getPositionX();
    // Fixed as an offset when the scroll starts: items added during the scroll do not shift the
    // target, though setOffset() still clamps each step.
    m_scrollTo = std::clamp(percent, 0.0f, 100.0f) / 100 * maxOffset();
    m_scrollTime = seconds;
    m_scrollElapsed = 0;
    m_attenuated = attenuated;
    m_scrolling = true;
    // A scroll begun while another runs, or after a jump stopped one, finds the update still
    // scheduled and must not schedule it twice.
    if (!m_updateScheduled) {
        scheduleUpdate();
        m_updateScheduled = true;
    }
}

void ListView::update(float dt) {
    if (!m_scrolling) return;
    m_scrollElapsed += dt;
    // Capped at 1 so that a long last frame ends exactly on m_scrollTo.
    float t = std::min(1.0f, m_scrollElapsed / m_scrollTime);
    // The cubic ease covers most of the way early: at half the time it gives 1 - 0.125 = 0.875, so
    // a scroll from 0 to 200 is at 175 instead of 100.
    float e = m_attenuated ? 1 - (1 - t) * (1 - t) * (1 - t) : t;
    setOffset(m_scrollFrom + (m_scrollTo - m_scrollFrom) * e);
    if (t >= 1) {
        m_scrolling = false;
        unscheduleUpdate();
        m_updateScheduled = false;
    }
}

Widget* ListView::createCloneInstance() const { return ListView::create(); }

void ListView::copySpecialProperties(const Widget* model) {
    Panel::copySpecialProperties(model);
    auto* l = dynamic_cast<const ListView*>(model);
    if (!l) return;
    m_margin = l->m_margin;
    // The clone's init() has already made its own container, and clonesChild() leaves the model's
    // out, so the items are cloned here and nowhere else.
    for (Widget* item : l->m_items) pushBackCustomItem(item->clone());
    // Comes after the items because setOffset() clamps to the scroll range, which they create. A
    // scroll running in the model is not carried over, only the place it has reached.
    setOffset(-l->m_inner->getPositionX());
}

}  // namespace eng::ui
