#pragma once
// Render-to-texture: draws a node tree into an off-screen picture of a given size.
#include "engine/base/Geometry.h"

namespace eng {

class Image;
class Node;

// Draws `node` (with its world transform) into a `width` x `height` picture in design points and
// reads it back. Null (logged) when the renderer cannot. The caller owns the image (autoreleased).
Image* renderNodeToImage(Node* node, int width, int height);

}  // namespace eng
