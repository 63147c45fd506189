/*
 * Turns an Image into a renderer handle and gives the handle back when the texture dies.
 * TextureCache may also hand out a texture whose pixels come later, so the destructor and
 * getBackendHandle both deal with a load still under way.
 */
#include "engine/image/Texture.h"

#include "engine/base/Log.h"
#include "engine/image/TextureCache.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace eng {

Texture* Texture::make(const Image& image) {
    Renderer* renderer = Director::getInstance()->getRenderer();
    if (!renderer) {
        logWarning("Texture: no renderer to create a texture with");
        return nullptr;
    }
    if (image.getWidth() <= 0 || image.getHeight() <= 0) {
        logWarning("Texture: empty picture");
        return nullptr;
    }
    // The handle comes first, so a refusal leaves no half-made Texture behind.
    void* handle = renderer->createTexture(image);
    if (!handle) {
        logWarning("Texture: the renderer refused a %dx%d picture", image.getWidth(), image.getHeight());
        return nullptr;
    }
    auto* t = new Texture();
    t->m_width = image.getWidth();
    t->m_height = image.getHeight();
    t->m_handle = handle;
    return t;
}

Texture* Texture::create(const Image& image) {
    Texture* t = make(image);
    if (t) t->autorelease();
    return t;
}

Texture::~Texture() {
    Director* d = Director::peekInstance();
    // The cache's load holds a bare pointer to this texture and would otherwise deliver pixels
    // into freed memory.
    if (m_pending && d) d->getTextureCache()->forget(this);
    if (!m_handle) return;
    // After the director is gone the backend went with it, and its textures too.
    if (d)
        if (Renderer* r = d->getRenderer()) r->destroyTexture(m_handle);
}

void* Texture::getBackendHandle() const {
    if (m_pending)
        if (Director* d = Director::peekInstance())
            d->getTextureCache()->waitForPixels(const_cast<Texture*>(this));
    // Still null when decoding failed or was cancelled.
    return m_handle;
}
}  // namespace eng
