#pragma once
// A short floating message ("Get 100 coins") that rises over the screen and goes by itself about a
// second after it was added ("csb/AddGold.csb", its text 1001/2001).
#include <string>

#include "engine/scene/Scene.h"

class AddGold : public eng::Layer {
  public:
    static constexpr int TAG_PANEL = 1001, TAG_TEXT = 2001;
    static AddGold* create();  // null on failure; the caller adds it to a parent
    bool init() override;
    // The text of the message. The layout is built in the popup's first frame; a message set
    // before is kept and shown then.
    void setMessageString(std::string message);
    const std::string& getMessageString() const { return m_strMessage; }

  private:
    AddGold() = default;
    void build();
    eng::Node* m_pLayout = nullptr;  // child, once built
    std::string m_strMessage;
};
