#pragma once
// The popup that explains why a tournament tier is locked; its button (and its text) close it.
#include <string>

#include "View/ScreenKit.h"
#include "engine/scene/Scene.h"

class NotOpen : public ScreenLayer<NotOpen> {
  public:
    // A popup with `text` on `scene` (z-order and tag 10000), unless one is open there already.
    static NotOpen* showOn(eng::Node* scene, const std::string& text, float fontSize);
    static constexpr int TAG = 10000;
    bool init() override;
    // The message and its font size, written smaller where it would not fit between the title and
    // the button.
    void setStringData(const std::string& text, float fontSize);

  private:
    void close();
};
