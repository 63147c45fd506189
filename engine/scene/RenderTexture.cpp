/*
 * Draws a node's subtree between opening and closing the renderer's off-screen target, then hands
 * back the pixels as an image. Bad sizes, a refused target and a failed read-back each log and
 * return null.
 */
#include "engine/scene/RenderTexture.h"

#include "engine/base/Log.h"
#include "engine/image/Texture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

namespace eng {

Image* renderNodeToImage(Node* node, int width, int height) {
    Renderer* renderer = Director::getInstance()->getRenderer();
    if (!node || width <= 0 || height <= 0 || !renderer) {
        logWarning("render to texture: nothing to draw into (%dx%d)", width, height);
        return nullptr;
    }
    if (!renderer->beginOffscreen(width, height,
                                  Rect(0, 0, static_cast<float>(width), static_cast<float>(height)))) {
        logWarning("render to texture: the renderer has no off-screen target of %dx%d", width, height);
        return nullptr;
    }
    // The node is drawn where it stands in the world, so its parent's transform comes first.
    Node* parent = node->getParent();
    // Only the ancestors' transforms are carried in: starting from opacity 1 and white leaves
    // their fades and tints out of the picture.
    node->visit(renderer, parent ? parent->getNodeToWorldTransform() : AffineTransform::identity(), 1.0f,
                Color3B::white());
    Image* image = Image::create();
    // No return lies between beginOffscreen and this call, so an opened target is closed again on
    // success and failure alike.
    if (!renderer->endOffscreen(*image)) {
        logWarning("render to texture: reading back the %dx%d picture failed", width, height);
        return nullptr;
    }
    return image;
}

}  // namespace eng
