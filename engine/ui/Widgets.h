#pragma once
// Button, image view, text, bitmap-font text, panel and horizontal list view.
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/ui/Widget.h"

namespace eng {
class Sprite;
class Texture;
}  // namespace eng

namespace eng::ui {

class Text;

class Button : public Widget {
  public:
    static Button* create();
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "", TextureResType type = TextureResType::LOCAL);
    bool init() override;
    // Empty names keep the normal picture for that state. Reloadable at any time.
    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                      TextureResType type = TextureResType::LOCAL);
    void loadTextureNormal(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTexturePressed(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTextureDisabled(const std::string& name, TextureResType type = TextureResType::LOCAL);
    const std::string& getNormalFile() const { return m_normalFile; }

    void setTitleText(const std::string& text);
    std::string getTitleText() const;
    void setTitleFontName(const std::string& font);
    void setTitleFontSize(float size);
    void setTitleColor(const Color3B& color);
    Text* getTitleRenderer() const { return m_title; }
    // A pressed button draws slightly smaller when it has no pressed picture.
    void setPressedActionEnabled(bool on) { m_zoomOnPress = on; }
    void setEnabled(bool enabled) override;
    void setBright(bool bright) override;
    // A size of its own stretches the pictures; otherwise the button takes the normal picture's.
    void setContentSize(const Size& size) override;
    void draw(Renderer* renderer, const AffineTransform& transform, float opacity,
              const Color3B& color) override;
    ~Button() override;

  protected:
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;
    void onPressStateChanged() override;
    void refreshRenderers();

    // The pictures and the title are drawn by the button itself, not as children, so the game's
    // own children (arrows, marks) are the only children. Retained; pressed and disabled may be
    // null (the normal picture stands in).
    Sprite* m_normal = nullptr;
    Sprite* m_pressed = nullptr;
    Sprite* m_disabled = nullptr;
    Sprite* m_shown = nullptr;  // one of the above, not owned
    Text* m_title = nullptr;
    bool m_customSize = false;
    std::string m_normalFile, m_pressedFile, m_disabledFile;
    TextureResType m_normalType = TextureResType::LOCAL, m_pressedType = TextureResType::LOCAL,
                   m_disabledType = TextureResType::LOCAL;
    bool m_zoomOnPress = true;
};

class ImageView : public Widget {
  public:
    static ImageView* create();
    static ImageView* create(const std::string& file, TextureResType type = TextureResType::LOCAL);
    bool init() override;
    void loadTexture(const std::string& file, TextureResType type = TextureResType::LOCAL);
    const std::string& getFile() const { return m_file; }
    Sprite* getVirtualRenderer() const { return m_sprite; }
    Size getVirtualRendererSize() const;
    // By default the widget takes the picture's size; when ignored, the picture is scaled to the
    // widget's content size.
    void ignoreContentAdaptWithSize(bool ignore);
    // Setting a size stretches the picture to it (as ignoring the adaptation does).
    void setContentSize(const Size& size) override;
    void draw(Renderer* renderer, const AffineTransform& transform, float opacity,
              const Color3B& color) override;
    ~ImageView() override;

  protected:
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;
    Sprite* m_sprite = nullptr;  // retained, never null (empty without a picture); drawn by the view
    std::string m_file;
    TextureResType m_type = TextureResType::LOCAL;
    bool m_adaptToPicture = true;
};

enum class TextHAlignment { LEFT = 0, CENTER = 1, RIGHT = 2 };

// TrueType text. The font file is found through the search paths ("fonts/...").
class Text : public Widget {
  public:
    // The game's display face, and the face a text falls back to, whole, when the display face
    // lacks one of its characters (both in the resources' "fonts" folder).
    static constexpr const char* kDefaultFont = "fonts/MPLUS2-Black.otf";
    static constexpr const char* kFallbackFont = "fonts/DejaVuSans-Bold.ttf";

    static Text* create();
    static Text* create(const std::string& text, const std::string& fontFile, float fontSize);
    ~Text() override;
    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    void setFontName(const std::string& fontFile);
    const std::string& getFontName() const { return m_font; }
    void setFontSize(float size);
    float getFontSize() const { return m_fontSize; }
    void setTextColor(const Color4B& color);
    Color4B getTextColor() const { return m_textColor; }
    void setTextHorizontalAlignment(TextHAlignment a);
    TextHAlignment getTextHorizontalAlignment() const { return m_align; }
    void enableOutline(const Color4B& color, int size);
    void setTextAreaSize(const Size& size);  // wrap width (0: one line)
    // Drawn with the label "text:" followed by the string.
    void draw(Renderer* renderer, const AffineTransform& transform, float opacity,
              const Color3B& color) override;

  protected:
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;
    void rebuild();
    std::string m_text, m_font = kDefaultFont;
    float m_fontSize = 24;
    Color4B m_textColor{255, 255, 255, 255};
    TextHAlignment m_align = TextHAlignment::LEFT;
    int m_outline = 0;
    Color4B m_outlineColor{0, 0, 0, 255};
    Size m_area;
    Texture* m_texture = nullptr;  // retained; rebuilt when the text changes
    bool m_dirty = true;
};

// Text in a bitmap font (".fnt" text format with its page picture).
class TextBMFont : public Widget {
  public:
    static TextBMFont* create();
    static TextBMFont* create(const std::string& text, const std::string& fntFile);
    ~TextBMFont() override;
    void setFntFile(const std::string& fntFile);  // false-y (logged) when it does not load
    const std::string& getFntFile() const { return m_fnt; }
    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    void draw(Renderer* renderer, const AffineTransform& transform, float opacity,
              const Color3B& color) override;

  protected:
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;
    void layoutGlyphs();
    struct Glyph {
        Rect rect;
        Vec2 offset;
        float advance;
    };
    struct Placed {
        Rect rect;
        Vec2 pos;
    };
    std::string m_text, m_fnt;
    std::string m_label;        // "text:" and the string: what the draw list calls it
    Texture* m_page = nullptr;  // retained
    std::vector<std::pair<uint32_t, Glyph>> m_glyphs;
    std::vector<Placed> m_placed;
    std::vector<Quad> m_quads;  // the glyphs of the last draw, kept to reuse their storage
    float m_lineHeight = 0, m_base = 0;
};

// A panel: a container with an optional colour or picture background and optional clipping;
// also a touch area (enable touch to receive swipes).
class Panel : public Widget {
  public:
    enum class BackGroundColorType { NONE, SOLID };
    static Panel* create();
    bool init() override;
    void setBackGroundColorType(BackGroundColorType t) { m_colorType = t; }
    void setBackGroundColor(const Color3B& c) { m_bgColor = c; }
    void setBackGroundColorOpacity(uint8_t o) { m_bgOpacity = o; }
    void setBackGroundImage(const std::string& file, TextureResType type = TextureResType::LOCAL);
    void setClippingEnabled(bool on) { m_clipping = on; }
    bool isClippingEnabled() const { return m_clipping; }
    void visit(Renderer* renderer, const AffineTransform& parentTransform, float parentOpacity,
               const Color3B& parentColor) override;
    void draw(Renderer* renderer, const AffineTransform& transform, float opacity,
              const Color3B& color) override;
    ~Panel() override;

  protected:
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;
    BackGroundColorType m_colorType = BackGroundColorType::NONE;
    Color3B m_bgColor;
    uint8_t m_bgOpacity = 255;
    Sprite* m_bgImage = nullptr;  // retained, drawn by the panel (stretched); null without one
    std::string m_bgFile;
    TextureResType m_bgType = TextureResType::LOCAL;
    bool m_clipping = false;
};

// A horizontal list of items with a scrollable, clipped inner container.
class ListView : public Panel {
  public:
    static ListView* create();
    bool init() override;
    void pushBackCustomItem(Widget* item);
    void removeAllItems();
    const std::vector<Widget*>& getItems() const { return m_items; }  // children of the container
    void setItemsMargin(float m) {
        m_margin = m;
        refreshView();
    }
    // Scrolls so that `percent` (0..100) of the scrollable width lies left of the view, over
    // `seconds`, eased out when `attenuated`.
    void scrollToPercentHorizontal(float percent, float seconds, bool attenuated);
    void jumpToPercentHorizontal(float percent);
    float getScrolledPercentHorizontal() const;
    Node* getInnerContainer() const { return m_inner; }
    void update(float dt) override;
    void setContentSize(const Size& size) override;
    ~ListView() override;

  protected:
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;
    bool clonesChild(const Node* child) const override { return child != m_inner; }
    void refreshView();
    void setOffset(float offset);
    float maxOffset() const;
    Node* m_inner = nullptr;       // child, and retained so it outlives a removeAllChildren
    std::vector<Widget*> m_items;  // retained
    float m_margin = 0;
    float m_scrollFrom = 0, m_scrollTo = 0, m_scrollTime = 0, m_scrollElapsed = 0;
    bool m_scrolling = false, m_attenuated = false, m_updateScheduled = false;
};

}  // namespace eng::ui
